// Tests of palette reading from the picture and of the stored palette choice.
#include "game/data/PaletteHandler.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

#include <gtest/gtest.h>

using glimmet::services;
using glimmet::Assets;
using glimmet::PaletteHandler;
using nlohmann::json;

namespace {

// Paints small palette pictures in memory and checks which colours PaletteHandler reads from them,
// how it looks colours up, and how the current palette follows the stored profile. Each palette is
// a band 20 pixels high with swatches 10 pixels wide, and white ends the band. The handler reads
// the stored choice while it is constructed, so a test that needs a certain profile calls useStore
// first.
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

// A picture of width 100 whose bands hold the given colours (opaque) followed by white.
std::vector<std::uint32_t> picture(const std::vector<std::vector<std::uint32_t>>& bands, int height)
{
    // The width has room for ten swatches; an eleventh colour would run on into the next pixel
    // row.
    const int width = 100;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), WHITE);
    // Only the top row of each band is painted. Swatch 2 of band 1 starts at 1 * 20 * 100 + 2 * 10
    // = 2020, so the height must reach at least the top row of the last band that holds colours.
    for (std::size_t band = 0; band < bands.size(); ++band)
        for (std::size_t i = 0; i < bands[band].size(); ++i)
            for (int dx = 0; dx < 10; ++dx)
                pixels[band * 20 * width + i * 10 + static_cast<std::size_t>(dx)] = 0xFF000000u | bands[band][i];
    return pixels;
}

class PaletteHandlerTest : public ::testing::Test {
protected:

    void useStore(json record)
    {
        // The record is the whole content of the store, with userID and each profile's palette
        // held as text.
        m_storage = std::make_shared<glimmet::MemoryCookieStorage>(std::move(record));
        services().cookie = std::make_shared<glimmet::CookieManager>("palette-test", false, m_storage);
    }

    std::shared_ptr<glimmet::MemoryCookieStorage> m_storage;
};

} // namespace

