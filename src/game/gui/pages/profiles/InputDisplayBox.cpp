// InputDisplayBox: the typed text, its length limit and the prompt that shows until the first key.
#include "game/gui/pages/profiles/InputDisplayBox.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Keeps the typed characters in m_text and shows them in a text field over a background and an
// optional shadow. The constructor cuts the start text to the limit and decides whether the prompt
// shows; init() builds the parts and registers for palette changes. Each key goes through
// addText(), which edits m_text and has refresh() redraw the field. Upper case is applied only on
// the way out, in refresh() and getValue().
constexpr float SHADOW_ALPHA = 0.15f;
constexpr float SHADOW_OFFSET = 0.08f;

} // namespace

InputDisplayBox::InputDisplayBox(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    const float t = static_cast<float>(Helper::tileSize());
    defineDefaults({{"prompt", ""}, {"value", ""}, {"maxLength", -1}, {"colour", 16777215}, {"colourText", 0},
                    {"shadow", true}, {"width", 10 * t}, {"height", t}});
    m_text = Record::text(config, "value");
    const int limit = Record::integer(config, "maxLength", -1);
    // A start text obeys the same limit as typing: with maxLength 5, "abcdefg" becomes "abcde". A
    // negative limit cuts nothing.
    if (limit >= 0 && m_text.size() > static_cast<std::size_t>(limit))
        m_text.resize(static_cast<std::size_t>(limit));
    m_showPrompt = m_text.empty();
    config["actOnPaletteChange"] = true;
}

std::uint32_t InputDisplayBox::textColour() const
{
    const int index = Record::integer(config, "colourText");
    // colourText is an index, not an RGB value, so it is looked up on each call; that is how
    // paletteChanged() gets the new colour.
    return services().palettes->rgb(index);
}

void InputDisplayBox::init()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    if (Record::isTrue(config, "shadow")) {
        // Added before the background, which then covers all but the offset strip: a height of 50
        // shifts the shadow down by 4.
        m_shadow = std::make_shared<QuickQuad>(0, std::round(SHADOW_OFFSET * height),
                                               nlohmann::json{{"width", width}, {"height", height},
                                                              {"colour", {0x000000}}, {"alpha", SHADOW_ALPHA}});
        addChild(m_shadow);
    }
    m_back = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", width}, {"height", height},
                                                              {"colour", {QuickQuad::colourOf(config["colour"])}}});
    addChild(m_back);
    nlohmann::json settings = {{"width", width}, {"height", height}, {"hAlign", "center"}, {"vAlign", "center"},
                               {"color", textColour()}};
    settings["style"] = services().styles->styleRecord("input", "big");
    m_field = std::make_shared<QuickText>(0, 0, "", settings);
    addChild(m_field);
    refresh();
    registerForPaletteEvents();
}

void InputDisplayBox::paletteChanged(const nlohmann::json&)
{
    if (m_field)
        m_field->setColour(textColour());
}

std::string InputDisplayBox::getValue() const
{
    // Trimming only tests for blanks. The text itself comes back with its outer spaces: " bob"
    // gives " BOB".
    if (m_showPrompt || Helper::trim(m_text).empty())
        return "";
    return Helper::toUpper(m_text);
}

void InputDisplayBox::addText(const std::string& key)
{
    // Any key ends the prompt for good, even an ignored one or a backspace in an empty box;
    // deleting all text later leaves the field blank.
    m_showPrompt = false;
    if (key == "backspace") {
        // pop_back() on an empty string is undefined behaviour.
        if (!m_text.empty())
            m_text.pop_back();
    } else {
        const std::string typed = key == "space" ? " " : key;
        const int limit = Record::integer(config, "maxLength", -1);
        // Only single characters type: a key name such as "enter" must not land in a name.
        if (typed.size() == 1 && std::isprint(static_cast<unsigned char>(typed[0]))
            && (limit < 0 || m_text.size() < static_cast<std::size_t>(limit)))
            m_text += typed;
    }
    refresh();
}

void InputDisplayBox::refresh()
{
    // The field exists only after init(), so a key before that changes m_text alone and init()
    // shows the result.
    if (m_field)
        m_field->setText(Helper::toUpper(m_showPrompt ? Record::text(config, "prompt") : m_text));
}

} // namespace glimmet
