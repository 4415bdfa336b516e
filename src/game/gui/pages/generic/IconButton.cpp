// IconButton: background, icon and touch quad as its own children; clicks whatever its alpha.
#include "game/gui/pages/generic/IconButton.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"

namespace glimmet {

IconButton::IconButton(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"colour", 0xCC0000}, {"icon", 57}, {"action", "genButtonClick"}, {"width", 20}, {"height", 20},
                    {"iconColour", 0xFFFFFF}, {"showBack", true}, {"active", true}});
}

// The setting itself is the state, so the answer is also right before init has made the touch
// quad.
bool IconButton::active() const
{
    return Record::isTrue(config, "active");
}

void IconButton::init()
{
    const float width = Record::real(config, "width", 20);
    const float height = Record::real(config, "height", 20);
    // The touch quad comes first: the base's x setter then leaves it where it is inside the
    // button, and the drawn parts above it take no touches, so every touch reaches it.
    hit = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", width}, {"height", height}, {"alpha", 0}});
    addChild(hit);
    // Only a literal false leaves the background out; any other value draws it.
    if (!(config.contains("showBack") && config["showBack"] == false)) {
        // The background colour is looked up in the palette, so an index works here, while the
        // icon's tint further down is used as it stands.
        const auto colour = static_cast<int>(QuickQuad::colourOf(config["colour"], 0xCC0000));
        m_back = std::make_shared<QuickQuad>(
            0, 0, nlohmann::json{{"width", width}, {"height", height},
                                 {"colour", services().palettes->rgb(colour)}});
        m_back->setTouchable(false);
        addChild(m_back);
    }
    m_icon = std::make_shared<QuickImage>(0, 0, Assets::getTexture("letters", Record::integer(config, "icon", 57)),
                                          nlohmann::json{{"width", width}, {"height", height}, {"globalScale", false},
                                                         {"colour", QuickQuad::colourOf(config["iconColour"])}});
    m_icon->setTouchable(false);
    addChild(m_icon);
    addTouchEvents(hit);
    // Called again now that the touch quad exists, because an earlier setActive could only store
    // the setting.
    setActive(active());
}

// Switches touch alone. The background and icon stay as they are, so whoever hides the button must
// also move it or change its alpha, as the header does.
void IconButton::setActive(bool value)
{
    config["active"] = value;
    if (hit) {
        hit->setVisible(value);
        hit->setTouchable(value);
    }
}

void IconButton::setIconColour(std::uint32_t colour)
{
    // Only the low 24 bits are kept: 0xFF808080 becomes 0x808080. Storing the result lets a colour
    // set before init reach the icon once it is made.
    config["iconColour"] = colour & 0xFFFFFF;
    if (m_icon)
        m_icon->setColour(colour & 0xFFFFFF);
}

// With a string event, that event goes out with the actions, or with an empty object if there are
// none. Otherwise the generic button event carries the action name.
void IconButton::click(const engine::Touch*)
{
    if (Record::has(config, "event") && config["event"].is_string())
        Helper::stageEvent(config["event"].get<std::string>(),
                           Record::has(config, "actions") ? config["actions"] : nlohmann::json::object());
    else
        Helper::stageEvent(events::GENERIC_BUTTON, {{"method", events::method::CLICK}, {"action", config["action"]}});
}

// Goes by the page name and not by the active setting, so it doesn't depend on the touch quad
// being switched on.
void IconButton::simulatedClick()
{
    const auto actions = Record::has(config, "actions") ? config["actions"] : nlohmann::json::object();
    if (!Record::text(actions, "page").empty())
        click();
}

} // namespace glimmet
