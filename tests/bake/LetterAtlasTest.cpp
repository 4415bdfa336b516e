// The letters library as the game asks for it: every number present, centred, white, apart.
#include "LetterAtlas.hpp"

#include "BakeFixture.hpp"

#include <cmath>

using namespace glimmet::bake;

class LetterAtlasTest : public BakeFolder {
protected:
    // Bakes the letters library into the test's folder and reads it back.
    std::map<std::string, AtlasFrame> bakeLetters(const BakeConfig& config, Image& sheet) {
        std::string error;
        AtlasPacker packer;
        EXPECT_TRUE(addLetterFrames(config, packer, error)) << error;
        EXPECT_TRUE(packer.write(folder(), "letters", error)) << error;
        return readAtlas("letters", sheet);
    }
};

TEST_F(LetterAtlasTest, HoldsEveryFrameTheGameAsksFor) {
    BakeConfig config;
    config.icons = {{"play", 57, U'\uf04b'}, {"home", 91, U'\uf015'}, {"web", 108, U'\uf0c1'}};
    config.languages = {"en_US"};
    Image sheet;
    const auto frames = bakeLetters(config, sheet);

    std::vector<int> numbers;
    for (int n = 0; n <= 52; ++n) numbers.push_back(n);
    for (int n : {57, 64, 65, 87, 91, 92, 93, 94, 95, 96, 97, 108, 120}) numbers.push_back(n);
    for (int n = kFirstColourMark; n < kFirstColourMark + kColourMarkCount; ++n) numbers.push_back(n);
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
    Image sheet;
    const auto frames = bakeLetters(config, sheet);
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
    for (int n = 0; n < kFirstColourMark + kColourMarkCount; ++n) {
        const auto found = frames.find(letterFrameName(n));
        if (found == frames.end() || (n >= 92 && n <= 95)) continue;
        const AtlasFrame& f = found->second;
        const double border = inkOf(sheet, f, 0, 0, f.width, 4).total + inkOf(sheet, f, 0, f.height - 4).total +
                              inkOf(sheet, f, 0, 0, 4, f.height).total + inkOf(sheet, f, f.width - 4, 0).total;
        EXPECT_EQ(border, 0.0) << "glyph " << n << " reaches the frame edge";
    }
    // The multiplier's badge and its values lie in the top-right corner above the capitals, which
    // a letter's leg or tail never reaches; each value lies inside the badge, and they differ.
    const AtlasFrame& badgeFrame = frames.at(letterFrameName(64));
    const Ink badge = inkOf(sheet, badgeFrame);
    EXPECT_GT(badge.centreX, centre);
    const int band = kLetterFrameSize / 5;
    const Ink capitalRow = inkOf(sheet, frames.at(letterFrameName(7)), 0, 0, kLetterFrameSize, band);
    EXPECT_EQ(capitalRow.total, 0.0) << "the H reaches the badge's rows";
    EXPECT_EQ(inkOf(sheet, badgeFrame, 0, band).total, 0.0) << "the badge reaches down to the capitals";
    for (int n : {65, 120}) {
        SCOPED_TRACE(n);
        const Ink mark = inkOf(sheet, frames.at(letterFrameName(n)));
        EXPECT_NEAR(mark.massX, badge.massX, 2.0);
        EXPECT_NEAR(mark.massY, badge.massY, 2.0);
        EXPECT_LT(mark.total, badge.total / 2);
    }
    EXPECT_NE(inkOf(sheet, frames.at(letterFrameName(65))).total, inkOf(sheet, frames.at(letterFrameName(120))).total);
}

TEST_F(LetterAtlasTest, HighlightFramesGrowStronger) {
    Image sheet;
    const auto frames = bakeLetters(BakeConfig{}, sheet);
    double previous = 0.0;
    for (int n = 92; n <= 95; ++n) {
        const double total = inkOf(sheet, frames.at(letterFrameName(n))).total;
        EXPECT_GT(total, previous) << n;
        previous = total;
    }
}

// A colour mark must read as its own shape beside the letter and the multiplier badge of the same
// tile: no mark's ink comes within a pixel of any capital's or the badge's, and every two marks
// differ over a quarter of their ink at least.
TEST_F(LetterAtlasTest, ColourMarksStayClearOfLettersAndBadgeAndApartFromEachOther) {
    Image sheet;
    const auto frames = bakeLetters(BakeConfig{}, sheet);
    const auto alpha = [&](int frame, int x, int y) {
        const AtlasFrame& f = frames.at(letterFrameName(frame));
        return sheet.pixel(f.x + x, f.y + y).a / 255.0;
    };
    std::vector<int> others{64, 65, 120};
    for (int letter = 0; letter < 26; ++letter) others.push_back(letter);
    std::vector<double> occupied(kLetterFrameSize * kLetterFrameSize, 0.0);
    for (int y = 0; y < kLetterFrameSize; ++y) {
        for (int x = 0; x < kLetterFrameSize; ++x) {
            for (int other : others) occupied[y * kLetterFrameSize + x] = std::max(occupied[y * kLetterFrameSize + x], alpha(other, x, y));
        }
    }
    const auto nearInk = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < kLetterFrameSize && ny < kLetterFrameSize && occupied[ny * kLetterFrameSize + nx] > 0) return true;
            }
        }
        return false;
    };

    for (int mark = kFirstColourMark; mark < kFirstColourMark + kColourMarkCount; ++mark) {
        SCOPED_TRACE(mark);
        const Ink ink = inkOf(sheet, frames.at(letterFrameName(mark)));
        EXPECT_LT(ink.centreX, kLetterFrameSize / 4.0) << "the top-left corner";
        EXPECT_LT(ink.centreY, kLetterFrameSize / 4.0) << "the top-left corner";
        int touching = 0;
        int left = kLetterFrameSize, top = kLetterFrameSize, right = 0, bottom = 0;
        for (int y = 0; y < kLetterFrameSize; ++y) {
            for (int x = 0; x < kLetterFrameSize; ++x) {
                const double a = alpha(mark, x, y);
                if (a == 0.0) continue;
                touching += nearInk(x, y);
                if (a < 0.5) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
        EXPECT_EQ(touching, 0) << "pixels within a pixel of a letter or the badge";
        // The corner above the capitals is 16 pixels high: every shape takes nearly all of it one way.
        EXPECT_GE(std::max(right - left, bottom - top), 14) << "too small to read on a phone's tile";
        EXPECT_GE(std::min(right - left, bottom - top), 6) << "too thin to read on a phone's tile";
        for (int other = mark + 1; other < kFirstColourMark + kColourMarkCount; ++other) {
            double difference = 0.0;
            for (int y = 0; y < kLetterFrameSize; ++y) {
                for (int x = 0; x < kLetterFrameSize; ++x) difference += std::fabs(alpha(mark, x, y) - alpha(other, x, y));
            }
            const double smaller = std::min(ink.total, inkOf(sheet, frames.at(letterFrameName(other))).total);
            EXPECT_GT(difference, 0.25 * smaller) << "marks " << mark << " and " << other << " look alike";
        }
    }
}
