// MenuItem: the block, icon and label centred as one group, carried along by x and alpha, and a tap
// that opens the entry's page once the item has faded in.
#include "game/gui/pages/menu/MenuItem.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <cmath>
#include <initializer_list>

namespace glimmet {

namespace {

// Builds a menu entry from a coloured block, an optional icon, a label and an invisible touch
// quad, then fades it in. init() creates the parts, has layout() centre them, and starts the fade
// last. Parts may sit in shared layers instead of inside the item, so setX() and setAlpha() pass
// the item's position and alpha on to those. Reaching full alpha sets isShown, which click() needs
// before it posts the page change. destroy() stops the tweens before it lets go of the parts.
constexpr float ICON_GAP = 0.02f;
constexpr std::uint32_t FOREGROUND = 0xFFFFFF;

} // namespace

MenuItem::MenuItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"page", ""},   {"label", ""},  {"icon", -1},   {"colour", 0},
                    {"width", 240}, {"height", 40}, {"delay", 0.0}, {"actOnPaletteChange", true}});
}

void MenuItem::init()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");

    // The "colour" setting is a palette index, turned into an RGB value here; paletteChanged()
    // looks the same index up again.
    m_block = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                          nlohmann::json{{"width", width}, {"height", height},
                                                         {"colour", services().palettes->rgb(Record::integer(config, "colour"))}});
    layer("quads").addChild(m_block);

    // A negative frame means there is no icon. m_icon then stays null, which layout() and
    // destroy() allow for.
    if (const int frame = Assets::iconFor(Record::text(config, "icon")); frame >= 0) {
        const float side = static_cast<float>(Helper::tileSize());
        // Created at 0, 0 because layout() sets the real position once the label's glyphs can be
        // measured.
        m_icon = std::make_shared<QuickImage>(0, 0, Assets::getTexture("letters", frame),
                                              nlohmann::json{{"width", side}, {"height", side},
                                                             {"globalScale", false}, {"colour", FOREGROUND}});
        layer("graphics").addChild(m_icon);
    }

    const nlohmann::json style = services().styles->styleRecord("menu", "label");
    m_label = std::make_shared<QuickText>(originX("text"), originY("text"), Record::text(config, "label"),
                                          nlohmann::json{{"style", style}, {"width", width}, {"height", height},
                                                         {"colour", FOREGROUND}});
    layer("text").addChild(m_label);

    // Alpha 0 keeps the touch area invisible. setAlpha() leaves this quad out, or the fade-in
    // would turn it into a visible square over the entry.
    hit = std::make_shared<QuickQuad>(originX("interface"), originY("interface"),
                                      nlohmann::json{{"width", width}, {"height", height}, {"alpha", 0}});
    layer("interface").addChild(hit);
    addTouchEvents(hit);

    // Needs the label, and the icon if there is one, to exist already. setX() follows so that the
    // finished parts take up the item's current x.
    layout();
    setX(x());

    // shared_from_this() needs the item to be owned by a shared_ptr already, so init() cannot be
    // called from the constructor.
    Fade::in(shared_from_this(), FADE_TIME, Record::number(config, "delay"), 1, engine::Transitions::EASE_IN_QUAD);
}

void MenuItem::layout()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const auto bounds = m_label->textBounds();
    if (!m_icon) {
        // bounds.y is the space between the top of the text box and the glyphs, so it is taken
        // off. With height 40, bounds.y 5 and glyphs 20 high, the label goes to 10 - 5 = 5 and its
        // glyphs fill 10 to 30.
        const float labelY = originY("text") + std::round((height - bounds.height) / 2 - bounds.y);
        m_label->setY(labelY);
        m_label->baseY = labelY;
        return;
    }
    // The glyphs, not the text box, are what the eye centres: the group runs from the icon's top
    // to the bottom of the label's glyphs.
    const float gap = std::round(ICON_GAP * height);
    // With height 200, a 40 high icon and 20 high glyphs, the gap is 4 and the group 64. The icon
    // then starts at 68 and the glyphs at 112, ending at 132, which leaves 68 below as above.
    const float group = m_icon->height() + gap + bounds.height;
    const float iconTop = std::round((height - group) / 2);
    const float iconX = std::round(originX("graphics") + (width - m_icon->width()) / 2);
    m_icon->setPosition(iconX, originY("graphics") + iconTop);
    m_icon->baseX = iconX;
    m_icon->baseY = m_icon->y();
    const float labelY = originY("text") + iconTop + m_icon->height() + gap - std::round(bounds.y);
    m_label->setY(labelY);
    m_label->baseY = labelY;
}

void MenuItem::destroy()
{
    // A fade still running would go on calling into an item whose parts are gone.
    services().juggler.removeTweens(weak_from_this());
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_block, m_icon, m_label, hit})
        if (part)
            part->removeFromParent();
    m_block.reset();
    m_icon.reset();
    m_label.reset();
    hit.reset();
    ViewItem::destroy();
}

void MenuItem::setX(float value)
{
    engine::Container::setX(value);
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_block, m_icon, m_label, hit})
        if (inSharedLayer(part))
            parts.emplace_back(part);
    groupSetX(parts, value);
}

void MenuItem::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // The comparison is exact: at 0.99 the entry still ignores taps, so a fade has to end on 1
    // itself to open it.
    isShown = value == 1.0f;
    // Parts inside the item already take its alpha; applying it again would square it.
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_block, m_icon, m_label})
        if (inSharedLayer(part))
            part->setAlpha(value);
}

void MenuItem::click(const engine::Touch*)
{
    // Like every button of the game, an entry answers only once it is fully shown.
    if (!isShown)
        return;
    // The item does not open the page itself; it posts the request as a stage event.
    Helper::stageEvent(events::PAGE, {{"method", events::method::CHANGE}, {"page", Record::text(config, "page")}});
    services().sounds->playSound("Button", 0);
}

void MenuItem::paletteChanged(const nlohmann::json&)
{
    // The block is null before init() and after destroy(). The icon and label keep their fixed
    // white, so the block alone is recoloured.
    if (m_block)
        m_block->setColour(services().palettes->rgb(Record::integer(config, "colour")));
}

} // namespace glimmet
