// Atlas packing: frames apart, inside a power-of-two sheet, the same sheet for the same frames.
#include "AtlasPacker.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

using namespace glimmet::bake;

namespace {

// A white frame whose alpha is the tag. Each pixel of a composed sheet then tells which frame it
// came from, provided the tag is not 0, the alpha of empty sheet.
Image solid(int width, int height, uint8_t tag) {
    Image image(width, height);
    image.fillRect(0, 0, width, height, Rgba{255, 255, 255, tag});
    return image;
}

// value & (value - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 leaves 64. Zero would
// pass that test too, hence value > 0.
bool powerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// "big", "b" and "c" share one size on purpose for the order test: size alone cannot decide which
// is placed first.
const std::vector<std::pair<std::string, std::pair<int, int>>> kFrames = {
    {"big", {110, 110}}, {"wide", {325, 110}}, {"dot", {28, 28}}, {"tiny", {4, 4}},
    {"tall", {14, 52}},  {"flat", {52, 14}},   {"b", {110, 110}}, {"c", {110, 110}},
};

}  // namespace

TEST(AtlasPacker, FramesKeepTheirPaddingFromEachOtherAndTheSheetEdge) {
    constexpr int padding = 2;
    AtlasPacker packer(padding);
    for (const auto& [name, size] : kFrames) packer.add(name, solid(size.first, size.second, 200));
    const AtlasLayout layout = packer.pack();
    ASSERT_EQ(layout.frames.size(), kFrames.size());
    EXPECT_TRUE(powerOfTwo(layout.width));
    EXPECT_TRUE(powerOfTwo(layout.height));
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        const PackedFrame& a = layout.frames[i];
        SCOPED_TRACE(a.name);
        // The layout lists frames in the order they were added, wherever they were placed, so
        // index i can be compared with kFrames[i].
        EXPECT_EQ(a.name, kFrames[i].first);
        EXPECT_EQ(a.width, kFrames[i].second.first);
        // A PackedFrame is the art alone; its padding lies outside the rectangle, here against the
        // sheet's edges.
        EXPECT_GE(a.x, padding);
        EXPECT_GE(a.y, padding);
        EXPECT_LE(a.x + a.width + padding, layout.width);
        EXPECT_LE(a.y + a.height + padding, layout.height);
        for (size_t j = i + 1; j < layout.frames.size(); ++j) {
            const PackedFrame& b = layout.frames[j];
            // Both neighbours bring their own padding, so the gap is 4 pixels: a frame at x 2 that
            // is 28 wide ends at 30, and the next may start at 34. Being apart along one axis is
            // enough.
            const bool apart = a.x + a.width + 2 * padding <= b.x || b.x + b.width + 2 * padding <= a.x ||
                               a.y + a.height + 2 * padding <= b.y || b.y + b.height + 2 * padding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than twice the padding";
        }
    }
}

// Positions are matched by name, since the same index means different frames in the two layouts.
TEST(AtlasPacker, LayoutDoesNotDependOnTheOrderFramesWereAdded) {
    AtlasPacker forward;
    AtlasPacker backward;
    for (const auto& [name, size] : kFrames) forward.add(name, solid(size.first, size.second, 1));
    for (auto it = kFrames.rbegin(); it != kFrames.rend(); ++it) backward.add(it->first, solid(it->second.first, it->second.second, 1));
    std::map<std::string, std::pair<int, int>> first;
    for (const PackedFrame& frame : forward.pack().frames) first[frame.name] = {frame.x, frame.y};
    for (const PackedFrame& frame : backward.pack().frames) EXPECT_EQ(first[frame.name], std::make_pair(frame.x, frame.y)) << frame.name;
}

// The names include a slash and an ampersand; the latter must be escaped in the XML for the parser
// to give "a&b" back.
TEST(AtlasPacker, SheetCarriesEachFrameAtItsPlaceAndXmlDescribesIt) {
    AtlasPacker packer;
    packer.add("library-letters/0001", solid(10, 6, 11));
    packer.add("a&b", solid(3, 3, 22));
    // A font glyph: on the sheet, but left to its font's descriptor.
    const size_t glyph = packer.add("font/65", solid(5, 5, 33), false);
    const AtlasLayout layout = packer.pack();
    // The number add returns is the frame's index in layout.frames.
    EXPECT_EQ(layout.frames.at(glyph).name, "font/65");
    const Image sheet = packer.compose(layout);
    for (const PackedFrame& frame : layout.frames) {
        const uint8_t tag = frame.name == "a&b" ? 22 : frame.name == "font/65" ? 33 : 11;
        // Two opposite corners must carry the tag and the pixels just left and right of the frame
        // must be clear, so a picture drawn one pixel off to either side fails.
        EXPECT_EQ(sheet.pixel(frame.x, frame.y).a, tag);
        EXPECT_EQ(sheet.pixel(frame.x + frame.width - 1, frame.y + frame.height - 1).a, tag);
        EXPECT_EQ(sheet.pixel(frame.x - 1, frame.y).a, 0);
        EXPECT_EQ(sheet.pixel(frame.x + frame.width, frame.y).a, 0);
    }

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(atlasXml(layout, "letters.png").c_str()));
    const pugi::xml_node atlas = document.child("TextureAtlas");
    EXPECT_STREQ(atlas.attribute("imagePath").as_string(), "letters.png");
    std::map<std::string, int> widths;
    for (const pugi::xml_node sub : atlas.children("SubTexture")) widths[sub.attribute("name").as_string()] = sub.attribute("width").as_int();
    EXPECT_EQ(widths["library-letters/0001"], 10);
    EXPECT_EQ(widths["a&b"], 3);
    // count, because operator[] would insert the missing name with width 0.
    EXPECT_EQ(widths.count("font/65"), 0u);
}
