// TileKeyboard: four centred rows of key tiles, each row one palette colour on, fading in key by key.
#include "game/gui/pages/profiles/TileKeyboard.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/gui/pages/profiles/TileKeyboardKey.hpp"


#include <cmath>

namespace glimmet {

namespace {

// Lays out the typing keys as child tiles, centred on the stage. The constructor settles key size
// and gap from the grid's tile size, and init uses them to measure each row, place its keys,
// choose its colour and start the fades. The keys are kept in m_keys as well as in the child list,
// so key() finds nothing before init or after destroy.
constexpr double KEY_FADE_TIME = 0.7;
constexpr double KEY_STAGGER = 0.05;
constexpr int SPACE_KEY_UNITS = 6;
constexpr int FALLBACK_PALETTE_LENGTH = 5;

// Letters give their upper-case character code, so "q" becomes 81. A longer name other than the
// two special ones, or an empty one, gives 0.
int keyCodeOf(const std::string& name)
{
    if (name == "backspace")
        return 8;
    if (name == "space")
        return 32;
    return name.size() == 1 ? std::toupper(static_cast<unsigned char>(name[0])) : 0;
}

} // namespace

const std::vector<std::vector<std::string>>& TileKeyboard::rows()
{
    static const std::vector<std::vector<std::string>> table = {
        {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
        {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
        {"z", "x", "c", "v", "b", "n", "m", "backspace"},
        {"space"},
    };
    return table;
}

TileKeyboard::TileKeyboard(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    // The defaults must be in place before keySize is read below; a value other than "half" counts
    // as full size.
    defineDefaults({{"startColour", 0}, {"delay", 0}, {"keySize", "full"}});
    const float tile = static_cast<float>(Record::integer(services().gridInfo, "tileSize", 60));
    m_keySize = Record::text(config, "keySize") == "half" ? tile / 2 : tile;
    m_gap = std::round(0.15f * m_keySize);
}

float TileKeyboard::keyboardHeight() const
{
    // The last row has no gap under it: with keys of 60 the gap is 9, so four rows take 4 × 69 − 9
    // = 267.
    return static_cast<float>(rows().size()) * (m_keySize + m_gap) - m_gap;
}

std::shared_ptr<TileKeyboardKey> TileKeyboard::key(const std::string& name) const
{
    for (const auto& k : m_keys)
        if (k->keyCharacter() == name)
            return k;
    return nullptr;
}

void TileKeyboard::init()
{
    const bool half = Record::text(config, "keySize") == "half";
    const int start = Record::integer(config, "startColour");
    const double delay = Record::number(config, "delay");
    // Colours past the palette's end would read as raw indices (near black), so rows wrap round it.
    int paletteLength = services().palettes->getCurrentPaletteLength();
    if (paletteLength <= 0)
        paletteLength = FALLBACK_PALETTE_LENGTH;
    nlohmann::json labelStyle;
    labelStyle = services().styles->styleRecord("keyboard", half ? "text-half" : "text");
    const float stageWidth = static_cast<float>(services().stageWidth);

    for (std::size_t row = 0; row < rows().size(); ++row) {
        const auto& names = rows()[row];
        std::vector<float> widths;
        // Starting one gap below zero cancels the gap added after the row's last key.
        float rowWidth = -m_gap;
        for (const auto& name : names) {
            // The space bar covers six keys and the five gaps between them: 6 × 69 − 9 = 405 for
            // keys of 60.
            widths.push_back(name == "space" ? SPACE_KEY_UNITS * (m_keySize + m_gap) - m_gap : m_keySize);
            rowWidth += widths.back() + m_gap;
        }
        // Child positions are relative to the keyboard, so its own x is taken off to keep the row
        // centred on the stage.
        float keyX = std::round((stageWidth - rowWidth) / 2) - x();
        const float keyY = static_cast<float>(row) * (m_keySize + m_gap);
        // The second modulo keeps a negative startColour in range: −1 on the top row of a
        // five-colour palette gives 4.
        const int colour = ((static_cast<int>(row) + start) % paletteLength + paletteLength) % paletteLength;
        for (std::size_t place = 0; place < names.size(); ++place) {
            const std::string& name = names[place];
            nlohmann::json settings = {{"keyCharacter", name}, {"keyCode", keyCodeOf(name)}, {"width", widths[place]},
                                       {"colour", colour}, {"size", half ? "half" : "full"},
                                       {"specialKey", name.size() > 1}};
            if (name == "space") {
                settings["label"] = Helper::word("keyboard-space", true);
                settings["labelStyle"] = labelStyle;
            } else {
                settings["letter"] = Assets::glyphFor(name);
            }
            auto key = std::make_shared<TileKeyboardKey>(keyX, keyY, settings);
            addChild(key);
            // Row and place add equally to the wait, so the fade runs diagonally: backspace, row 2
            // and place 7, starts 0.45 s after the delay.
            Fade::in(key, KEY_FADE_TIME, delay + KEY_STAGGER * static_cast<double>(row) + KEY_STAGGER * static_cast<double>(place));
            m_keys.push_back(key);
            keyX += widths[place] + m_gap;
        }
    }
}

void TileKeyboard::destroy()
{
    m_keys.clear();
    ViewItem::destroy();
}

} // namespace glimmet
