// Draws the loading screen's art onto one sheet and writes it, with its frames and glyphs, as a
// C++ source of plain data.
#include "PreloaderSheet.hpp"

#include "AtlasPacker.hpp"
#include "BmFontWriter.hpp"
#include "FontFiles.hpp"
#include "FrameArt.hpp"
#include "GlyphRasteriser.hpp"
#include "InterfaceAtlas.hpp"
#include "Shapes.hpp"
#include "TextFile.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace glimmet::bake {

namespace {

constexpr float kUnit = static_cast<float>(kPreloaderPixelsPerUnit);
// The information text's sizes in pixels; the game draws from the nearest above its size.
constexpr std::array<int, 3> kTextSizes = {18, 26, 36};

std::vector<Point> scaled(std::initializer_list<Point> units) {
    std::vector<Point> pixels;
    for (const Point& p : units) pixels.push_back({p.x * kUnit, p.y * kUnit});
    return pixels;
}

// Two shapes joined with a fillet of width k, so that where parts meet there is no corner or notch.
Distance smoothUnion(Distance a, Distance b, float k) {
    return [a = std::move(a), b = std::move(b), k](float x, float y) {
        const float da = a(x, y), db = b(x, y);
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

// A kestrel hovering, seen from below, inside a disc 48 units across: swept wings, a body, a fanned
// tail and a head, joined into one shape so that no two parts overlap where the mark fades.
Distance kestrel() {
    const Distance parts[] = {
        shapes::circle({24 * kUnit, 15.5f * kUnit}, 3.2f * kUnit),
        shapes::capsule({24 * kUnit, 19 * kUnit}, {24 * kUnit, 30 * kUnit}, 3 * kUnit),
        shapes::polygon(scaled({{22, 20}, {5, 15}, {9, 20}, {15, 24.5f}, {22, 27.5f}})),
        shapes::polygon(scaled({{26, 20}, {26, 27.5f}, {33, 24.5f}, {39, 20}, {43, 15}})),
        shapes::polygon(scaled({{21.5f, 29}, {26.5f, 29}, {29, 38}, {19, 38}})),
    };
    Distance bird = parts[0];
    for (size_t i = 1; i < std::size(parts); ++i) bird = smoothUnion(bird, parts[i], 1.5f * kUnit);
    return bird;
}

bool wordFrame(const char* file, const std::u32string& word, int capHeight, Mask& result, std::string& error) {
    auto font = GlyphRasteriser::open(file, fonts::kSpartanPackage, error);
    if (!font) return false;
    pixelSizeForCapHeight(*font, capHeight);
    // Capitals only: two pixels above and below them are all the height the word needs.
    return setWord(*font, word, capHeight + 4, capHeight + 2, result, error);
}

std::string cString(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

bool writePreloaderSheet(const std::filesystem::path& source, std::string& error) {
    AtlasPacker sheet;
    std::vector<std::string> names;
    auto add = [&](const std::string& name, const Mask& mask) {
        names.push_back(name);
        sheet.add(name, mask.toWhiteImage());
    };

    const float size = 48 * kUnit;
    const Distance bird = kestrel();
    Mask back(static_cast<int>(size), static_cast<int>(size));
    back.paint(shapes::circle({size / 2, size / 2}, size / 2 - 0.5f));
    // The disc stays whole under the bird's soft edge, so no background shows between the two.
    back.erase([&bird](float x, float y) { return bird(x, y) + 1.0f; });
    add("maker-back", back);
    Mask front(static_cast<int>(size), static_cast<int>(size));
    front.paint(bird);
    add("maker-front", front);

    Mask word;
    if (!wordFrame(fonts::kSpartanBold, U"OSTREL", static_cast<int>(8 * kUnit), word, error)) return false;
    add("maker-name", word);
    Mask left, right;
    if (!logoHalves(left, right, error)) return false;
    add("logo-left", left);
    add("logo-right", right);
    add("logo-part", logoPart());

    auto text = GlyphRasteriser::open(fonts::kSpartanSemiBold, fonts::kSpartanPackage, error);
    if (!text) return false;
    std::vector<char32_t> ascii;
    for (char32_t c = 32; c <= 126; ++c) ascii.push_back(c);
    std::vector<BmFontGlyphs> textFonts;
    for (int textSize : kTextSizes) {
        auto glyphs = addBmFont(*text, "Preloader", textSize, sheet, error, ascii);
        if (!glyphs) return false;
        textFonts.push_back(std::move(*glyphs));
    }

    const AtlasLayout layout = sheet.pack();
    if (layout.width == 0) {
        error = "the loading screen's art does not fit one sheet (this is a bug in the baker)";
        return false;
    }
    auto picture = source;
    picture.replace_extension(".png");
    // Every pixel white, the gaps between frames too: filtering mixes a frame's edge with its
    // neighbours' colour, and black ones would draw a dark rim round every tinted shape.
    Image composed = sheet.compose(layout);
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x) composed.setPixel(x, y, {255, 255, 255, composed.pixel(x, y).a});
    if (!savePng(composed, picture, error)) return false;
    std::ifstream in(picture, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (png.empty()) {
        error = "cannot read back " + picture.string();
        return false;
    }

    std::ostringstream out;
    out << "// Written by the asset baker (tools/bake): the loading screen's art. Do not edit.\n"
        << "#include \"game/preloader/PreloaderSheetData.hpp\"\n\n"
        << "namespace glimmet::preloader_sheet {\n\n"
        << "const int PIXELS_PER_UNIT = " << kPreloaderPixelsPerUnit << ";\n\n"
        << "const unsigned char PNG[] = {";
    for (size_t i = 0; i < png.size(); ++i) out << (i % 24 == 0 ? "\n    " : "") << static_cast<unsigned>(png[i]) << ',';
    out << "\n};\nconst std::size_t PNG_SIZE = sizeof PNG;\n\nconst Frame FRAMES[] = {\n";
    for (size_t i = 0; i < names.size(); ++i) {
        const PackedFrame& f = layout.frames[i];
        out << "    {" << cString(names[i]) << ", " << f.x << ", " << f.y << ", " << f.width << ", " << f.height << "},\n";
    }
    out << "};\nconst std::size_t FRAME_COUNT = sizeof FRAMES / sizeof FRAMES[0];\n\nconst Font FONTS[] = {\n";
    for (const auto& font : textFonts) out << "    {" << font.size << ", " << font.lineHeight << "},\n";
    out << "};\nconst std::size_t FONT_COUNT = sizeof FONTS / sizeof FONTS[0];\n\nconst Glyph GLYPHS[] = {\n";
    for (const auto& font : textFonts) {
        for (const auto& c : font.chars) {
            const PackedFrame placed = c.frame ? layout.frames.at(*c.frame) : PackedFrame{};
            out << "    {" << font.size << ", " << static_cast<unsigned>(c.code) << ", " << placed.x << ", " << placed.y
                << ", " << placed.width << ", " << placed.height << ", " << c.xOffset << ", " << c.yOffset << ", "
                << c.advance << "},\n";
        }
    }
    out << "};\nconst std::size_t GLYPH_COUNT = sizeof GLYPHS / sizeof GLYPHS[0];\n\n} // namespace glimmet::preloader_sheet\n";
    return writeTextFile(source, out.str(), error);
}

}  // namespace glimmet::bake
