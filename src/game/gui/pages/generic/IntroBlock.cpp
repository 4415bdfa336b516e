// IntroBlock: the introduction's parts in the panel's shared layers, in the panel's colour, fading in together.
#include "game/gui/pages/generic/IntroBlock.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Both count in seconds on top of the caller's delay: with a delay of 0.3 the parts start to
// appear at 0.5 and are opaque at 1.0.
constexpr double INTRO_FADE_TIME = 0.5;
constexpr double INTRO_FADE_DELAY = 0.2;

} // namespace

// Only a reference is kept, so the panel must outlive the block.
IntroBlock::IntroBlock(Panel& panel)
    : m_panel(panel)
{
}

void IntroBlock::show(const std::string& titleId, const std::string& bodyId, int icon, double delay)
{
    const float t = Helper::tileLength();
    const float w = m_panel.panelWidth();
    // Margin and top bar are taken off at both ends: a height of 400 with a margin of 10 and a top
    // of 40 leaves 300. A panel too small for that gives 0, not a negative height.
    const float textHeight = std::max(0.0f, m_panel.panelHeight() - 2 * (m_panel.marginY() + m_panel.topHeight()));
    // The remainder folds larger colour numbers back into 0 to 4, so 7 becomes 2.
    const int colourIndex = Record::integer(m_panel.config, "colour") % 5;
    const std::uint32_t colour = services().palettes->rgb(colourIndex, Record::integer(m_panel.config, "palette", -1));
    const float xPos = m_panel.xPos();
    float textX = xPos;
    float textWidth = std::max(0.0f, w - 2 * m_panel.marginX());
    const bool withIcon = icon != -1;
    if (withIcon) {
        m_icon = std::make_shared<Tile>(xPos, m_panel.yPos(),
                                        nlohmann::json{{"letter", icon}, {"colour", colourIndex}, {"layers", m_panel.layersId()}});
        m_icon->setAlpha(0);
        (*m_panel.layers)["quads"]->addChild(m_icon);
        // The text moves right by the tile and half a margin, and its width shrinks by the same
        // amount, so the right edge stays put. With w 500, margin 20 and tile 50, it starts 60
        // further in and is 400 wide instead of 460.
        textX = xPos + t + m_panel.marginX() / 2;
        textWidth = std::max(0.0f, w - 2.5f * m_panel.marginX() - t);
    }
    if (!titleId.empty()) {
        m_title = std::make_shared<QuickText>(textX, m_panel.yPos(), Helper::word(titleId, true),
                                              nlohmann::json{{"style", Panel::overlayStyle(withIcon ? "subtitle-left" : "subtitle")},
                                                             {"width", textWidth}, {"height", textHeight},
                                                             {"color", colour}, {"alpha", 0}});
        (*m_panel.layers)["text"]->addChild(m_title);
        // This must come before the body text is made, which reads yPos() afresh to land below the
        // title. Rounding keeps the step to whole pixels.
        m_panel.moveContentDown(std::round(m_title->textBounds().height + 0.6f * m_panel.marginY()));
    }
    m_text = std::make_shared<QuickText>(textX, m_panel.yPos(), Helper::word(bodyId),
                                         nlohmann::json{{"style", Panel::overlayStyle(withIcon ? "body-left" : "body")},
                                                        {"width", textWidth}, {"height", textHeight}, {"alpha", 0}});
    (*m_panel.layers)["text"]->addChild(m_text);
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_icon, m_title, m_text}) {
        m_panel.carry(part);
        Fade::retarget(part, 1, INTRO_FADE_TIME, delay + INTRO_FADE_DELAY);
    }
    m_panel.setX(m_panel.x());
}

// Removal goes through the panel, because it carries the parts and its layers hold them.
void IntroBlock::remove()
{
    m_panel.dispose(m_icon);
    m_panel.dispose(m_title);
    m_panel.dispose(m_text);
}

} // namespace glimmet
