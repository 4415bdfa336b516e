// Reading palettes from the palette picture and keeping the current choice in the player's records.
#include "game/data/PaletteHandler.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Stylesheet.hpp"

#include <optional>

namespace glimmet {

namespace {

// Cuts the palette picture into horizontal bands, keeps the bands that hold colours as a list, and
// answers colour lookups against it. Both constructors fill the list before calling setPalette,
// because the stored choice is checked against its size. Lookups go through paletteAt, which turns
// -1 into the current position and gives null outside the list. The choice lives in m_current and,
// as text, in the player's records.
constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;

// A stored number is text ("3"), though a hand-edited store may hold a number; anything else reads as absent.
std::optional<long long> storedNumber(const nlohmann::json& value)
{
    const auto number = value.is_string() ? Assets::readConfigValue(value.get<std::string>()) : value;
    // Blank text counts as absent, whatever the parser made of it.
    if (value.is_string() && Helper::trim(value.get<std::string>()).empty())
        return std::nullopt;
    if (number.is_number_integer())
        return number.get<long long>();
    return std::nullopt;
}

} // namespace

nlohmann::json Palette::toJson() const
{
    return {{"name", name}, {"colours", colours}, {"id", id}};
}

PaletteHandler::PaletteHandler(int width, int height, const PixelReader& pixel)
{
    readPicture(width, height, pixel);
    setPalette();
}

PaletteHandler::PaletteHandler(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    readPicture(width, height, [&](int x, int y) {
        const auto offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return offset < pixels.size() ? pixels[offset] : OPAQUE_WHITE;
    });
    setPalette();
}

void PaletteHandler::readPicture(int width, int height, const PixelReader& pixel)
{
    if (width <= 0 || height <= 0 || !pixel)
        return;
    // Rounds up so that a partial last band is read too: height 45 gives (45 + 19) / 20 = 3 bands,
    // sampled at y = 0, 20 and 40.
    const int bands = (height + BAND_HEIGHT - 1) / BAND_HEIGHT;
    for (int band = 0; band < bands; ++band) {
        Palette palette {"Palette " + std::to_string(band), {}, band};
        for (int x = 0; x < width; x += SWATCH_STEP) {
            const std::uint32_t colour = pixel(x, band * BAND_HEIGHT);
            // Opaque white ends a palette; it is also what uncovered parts of the art read as.
            if (colour == OPAQUE_WHITE)
                break;
            palette.colours.push_back(static_cast<int>(colour & 0xFFFFFFu));
        }
        // A band that starts white is left out, so list position and id can differ: with band 1
        // empty, band 2 sits at position 1 with id 2. Lookups and the stored choice go by
        // position.
        if (!palette.colours.empty())
            m_palettes.push_back(std::move(palette));
    }
}

const Palette* PaletteHandler::paletteAt(int palette) const
{
    const int position = palette == -1 ? m_current : palette;
    if (position < 0 || position >= static_cast<int>(m_palettes.size()))
        return nullptr;
    return &m_palettes[static_cast<std::size_t>(position)];
}

int PaletteHandler::getColour(int index, int palette) const
{
    const Palette* chosen = paletteAt(palette);
    if (index == -1)
        index = getColourIndex(palette);
    // A literal such as 0xFF8800 (16746496) lies past the list and comes back unchanged, while one
    // below the palette's length is taken as an index.
    if (!chosen || index < 0 || index >= static_cast<int>(chosen->colours.size()))
        return index;
    return chosen->colours[static_cast<std::size_t>(index)];
}

std::uint32_t PaletteHandler::rgb(int index, int palette) const
{
    return static_cast<std::uint32_t>(getColour(index, palette)) & 0xFFFFFFu;
}

std::string PaletteHandler::getColourHex(int index, int palette) const
{
    return Stylesheet::hex(getColour(index, palette));
}

int PaletteHandler::getColourIndex(int palette) const
{
    const Palette* chosen = paletteAt(palette);
    // The bound is at least 1, since readPicture keeps no empty palette.
    return chosen ? services().random.palettes().nextInt(static_cast<int>(chosen->colours.size())) : 0;
}

int PaletteHandler::getCurrentPaletteLength() const
{
    const Palette* current = paletteAt(-1);
    return current ? static_cast<int>(current->colours.size()) : 0;
}

void PaletteHandler::setPalette(int index, bool fireEvent)
{
    const auto& cookie = services().cookie;
    if (index >= 0) {
        if (cookie)
            cookie->saveUserData("palette", std::to_string(index));
        m_current = index;
    } else {
        const std::size_t profiles = cookie ? cookie->profileCount() : 0;
        if (profiles == 0) {
            m_current = 0;
        } else {
            const auto userID = storedNumber(cookie->getData("userID"));
            // Repaired before the palette is read, because that record belongs to the current
            // profile. With two profiles, "2", "-1" and blank text all become "0".
            if (!userID || *userID < 0 || *userID >= static_cast<long long>(profiles))
                cookie->saveData("userID", "0");
            const auto stored = storedNumber(cookie->getUserData("palette"));
            // Compared as long long before narrowing, so a huge stored number cannot wrap into
            // range. With six palettes, a stored "6" gives 0.
            m_current = stored && *stored >= 0 && *stored < static_cast<long long>(m_palettes.size()) ? static_cast<int>(*stored) : 0;
        }
    }
    if (fireEvent)
        Helper::stageEvent(events::PALETTE, {{"method", events::method::CHANGE}, {"palette", getPalette(m_current).toJson()}});
}

Palette PaletteHandler::getPalette(int index) const
{
    // Negative positions become -2 because paletteAt reads -1 as the current palette;
    // getPalette(-1) thus gives an empty one named "Palette -1".
    const Palette* palette = paletteAt(index < 0 ? -2 : index);
    return palette ? *palette : Palette {"Palette " + std::to_string(index), {}, index};
}

} // namespace glimmet
