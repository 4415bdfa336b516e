// Bitmap fonts: the characters the texts need, metrics a layout can trust, glyphs of every size kept apart.
#include "BmFontWriter.hpp"

#include "FontFiles.hpp"
#include "GlyphRasteriser.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace glimmet::bake;

namespace {

// key=value fields of one descriptor line.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> result;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals != std::string::npos) result[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return result;
}

}  // namespace

TEST(BmFontWriter, DescribesEveryCharacterInsideItsPage) {
    std::string error;
    auto font = GlyphRasteriser::open(fonts::kSpartanRegular, fonts::kSpartanPackage, error);
    ASSERT_TRUE(font) << error;
    // Two sizes of the face on one sheet with other art, as the game's atlas holds them.
    AtlasPacker sheet;
    Image art(40, 40);
    art.fillRect(0, 0, 40, 40, Rgba{255, 255, 255, 255});
    sheet.add("art", art);
    std::vector<BmFontGlyphs> sizes;
    for (int size : {46, 11}) {
        auto glyphs = addBmFont(*font, "BrandonLight", size, sheet, error);
        ASSERT_TRUE(glyphs) << error;
        sizes.push_back(std::move(*glyphs));
    }
    const AtlasLayout layout = sheet.pack();
    const Image page = sheet.compose(layout);

    for (const BmFontGlyphs& glyphs : sizes) {
        const int size = glyphs.size;
        SCOPED_TRACE(size);
        std::istringstream lines(bmFontDescriptor(glyphs, layout, "letters.png"));
        std::string line;
        std::map<unsigned, std::map<std::string, std::string>> chars;
        std::map<std::string, std::string> info, common, pageLine;
        while (std::getline(lines, line)) {
            if (line.rfind("info ", 0) == 0) info = fields(line);
            if (line.rfind("common ", 0) == 0) common = fields(line);
            if (line.rfind("page ", 0) == 0) pageLine = fields(line);
            if (line.rfind("char ", 0) == 0) {
                auto f = fields(line);
                chars[static_cast<unsigned>(std::stoul(f["id"]))] = f;
            }
        }
        EXPECT_EQ(info["face"], "\"BrandonLight\"");
        EXPECT_EQ(info["size"], std::to_string(size));
        EXPECT_EQ(pageLine["file"], "\"letters.png\"");
        const int lineHeight = std::stoi(common["lineHeight"]);
        const int base = std::stoi(common["base"]);
        EXPECT_GT(base, size / 2);
        EXPECT_GT(lineHeight, base);
        EXPECT_EQ(std::stoi(common["scaleW"]), page.width());
        EXPECT_EQ(std::stoi(common["scaleH"]), page.height());

        for (unsigned code : {32u, 65u, 122u, 126u, 0xE9u, 0xDFu, 0xF1u, 0xBFu, 0x2019u, 0x2026u, 0x20ACu}) {
            EXPECT_EQ(chars.count(code), 1u) << "character " << code << " is missing";
        }
        EXPECT_EQ(std::stoi(chars[32]["width"]), 0);
        // A word space of three tenths of the size at least: at 11 pixels the face's own rounds to 3.
        EXPECT_GE(std::stoi(chars[32]["xadvance"]) * 10, 3 * size);
        // Capitals sit on the baseline: the bottom of H's ink (inside its padding) is the base.
        EXPECT_NEAR(std::stoi(chars['H']["yoffset"]) + std::stoi(chars['H']["height"]) - 2, base, 1);

        for (const auto& [code, f] : chars) {
            const int x = std::stoi(f.at("x")), y = std::stoi(f.at("y"));
            const int w = std::stoi(f.at("width")), h = std::stoi(f.at("height"));
            ASSERT_LE(x + w, page.width()) << code;
            ASSERT_LE(y + h, page.height()) << code;
            if (w == 0) continue;
            // The outer row and column of each rectangle are the transparent padding.
            for (int i = 0; i < w; ++i) {
                EXPECT_EQ(page.pixel(x + i, y).a, 0) << code;
                EXPECT_EQ(page.pixel(x + i, y + h - 1).a, 0) << code;
            }
            for (int j = 0; j < h; ++j) {
                EXPECT_EQ(page.pixel(x, y + j).a, 0) << code;
                EXPECT_EQ(page.pixel(x + w - 1, y + j).a, 0) << code;
            }
        }
    }
}

TEST(BmFontWriter, MissingFontFileNamesThePackage) {
    std::string error;
    EXPECT_FALSE(GlyphRasteriser::open("/nonexistent/font.otf", fonts::kSpartanPackage, error));
    EXPECT_NE(error.find("apt-get install fonts-league-spartan"), std::string::npos) << error;
}
