// The letters library as the game asks for it: every number present, centred, white, apart.
#include "LetterAtlas.hpp"

#include "BakeFixture.hpp"

#include <cmath>

using namespace glimmet::bake;

class LetterAtlasTest : public BakeFolder {};

TEST_F(LetterAtlasTest, HoldsEveryFrameTheGameAsksFor) {
    BakeConfig config;
    config.icons = {{"play", 57, U'\uf04b'}, {"home", 91, U'\uf015'}, {"web", 108, U'\uf0c1'}};
    config.languages = {"en_US"};
    std::string error;
    AtlasPacker packer;
    ASSERT_TRUE(addLetterFrames(config, packer, error)) << error;
    ASSERT_TRUE(packer.write(folder(), "letters", error)) << error;
    Image sheet;
    const auto frames = readAtlas("letters", sheet);

    std::vector<int> numbers;
    for (int n = 0; n <= 52; ++n) numbers.push_back(n);
    for (int n : {57, 64, 65, 87, 91, 92, 93, 94, 95, 96, 97, 108}) numbers.push_back(n);
    for (int n : numbers) {
        SCOPED_TRACE(n);
        const auto found = frames.find(letterFrameName(n));
        ASSERT_NE(found, frames.end());
        EXPECT_EQ(found->second.width, kLetterFrameSize);
        EXPECT_EQ(found->second.height, kLetterFrameSize);
        EXPECT_GT(inkOf(sheet, found->second).total, 20.0) << "frame is blank";
    }
    EXPECT_EQ(frames.count(letterFrameName(58)), 0u) << "icons come only from the configuration";

    const AtlasFrame white = frames.at("white");
    for (int y = 0; y < white.height; ++y) {
        for (int x = 0; x < white.width; ++x) EXPECT_EQ(sheet.pixel(white.x + x, white.y + y), (Rgba{255, 255, 255, 255}));
    }
}

TEST_F(LetterAtlasTest, GlyphsAreCentredAndClearOfTheFrameEdge) {
    BakeConfig config;
    config.icons = {{"play", 57, U'\uf04b'}, {"users", 99, U'\uf0c0'}};
    std::string error;
    AtlasPacker packer;
    ASSERT_TRUE(addLetterFrames(config, packer, error)) << error;
    ASSERT_TRUE(packer.write(folder(), "letters", error)) << error;
    Image sheet;
    const auto frames = readAtlas("letters", sheet);
    const double centre = kLetterFrameSize / 2.0;

    // Letters centre on their capitals: O, digits and icons must sit in the middle of the tile.
    for (int n : {14, 7, 33, 41, 42, 45, 50, 51, 52, 99}) {
        SCOPED_TRACE(n);
        const Ink ink = inkOf(sheet, frames.at(letterFrameName(n)));
        EXPECT_NEAR(ink.centreX, centre, 1.5);
        EXPECT_NEAR(ink.centreY, centre, 1.5);
    }
    // Apart from the highlight ring, nothing touches the outer 4 pixels, so scaled tiles never
    // show a seam at their edge.
    for (int n = 0; n <= 99; ++n) {
        const auto found = frames.find(letterFrameName(n));
        if (found == frames.end() || (n >= 92 && n <= 95)) continue;
        const AtlasFrame& f = found->second;
        const double border = inkOf(sheet, f, 0, 0, f.width, 4).total + inkOf(sheet, f, 0, f.height - 4).total +
                              inkOf(sheet, f, 0, 0, 4, f.height).total + inkOf(sheet, f, f.width - 4, 0).total;
        EXPECT_EQ(border, 0.0) << "glyph " << n << " reaches the frame edge";
    }
    // The multiplier mark lies inside its badge, both in the bottom-right quarter.
    const Ink badge = inkOf(sheet, frames.at(letterFrameName(64)));
    const Ink mark = inkOf(sheet, frames.at(letterFrameName(65)));
    EXPECT_GT(badge.centreX, centre);
    EXPECT_GT(badge.centreY, centre);
    EXPECT_NEAR(mark.massX, badge.massX, 1.0);
    EXPECT_NEAR(mark.massY, badge.massY, 1.0);
    EXPECT_LT(mark.total, badge.total);
}

TEST_F(LetterAtlasTest, HighlightFramesGrowStronger) {
    std::string error;
    AtlasPacker packer;
    ASSERT_TRUE(addLetterFrames(BakeConfig{}, packer, error)) << error;
    ASSERT_TRUE(packer.write(folder(), "letters", error)) << error;
    Image sheet;
    const auto frames = readAtlas("letters", sheet);
    double previous = 0.0;
    for (int n = 92; n <= 95; ++n) {
        const double total = inkOf(sheet, frames.at(letterFrameName(n))).total;
        EXPECT_GT(total, previous) << n;
        previous = total;
    }
}
