// The colour palettes read from the palette picture, and the current player's choice among them.
#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glimmet {

struct Palette {
    std::string name;
    std::vector<int> colours;
    int id = 0;

    // The palette record carried by "paletteEvent": {name, colours, id}.
    nlohmann::json toJson() const;
};

class PaletteHandler {
public:
    // A pixel as 0xAARRGGBB.
    using PixelReader = std::function<std::uint32_t(int x, int y)>;

    static constexpr int BAND_HEIGHT = 20;
    // Items that take turns in colour cycle through a palette's first five.
    static constexpr int ITEM_COLOURS = 5;
    static constexpr int SWATCH_STEP = 10;

    // Reads the picture's bands, then chooses the current player's palette (setPalette()).
    PaletteHandler(int width, int height, const PixelReader& pixel);
    // Row-major 0xAARRGGBB pixels; a vector shorter than width * height reads as white beyond its end.
    PaletteHandler(int width, int height, const std::vector<std::uint32_t>& pixels);

    // index -1: a random index of the palette; palette -1: the current one. An index (or palette)
    // with no colour gives the index back, so callers may pass a literal RGB colour instead.
    int getColour(int index = -1, int palette = -1) const;
    std::string getColourHex(int index = -1, int palette = -1) const;
    // getColour as the 0xRRGGBB that items draw with: a passed-through index keeps its low 24 bits.
    std::uint32_t rgb(int index = -1, int palette = -1) const;
    int getColourIndex(int palette = -1) const;
    int getCurrentPaletteLength() const;
    int getCurrentPalette() const { return m_current; }

    // With an index: stores it as the current profile's "palette" and makes it current. Without:
    // the current profile's stored palette (0 with no profiles; a current-profile number that
    // names no profile is reset to "0" first). fireEvent sends "paletteEvent" once it is current.
    void setPalette(int index = -1, bool fireEvent = false);

    const std::vector<Palette>& getPalettes() const { return m_palettes; }
    // The palette at a list position; an empty palette for a position outside the list.
    Palette getPalette(int index) const;

private:
    void readPicture(int width, int height, const PixelReader& pixel);
    const Palette* paletteAt(int palette) const;

    std::vector<Palette> m_palettes;
    int m_current = 0;
};

} // namespace glimmet
