// Tests of the logo's parts: their placement from the art's sizes and their tints.
#include "game/gui/pages/generic/Logo.hpp"

#include "game/display/QuickImage.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

using glimmet::Logo;
using nlohmann::json;

namespace {

using LogoTest = glimmet::testing::ToolkitFixture;

} // namespace

// Checks the layout against hand-worked numbers: each part's place follows from the sizes of the
// art before it, and smaller marks are centred on the first.
TEST_F(LogoTest, PartsLineUpFromTheArtsSizes)
{
    // Fixture art: halves 40 x 24 and 30 x 20, marks 12 x 12, 8 x 8 and 4 x 6.
    auto logo = add<Logo>(5, 5, json::object());
    EXPECT_EQ(logo->first()->x(), 0);
    // The second half starts after the first one's width plus 0.17 of its own height: 40 + 3.4 =
    // 43.4.
    EXPECT_FLOAT_EQ(logo->second()->x(), 40 + 0.17f * 20);
    const auto& marks = logo->marks();
    // The first mark follows the second half with a gap of a quarter of its own size: 43.4 + 30 +
    // 3 = 76.4.
    EXPECT_FLOAT_EQ(marks[0]->x(), logo->second()->x() + 30 + 0.25f * 12);
    EXPECT_EQ(marks[0]->y(), 0);
    // The 8 x 8 mark is centred on the 12 x 12 one, so it is offset by (12 - 8) / 2 = 2 both ways.
    EXPECT_FLOAT_EQ(marks[1]->x(), marks[0]->x() + 2);
    EXPECT_FLOAT_EQ(marks[1]->y(), 2);
    // For the 4 x 6 mark the offsets differ: (12 - 4) / 2 = 4 across and (12 - 6) / 2 = 3 down.
    EXPECT_FLOAT_EQ(marks[2]->x(), marks[0]->x() + 4);
    EXPECT_FLOAT_EQ(marks[2]->y(), 3);
    EXPECT_EQ(logo->numChildren(), 5) << "all parts are the logo's own";
}

// The halves fall back to palette entries 0 and 3, but a configured value is used as it is.
TEST_F(LogoTest, TintsAreRgbOrThePalettesColours)
{
    struct Case {
        const char* name;
        json config;
        std::uint32_t first, second;
    };
    const Case cases[] = {
        {"defaults", json::object(), static_cast<std::uint32_t>(PALETTE_0[0]), static_cast<std::uint32_t>(PALETTE_0[3])},
        {"given", {{"colour1", 0xABCDEF}, {"colour2", 2}}, 0xABCDEF, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto logo = add<Logo>(0, 0, c.config);
        EXPECT_EQ(logo->first()->colour(), c.first);
        EXPECT_EQ(logo->second()->colour(), c.second) << "an RGB value, not a palette index";
        // The marks take palette entries 0, 1 and 2 in both cases, so colour1 and colour2 have no
        // effect on them.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(logo->marks()[i]->colour(), static_cast<std::uint32_t>(PALETTE_0[i]));
    }
}
