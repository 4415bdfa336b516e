// TileKeyboardKey: sends "keyboardEvent" "keyPress" on touch-down, and again while held when it repeats.
#include "game/gui/pages/profiles/TileKeyboardKey.hpp"

#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

namespace glimmet {

// Turns a touch into key events on the stage, on top of the look and touch handling of Tile. A
// press sends the key at once and, if repeating is set, arms a delayed call that sends it again
// and re-arms itself. The m_repeat token ties that chain to the held finger: roll-off and destroy
// both drop it.
TileKeyboardKey::TileKeyboardKey(float x, float y, const nlohmann::json& given)
    : Tile(x, y, given)
{
    defineDefaults({{"keyCode", 0}, {"keyCharacter", ""}, {"specialKey", false}, {"width", tileSize},
                    {"repeat", false}, {"repeatSpeed", 0.3}});
}

std::string TileKeyboardKey::keyCharacter() const
{
    return Record::text(config, "keyCharacter");
}

void TileKeyboardKey::init()
{
    Tile::init();
    const float width = Record::real(config, "width", tileSize);
    // Only the width varies, as for the space bar; the height stays one tile.
    if (back())
        back()->setSize(width, tileSize);
    const std::string text = Record::text(config, "label");
    if (!text.empty()) {
        nlohmann::json settings = {{"width", width}, {"height", tileSize}, {"hAlign", "center"}, {"vAlign", "center"},
                                   {"color", 0xFFFFFF}};
        if (config["labelStyle"].is_object())
            settings["style"] = config["labelStyle"];
        m_label = std::make_shared<QuickText>(0, 0, text, settings);
        // The text must not take touches meant for the key beneath it.
        m_label->setTouchable(false);
        addChild(m_label);
    }
    addTouchEvents(shared_from_this());
}

void TileKeyboardKey::press(const engine::Touch&)
{
    sendKey();
    if (Record::isTrue(config, "repeat"))
        scheduleRepeat();
}

void TileKeyboardKey::setRollState(bool over)
{
    Tile::setRollState(over);
    // Every release ends with the roll state going off, wherever the finger was lifted.
    if (!over)
        m_repeat.reset();
}

void TileKeyboardKey::sendKey()
{
    Helper::stageEvent(events::KEYBOARD, {{"method", events::method::KEY_PRESS}, {"key", keyCharacter()}});
}

void TileKeyboardKey::scheduleRepeat()
{
    m_repeat = std::make_shared<int>(0);
    // The floor of 0.05 s keeps a zero or negative speed from firing without pause.
    const double speed = std::max(0.05, Record::number(config, "repeatSpeed", 0.3));
    // The bare this relies on m_repeat being a member, so the token goes when the key does.
    services().juggler.delayCall([this] {
        sendKey();
        scheduleRepeat();
    }, speed, m_repeat);
}

void TileKeyboardKey::destroy()
{
    m_repeat.reset();
    Tile::destroy();
}

} // namespace glimmet