TEST_F(PaletteHandlerTest, ReadsSwatchesUntilWhiteAndSkipsEmptyBands)
{
    const std::vector<std::vector<std::uint32_t>> bands = {
        {1, 2, 3, 4, 5, 6, 7},
        {},
        {0x00FF80, 0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010101, 0x020202, 0x030303, 0x040404},
    };
    // A height of 50 leaves the third band only ten of its twenty rows, and it is still read.
    const PaletteHandler palettes(100, 50, picture(bands, 50));
    ASSERT_EQ(palettes.getPalettes().size(), 2u);
    EXPECT_EQ(palettes.getPalette(0).colours, (std::vector<int> {1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(palettes.getPalette(0).name, "Palette 0");
    // The third band is palette 2 by number, though it stands second in the list.
    EXPECT_EQ(palettes.getPalette(1).id, 2);
    // Ten swatches fill the full width, so this band ends at the picture's edge without any white.
    EXPECT_EQ(palettes.getPalette(1).colours.size(), 10u);
    EXPECT_EQ(palettes.getPalette(1).toJson()["name"], "Palette 2");
}

TEST_F(PaletteHandlerTest, ColoursByIndexAndPassThrough)
{
    const PaletteHandler palettes(100, 20, picture({{0x102030, 0x405060, 0x00FF80, 0x0A0B0C, 0x0D0E0F}}, 20));
    EXPECT_EQ(palettes.getCurrentPaletteLength(), 5);
    EXPECT_EQ(palettes.getColour(0), 0x102030);
    // The colour is 0x00FF80, and the text carries no leading zeros.
    EXPECT_EQ(palettes.getColourHex(2), "ff80");
    EXPECT_EQ(palettes.getColour(16777215), 16777215);
    // The palette has the indexes 0 to 4, so 5 is already outside it and is handed back as the
    // colour itself.
    EXPECT_EQ(palettes.getColour(5), 5);
    EXPECT_EQ(palettes.getColour(-7), -7);
    // There is no palette 9, so the index 0 comes back unchanged and not as 0x102030.
    EXPECT_EQ(palettes.getColour(0, 9), 0);
    for (int i = 0; i < 50; ++i) {
        const int index = palettes.getColourIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        const int colour = palettes.getColour();
        // The smallest colour here is 0x00FF80, so a real colour cannot equal an index from 0 to
        // 4.
        ASSERT_NE(colour, index);
    }
}

TEST_F(PaletteHandlerTest, DrawingColoursAreTheLookupInTwentyFourBits)
{
    // 0xFFFFFE is one short of white, so it counts as a swatch and the band goes on to 0x0A0B0C.
    const PaletteHandler palettes(100, 40, picture({{0x102030, 0x405060}, {0xFFFFFE, 0x0A0B0C}}, 40));
    const PaletteHandler empty(0, 0, std::vector<std::uint32_t> {});
    const struct {
        int index;
        // -1 selects the current palette.
        int palette;
        std::uint32_t rgb;
        // Without palettes each index passes through as its own colour, cut to 24 bits: -7 is
        // 0xFFFFFFF9 and becomes 0xFFFFF9.
        std::uint32_t emptyRgb;
    } cases[] = {
        {0, -1, 0x102030, 0},
        {1, 1, 0x0A0B0C, 1},
        {5, -1, 5, 5},
        {0x00FF80, -1, 0x00FF80, 0x00FF80},
        {0, 7, 0, 0},
        {-7, -1, 0xFFFFF9, 0xFFFFF9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " palette " << c.palette);
        EXPECT_EQ(palettes.rgb(c.index, c.palette), c.rgb);
        EXPECT_EQ(empty.rgb(c.index, c.palette), c.emptyRgb);
    }
}

TEST_F(PaletteHandlerTest, BrokenPicturesGiveNoPalettesAndNoCrash)
{
    const PaletteHandler empty(0, 0, std::vector<std::uint32_t> {});
    EXPECT_TRUE(empty.getPalettes().empty());
    EXPECT_EQ(empty.getColour(3), 3);
    EXPECT_EQ(empty.getColourIndex(), 0);
    EXPECT_EQ(empty.getCurrentPaletteLength(), 0);

    // A pixel vector shorter than the picture reads as white past its end.
    const PaletteHandler shortData(100, 40, std::vector<std::uint32_t>(30, 0xFF123456u));
    // Thirty pixels are three swatches of the first band. The second band lies wholly past the
    // end, reads as white and gives no palette.
    ASSERT_EQ(shortData.getPalettes().size(), 1u);
    EXPECT_EQ(shortData.getPalette(0).colours.size(), 3u);
}

TEST_F(PaletteHandlerTest, StartChoosesTheCurrentProfilesPalette)
{
    const auto pixels = picture({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 40);
    {
        const PaletteHandler noStore(100, 40, pixels);
        EXPECT_EQ(noStore.getCurrentPalette(), 0);
    }
    useStore({{"users", json::array({{{"palette", "1"}}, {{"palette", "0"}}})}, {"userID", "0"}});
    EXPECT_EQ(PaletteHandler(100, 40, pixels).getCurrentPalette(), 1);

    // Profile 3 does not exist. Constructing the handler must write userID back as 0 and take that
    // profile's palette, 0, not the 1 of the last profile.
    useStore({{"users", json::array({{{"palette", "0"}}, {{"palette", "1"}}})}, {"userID", "3"}});
    const PaletteHandler reset(100, 40, pixels);
    EXPECT_EQ(services().cookie->getData("userID"), "0");
    EXPECT_EQ(reset.getCurrentPalette(), 0);

    // The profile is valid but its palette 7 is not in the picture, so palette 0 is used.
    useStore({{"users", json::array({{{"palette", "7"}}})}, {"userID", "0"}});
    EXPECT_EQ(PaletteHandler(100, 40, pixels).getCurrentPalette(), 0);
}

TEST_F(PaletteHandlerTest, SetPaletteStoresTheChoiceAndAnnouncesItAfterwards)
{
    useStore({{"users", json::array({{{"palette", "0"}}})}, {"userID", "0"}});
    PaletteHandler palettes(100, 40, picture({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 40));

    json received;
    int colourSeen = -1;
    // The callback runs inside setPalette and captures locals by reference, so it must be
    // unsubscribed before they go out of scope.
    const auto id = glimmet::services().bus.subscribe("paletteEvent", [&](glimmet::CustomEvent& event) {
        received = event.params;
        colourSeen = palettes.getColour(0);
    });
    palettes.setPalette(1);
    // Without the second argument the palette changes silently. The next call announces it even
    // though palette 1 is already current.
    EXPECT_TRUE(received.is_null());
    palettes.setPalette(1, true);
    glimmet::services().bus.unsubscribe(id);

    EXPECT_EQ(services().cookie->getUserData("palette"), "1");
    EXPECT_EQ(received["method"], "change");
    EXPECT_EQ(received["palette"], json({{"name", "Palette 1"}, {"colours", {6, 7, 8, 9, 10}}, {"id", 1}}));
    EXPECT_EQ(colourSeen, 6);
}
