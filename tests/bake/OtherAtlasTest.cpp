// The links and interface libraries: sizes the game lays out by, and lines that run the right way.
#include "InterfaceAtlas.hpp"
#include "LinkAtlas.hpp"

#include "BakeFixture.hpp"

using namespace glimmet::bake;

class OtherAtlasTest : public BakeFolder {};

TEST_F(OtherAtlasTest, LinkLinesHaveTheirSizesAndDirections) {
    std::string error;
    AtlasPacker packer;
    addLinkFrames(packer);
    ASSERT_TRUE(packer.write(folder(), "links", error)) << error;
    Image sheet;
    const auto frames = readAtlas("links", sheet);
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"library-links/0000", 52, 14}, {"library-links/0001", 14, 52}, {"library-links/0002", 56, 56}, {"library-links/0003", 56, 56}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(frames.count(s.name), 1u);
        EXPECT_EQ(frames.at(s.name).width, s.width);
        EXPECT_EQ(frames.at(s.name).height, s.height);
    }
    // Frame 2 rises from bottom-left to top-right; frame 3 falls from top-left to bottom-right.
    auto corner = [&](const char* name, int x, int y) { return inkOf(sheet, frames.at(name), x, y, x + 12, y + 12).total; };
    EXPECT_GT(corner("library-links/0002", 0, 44), 30.0);
    EXPECT_GT(corner("library-links/0002", 44, 0), 30.0);
    EXPECT_EQ(corner("library-links/0002", 0, 0), 0.0);
    EXPECT_GT(corner("library-links/0003", 0, 0), 30.0);
    EXPECT_EQ(corner("library-links/0003", 0, 44), 0.0);
    // Line weight 14: the middle column of the horizontal line is fully covered for 14 rows.
    double column = 0.0;
    for (int y = 0; y < 14; ++y) column += sheet.pixel(frames.at("library-links/0000").x + 26, frames.at("library-links/0000").y + y).a / 255.0;
    EXPECT_NEAR(column, 14.0, 0.6);
}

TEST_F(OtherAtlasTest, InterfaceHasTheLogoAndItsParts) {
    std::string error;
    AtlasPacker packer;
    ASSERT_TRUE(addInterfaceFrames(packer, error)) << error;
    ASSERT_TRUE(packer.write(folder(), "interface", error)) << error;
    Image sheet;
    const auto frames = readAtlas("interface", sheet);
    for (int n : {0, 1, 2, 5, 6, 8, 10, 18, 19, 20}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(frames.count(interfaceFrameName(n)), 1u);
        EXPECT_GT(inkOf(sheet, frames.at(interfaceFrameName(n))).total, 20.0);
    }
    // The halves share one height so that they line up, and "GLIM" is the wider word.
    EXPECT_EQ(frames.at(interfaceFrameName(0)).height, 110);
    EXPECT_EQ(frames.at(interfaceFrameName(1)).height, 110);
    EXPECT_GT(frames.at(interfaceFrameName(0)).width, frames.at(interfaceFrameName(1)).width);
    EXPECT_EQ(frames.at(interfaceFrameName(2)).width, 28);
}
