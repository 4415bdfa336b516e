// PaginationButton: a dot that fades in, follows the palette when selected and asks its list to
// change page when a dot that is not selected is tapped.
#include "game/gui/pages/generic/PaginationButton.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"

namespace glimmet {

namespace {

constexpr int DOT_FRAME = 2;
constexpr double DOT_FADE_TIME = 0.7;

} // namespace

PaginationButton::PaginationButton(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"page", 0}, {"selected", false}, {"hitAreaExpand", 1}, {"delay", 0}, {"colour", 0}});
    config["actOnPaletteChange"] = true;
}

bool PaginationButton::selected() const
{
    return Record::isTrue(config, "selected");
}

void PaginationButton::init()
{
    m_dot = std::make_shared<QuickImage>(0, 0, Assets::getTexture("interface", DOT_FRAME), nlohmann::json{{"alpha", 0}});
    // The touch quad is the first child, under the dot, so the base's x setter leaves it in place
    // inside the button; the dot takes no touches so that they all reach the quad.
    m_dot->setTouchable(false);
    float expand = Record::real(config, "hitAreaExpand", 1);
    if (!(expand > 0))
        expand = 1;
    const float width = m_dot->width() * expand;
    const float height = m_dot->height() * expand;
    hit = std::make_shared<QuickQuad>(-(expand - 1) / 2 * m_dot->width(), -(expand - 1) / 2 * m_dot->height(),
                                      nlohmann::json{{"width", width}, {"height", height}, {"alpha", 0}});
    addChild(hit);
    addChild(m_dot);
    addTouchEvents(hit);
    setSelected(selected(), true);

    Fade::to(m_dot, 1.0f, DOT_FADE_TIME, Record::number(config, "delay"));
}

void PaginationButton::setSelected(bool select, bool force)
{
    if (select == selected() && !force)
        return;
    config["selected"] = select;
    if (!m_dot)
        return;
    if (select) {
        const auto colour = static_cast<int>(QuickQuad::colourOf(config["colour"], 0));
        m_dot->setColour(services().palettes->rgb(colour));
    } else {
        m_dot->setColour(static_cast<std::uint32_t>(Helper::colour("grey")));
    }
}

void PaginationButton::paletteChanged(const nlohmann::json&)
{
    setSelected(selected(), true);
}

void PaginationButton::click(const engine::Touch*)
{
    if (selected())
        return;
    Helper::stageEvent(events::PAGINATION, {{"method", events::method::CHANGE}, {"page", config["page"]}});
}

} // namespace glimmet
