// An AngelCode BMFont (text or XML form) and the layout of texts in a box with it.
#pragma once

#include "engine/display/Rectangle.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_document;
}

namespace glimmet::engine {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct BitmapChar {
    int id = 0;
    Rectangle region; // in the page picture
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float xAdvance = 0.0f;
    int page = 0;
    std::shared_ptr<Texture> texture; // null until the page picture is known
};

// A piece of text in one colour (0xRRGGBB).
struct TextRun {
    std::string text;
    std::uint32_t colour = 0;
};

struct Glyph {
    int charId = 0;
    Rectangle rect; // in the text box's coordinates
    std::uint32_t colour = 0;
    std::shared_ptr<Texture> texture;
};

struct TextLayoutOptions {
    float width = 0.0f;
    float height = 0.0f;
    float size = 0.0f; // zero or less: the font's own size
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool autoScale = false; // shrink the size until the text fits, never splitting a word
    bool kerning = true;
};

struct TextLayout {
    std::vector<Glyph> glyphs;
    Rectangle bounds; // union of the glyph rectangles; empty when nothing is drawn
    float size = 0.0f; // the size used, after shrinking
    int numLines = 0;
};

class BitmapFont {
public:
    struct ParseResult {
        std::shared_ptr<BitmapFont> font; // null on failure
        std::string error;
        // What the reader passed over: attributes and elements (tags) it does not know, named once each.
        std::vector<std::string> warnings;
    };

    // Reads either form: XML when the first non-blank character is '<', else the text form.
    static ParseResult parse(std::string_view source);
    static ParseResult parse(const pugi::xml_document& document);
    // A BMFont XML is known by its content (<font> with <common>), whatever its file is called.
    static bool isFont(const pugi::xml_document& document);

    BitmapFont() = default;
    // The ASCII table points into the font's own characters.
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    const std::string& name() const { return m_name; }
    float size() const { return m_size; }
    float lineHeight() const { return m_lineHeight; }
    float baseline() const { return m_base; }
    // Picture file names by page id, as the font file names them.
    const std::vector<std::string>& pageFiles() const { return m_pageFiles; }
    // Cuts the glyphs of one page out of its picture; an unknown page id is ignored.
    void setPageTexture(int page, const std::shared_ptr<Texture>& texture);
    // Goes up whenever page pictures change, so cached layouts know to pick up the new glyphs.
    unsigned revision() const { return m_revision; }

    const BitmapChar* getChar(int id) const;
    float kerning(int first, int second) const;

    // The bakes of this face at every size, this one among them. A glyph scaled far down loses
    // strokes and spaces ("a" reads as "o"), so text is drawn from the bake closest to its size.
    // Held weakly: the fonts' owner keeps them, and each font lists the others.
    void setSizes(const std::vector<std::shared_ptr<BitmapFont>>& fonts);
    // The smallest bake at or above `pixels`, else the largest; null when no sizes were set.
    std::shared_ptr<const BitmapFont> sizeFor(float pixels) const;

    // Lines break at '\n' and wrap at spaces inside the box width; lines that do not fit the
    // box height are left out. Characters the font lacks are skipped. Text is UTF-8.
    TextLayout layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options) const;
    // The same into a layout kept from before, whose storage it reuses.
    void layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options, TextLayout& result) const;

private:
    friend class BitmapFontParser;

    std::string m_name;
    float m_size = 0.0f;
    float m_lineHeight = 0.0f;
    float m_base = 0.0f;
    std::vector<std::string> m_pageFiles;
    std::unordered_map<int, BitmapChar> m_chars;
    std::unordered_map<std::uint64_t, float> m_kernings;
    // ASCII characters found without a hash lookup, and the ones that start a kerning pair: every
    // text laid out asks for each of its characters and each pair.
    static constexpr int ASCII = 128;
    std::array<const BitmapChar*, ASCII> m_ascii{};
    std::bitset<ASCII> m_kernsFrom;
    std::vector<std::weak_ptr<const BitmapFont>> m_sizes; // smallest first
    unsigned m_revision = 0;
};

} // namespace glimmet::engine
