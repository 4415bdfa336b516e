// An AngelCode BMFont (text or XML form) and the layout of texts in a box with it.
#include "engine/text/BitmapFont.hpp"

#include "engine/assets/UnknownFields.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

namespace glimmet::engine {

namespace {

using Attributes = std::map<std::string, std::string, std::less<>>;

// More pages than this is not a font but a damaged file; it also bounds the page table.
constexpr int kMaxPages = 256;
// The highest code point Unicode has.
constexpr int kMaxCodepoint = 0x10FFFF;

// Every field BMFont writes, by tag; "chars" and "kernings" only announce counts, "pages" (XML) holds the pages.
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> kKnownAttributes{
    {"info", {"face", "size", "bold", "italic", "charset", "unicode", "stretchH", "smooth", "aa", "padding", "spacing", "outline"}},
    {"common", {"lineHeight", "base", "scaleW", "scaleH", "pages", "packed", "alphaChnl", "redChnl", "greenChnl", "blueChnl"}},
    {"pages", {}},
    {"page", {"id", "file"}},
    {"chars", {"count"}},
    {"char", {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl", "letter"}},
    {"kernings", {"count"}},
    {"kerning", {"first", "second", "amount"}},
};

// Packs a pair into one map key, first in the upper half: 65 and 86 give 0x0000004100000056. The
// step through 32 unsigned bits keeps a negative second from spreading its sign over first.
std::uint64_t kerningKey(int first, int second)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
           static_cast<std::uint32_t>(second);
}

// Malformed bytes decode to nothing, so they end up as missing characters.
template <typename Append>
void decodeUtf8(std::string_view text, Append&& append)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence's length. Zero marks a byte that cannot
        // start one, such as a stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Also catches a sequence cut off by the end of the text, so the loop below cannot read
        // past it. Only one byte is skipped, so valid characters right after it are still found.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
        // 0xC3 0xA9 the lead leaves 3, and (3 << 6) | 0x29 is 233, the letter é.
        int cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Skips the lead alone and judges the following bytes afresh: 0xC3 0x41 still yields the
        // A.
        if (!valid) {
            ++i;
            continue;
        }
        append(cp);
        i += static_cast<std::size_t>(length);
    }
}

} // namespace

// Reads both forms of the file into one font. parseText and parseXml each reduce their input to a
// tag with an attribute map, pass it to apply, and end in finish, which checks what depends on the
// whole file. The font gathers state in m_font and is handed out by finish, so a parser serves one
// parse.
class BitmapFontParser {
public:
    BitmapFont::ParseResult parseText(std::string_view source)
    {
        int lineNumber = 0;
        std::size_t start = 0;
        // The <= lets an empty source through as one blank line; it then fails in finish for want
        // of a common line.
        while (start <= source.size()) {
            std::size_t end = source.find('\n', start);
            if (end == std::string_view::npos)
                end = source.size();
            ++lineNumber;
            std::string_view line = source.substr(start, end - start);
            start = end + 1;
            std::string tag;
            Attributes attributes;
            if (!splitLine(line, tag, attributes))
                return fail("line " + std::to_string(lineNumber) + ": unterminated quote");
            // A blank line has an empty tag and is skipped, though it still counts towards
            // lineNumber.
            if (!tag.empty() && !apply(tag, attributes))
                return fail("line " + std::to_string(lineNumber) + ": " + m_error);
            if (end == source.size())
                break;
        }
        return finish();
    }

    BitmapFont::ParseResult parseXml(std::string_view source)
    {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(source.data(), source.size());
        if (!parsed)
            return fail(std::string("not a readable XML font: ") + parsed.description());
        return parseXml(document);
    }

    BitmapFont::ParseResult parseXml(const pugi::xml_document& document)
    {
        const pugi::xml_node root = document.child("font");
        if (!root)
            return fail("XML font has no <font> element");
        // Brings an element into the same map that splitLine fills, so apply does not need to know
        // which form it reads.
        const auto applyNode = [this](const pugi::xml_node& node) {
            Attributes attributes;
            for (const pugi::xml_attribute& attribute : node.attributes())
                attributes[attribute.name()] = attribute.value();
            return apply(node.name(), attributes);
        };
        // The elements whose children carry data, with the child each one holds; other elements
        // are read for their attributes alone.
        const std::pair<const char*, const char*> lists[] = {{"pages", "page"}, {"chars", "char"}, {"kernings", "kerning"}};
        for (const pugi::xml_node& node : root.children()) {
            // Comments and stray text between elements are nodes too.
            if (node.type() != pugi::node_element)
                continue;
            if (!applyNode(node))
                return fail("<" + std::string(node.name()) + ">: " + m_error);
            const auto list = std::find_if(std::begin(lists), std::end(lists),
                                           [&](const auto& entry) { return std::strcmp(entry.first, node.name()) == 0; });
            if (list == std::end(lists))
                continue;
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() != pugi::node_element)
                    continue;
                // An unexpected child becomes a warning instead of an error, so an extended font
                // still loads.
                if (std::strcmp(child.name(), list->second) != 0) {
                    m_unknown.add("<" + std::string(child.name()) + "> in <" + list->first + ">");
                    continue;
                }
                if (!applyNode(child))
                    return fail(std::string("<") + list->second + ">: " + m_error);
            }
        }
        return finish();
    }

private:
    // The null font is what marks a result as failed.
    BitmapFont::ParseResult fail(std::string message) { return {nullptr, std::move(message), {}}; }

    // The page check waits until here because a char may stand before its page in the file.
    BitmapFont::ParseResult finish()
    {
        if (!m_sawCommon || m_font->m_lineHeight <= 0.0f)
            return fail("no common line with a positive lineHeight");
        // layout divides by m_size, so it must not stay zero when the file gives no size.
        if (m_font->m_size <= 0.0f)
            m_font->m_size = m_font->m_lineHeight;
        for (const auto& [id, ch] : m_font->m_chars) {
            // The page table can have gaps: ids 0 and 2 leave an empty entry 1, and a char on page
            // 1 is refused like one past the end.
            if (ch.page < 0 || ch.page >= static_cast<int>(m_font->m_pageFiles.size()) ||
                m_font->m_pageFiles[static_cast<std::size_t>(ch.page)].empty())
                return fail("char " + std::to_string(id) + " is on page " + std::to_string(ch.page) +
                            ", which the font does not list");
        }
        BitmapFont::ParseResult result{m_font, {}, {}};
        if (!m_unknown.empty())
            result.warnings.push_back(m_unknown.warning("font"));
        return result;
    }

    void noteUnknownAttributes(std::string_view tag, const Attributes& attributes)
    {
        const auto known = kKnownAttributes.find(tag);
        // For an unknown tag the tag alone is noted; listing its attributes as well would add
        // nothing.
        if (known == kKnownAttributes.end()) {
            m_unknown.add(std::string(tag));
            return;
        }
        for (const auto& [key, value] : attributes)
            if (!known->second.contains(key))
                m_unknown.add(std::string(tag) + "@" + key);
    }

    // "tag key=value key="quoted value" ..."; false on a quote that never closes.
    static bool splitLine(std::string_view line, std::string& tag, Attributes& attributes)
    {
        // The one cursor that the lambda and all the loops below move forward. A carriage return
        // counts as a blank, so files with Windows line ends parse the same.
        std::size_t i = 0;
        const auto skipBlank = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
        };
        skipBlank();
        const std::size_t tagStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        tag = std::string(line.substr(tagStart, i - tagStart));
        while (true) {
            skipBlank();
            if (i >= line.size())
                return true;
            const std::size_t keyStart = i;
            // A word with no "=" after it is kept as a key with an empty value.
            while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            std::string key(line.substr(keyStart, i - keyStart));
            std::string value;
            if (i < line.size() && line[i] == '=') {
                ++i;
                if (i < line.size() && line[i] == '"') {
                    // There are no escapes: the next quote closes the value, and blanks before it
                    // belong to the value.
                    const std::size_t close = line.find('"', i + 1);
                    if (close == std::string_view::npos)
                        return false;
                    value = std::string(line.substr(i + 1, close - i - 1));
                    i = close + 1;
                } else {
                    const std::size_t valueStart = i;
                    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                        ++i;
                    value = std::string(line.substr(valueStart, i - valueStart));
                }
            }
            // When a key is repeated on a line, the last value wins.
            attributes[std::move(key)] = std::move(value);
        }
    }

    // Absent keys read as zero; present ones must be whole numbers.
    bool number(const Attributes& attributes, std::string_view key, int& out)
    {
        out = 0;
        const auto found = attributes.find(key);
        if (found == attributes.end())
            return true;
        const std::string& text = found->second;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, out);
        // The whole text must be used up, so "12px" and "1.5" are refused, as are an empty value
        // and one too large for an int.
        if (error != std::errc() || end != last) {
            m_error = std::string(key) + " is not a whole number: \"" + text + "\"";
            return false;
        }
        return true;
    }

    // On false, m_error holds the reason and the caller puts the line or element in front of it. A
    // tag that matches no branch is noted as unknown or just ignored, and still returns true.
    bool apply(std::string_view tag, const Attributes& a)
    {
        noteUnknownAttributes(tag, a);
        BitmapFont& font = *m_font;
        if (tag == "info") {
            int size = 0;
            if (!number(a, "size", size))
                return false;
            // BMFont writes a negative size when it matched the cell height; the magnitude counts.
            font.m_size = static_cast<float>(std::abs(size));
            if (const auto face = a.find("face"); face != a.end())
                font.m_name = face->second;
        } else if (tag == "common") {
            int lineHeight = 0, base = 0;
            if (!number(a, "lineHeight", lineHeight) || !number(a, "base", base))
                return false;
            font.m_lineHeight = static_cast<float>(lineHeight);
            font.m_base = static_cast<float>(base);
            m_sawCommon = true;
        } else if (tag == "page") {
            int id = 0;
            if (!number(a, "id", id))
                return false;
            // Checked before the resize below, so a damaged id cannot ask for a huge table.
            if (id < 0 || id >= kMaxPages) {
                m_error = "page id " + std::to_string(id) + " is out of range";
                return false;
            }
            const auto file = a.find("file");
            if (file == a.end() || file->second.empty()) {
                m_error = "page " + std::to_string(id) + " names no file";
                return false;
            }
            // Pages may come in any order: id 2 into an empty table makes three entries, with 0
            // and 1 empty until their own lines come.
            if (font.m_pageFiles.size() <= static_cast<std::size_t>(id))
                font.m_pageFiles.resize(static_cast<std::size_t>(id) + 1);
            font.m_pageFiles[static_cast<std::size_t>(id)] = file->second;
        } else if (tag == "char") {
            int id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
            if (!number(a, "id", id) || !number(a, "x", x) || !number(a, "y", y) || !number(a, "width", width) ||
                !number(a, "height", height) || !number(a, "xoffset", xOffset) || !number(a, "yoffset", yOffset) ||
                !number(a, "xadvance", xAdvance) || !number(a, "page", page))
                return false;
            // Offsets and advance are left out of the check because they may rightly be negative;
            // the page is checked in finish.
            if (id < 0 || id > kMaxCodepoint || width < 0 || height < 0 || x < 0 || y < 0) {
                m_error = "char " + std::to_string(id) + " has an impossible id, position or size";
                return false;
            }
            BitmapChar ch;
            ch.id = id;
            ch.region = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height)};
            ch.xOffset = static_cast<float>(xOffset);
            ch.yOffset = static_cast<float>(yOffset);
            ch.xAdvance = static_cast<float>(xAdvance);
            ch.page = page;
            // m_ascii keeps a pointer to this element, so m_chars must be a container whose
            // elements stay put as it grows. A repeated id assigns over the same element, and the
            // pointer stays good.
            BitmapChar& stored = font.m_chars[id] = std::move(ch);
            if (id < BitmapFont::ASCII)
                font.m_ascii[static_cast<std::size_t>(id)] = &stored;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!number(a, "first", first) || !number(a, "second", second) || !number(a, "amount", amount))
                return false;
            font.m_kernings[kerningKey(first, second)] = static_cast<float>(amount);
            // Marks characters that start at least one pair, so kerning can skip the map lookup
            // for the rest.
            if (first >= 0 && first < BitmapFont::ASCII)
                font.m_kernsFrom.set(static_cast<std::size_t>(first));
        }
        // "chars" and "kernings" only announce counts, which we do not need to trust.
        return true;
    }

    std::shared_ptr<BitmapFont> m_font = std::make_shared<BitmapFont>();
    bool m_sawCommon = false;
    // Set by number and apply just before they return false, without the place in the file.
    std::string m_error;
    UnknownFields m_unknown;
};

BitmapFont::ParseResult BitmapFont::parse(const pugi::xml_document& document)
{
    return BitmapFontParser().parseXml(document);
}

// Looks at the names alone, without parsing the font. An empty document has a null root whose name
// is an empty string, so the answer is false.
bool BitmapFont::isFont(const pugi::xml_document& document)
{
    const pugi::xml_node root = document.document_element();
    return std::strcmp(root.name(), "font") == 0 && root.child("common");
}

BitmapFont::ParseResult BitmapFont::parse(std::string_view source)
{
    // The first character that is not blank decides the form: "<" means XML, and the rest, an
    // empty source included, goes to the text parser.
    const std::size_t first = source.find_first_not_of(" \t\r\n");
    BitmapFontParser parser;
    if (first != std::string_view::npos && source[first] == '<')
        return parser.parseXml(source);
    return parser.parseText(source);
}

// Each character carries its own cut-out of the page, which layout copies into the glyphs; a null
// texture clears them. A page the font does not list returns before anything changes.
void BitmapFont::setPageTexture(int page, const std::shared_ptr<Texture>& texture)
{
    if (page < 0 || page >= static_cast<int>(m_pageFiles.size()))
        return;
    ++m_revision;
    // Text drawn with the old page is drawn again, whose fields never hear of the new one.
    Renderer::redrawAll();
    for (auto& [id, ch] : m_chars) {
        if (ch.page == page)
            ch.texture = texture ? texture->subTexture(ch.region) : nullptr;
    }
}

// ASCII is answered from a table without a map lookup; null means the font has no such character.
const BitmapChar* BitmapFont::getChar(int id) const
{
    if (id >= 0 && id < ASCII)
        return m_ascii[static_cast<std::size_t>(id)];
    const auto found = m_chars.find(id);
    return found == m_chars.end() ? nullptr : &found->second;
}

// For an ASCII first the bit set answers the common case of no pair at all; any other first goes
// to the map.
float BitmapFont::kerning(int first, int second) const
{
    if (first >= 0 && first < ASCII && !m_kernsFrom.test(static_cast<std::size_t>(first)))
        return 0.0f;
    const auto found = m_kernings.find(kerningKey(first, second));
    return found == m_kernings.end() ? 0.0f : found->second;
}

// Null entries are dropped, and the ascending order is what sizeFor relies on. The pointers
// assigned to m_sizes are locked before use there, so the caller must keep the fonts alive.
void BitmapFont::setSizes(const std::vector<std::shared_ptr<BitmapFont>>& fonts)
{
    std::vector<std::shared_ptr<BitmapFont>> sorted;
    for (const auto& font : fonts)
        if (font)
            sorted.push_back(font);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->size() < b->size(); });
    m_sizes.assign(sorted.begin(), sorted.end());
    Renderer::redrawAll();
}

// Gives the smallest living font of at least pixels, or the largest one when none is big enough.
// With sizes 16, 32 and 64, asking for 20 gives 32 and asking for 100 gives 64. Null when no font
// is left.
std::shared_ptr<const BitmapFont> BitmapFont::sizeFor(float pixels) const
{
    std::shared_ptr<const BitmapFont> chosen;
    for (const auto& weak : m_sizes) {
        if (auto font = weak.lock()) {
            chosen = std::move(font);
            if (chosen->size() >= pixels)
                break;
        }
    }
    return chosen;
}

namespace {

// Position in font units with the character's offsets included, before scaling and alignment.
struct Placed {
    std::size_t index; // into the decoded text
    float x;
    float y;
    const BitmapChar* ch;
};

// Runs are joined into one sequence, so each code point has to carry the colour of its run.
struct Codepoint {
    int cp;
    std::uint32_t colour;
};

// The working of one layout. Boards lay their texts out again after every word, so the buffers
// live on between layouts instead of being allocated for each.
struct Arrangement {
    std::vector<Codepoint> text;
    std::vector<Placed> placed; // every line's glyphs, one line after the other
    std::vector<std::size_t> lineEnds; // into `placed`, one a line
    bool fits = true;
};

// Line feeds are not blanks here: arrange ends the line at them and does not place them.
bool isBlank(int cp)
{
    return cp == ' ' || cp == '\t';
}

} // namespace

TextLayout BitmapFont::layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options) const
{
    TextLayout result;
    layout(runs, options, result);
    return result;
}

void BitmapFont::layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options, TextLayout& result) const
{
    // One set of buffers per thread, so layouts on different threads do not disturb each other.
    // The contents are stale on entry and are cleared before use.
    thread_local Arrangement arrangement;
    std::vector<Codepoint>& text = arrangement.text;
    text.clear();
    for (const TextRun& run : runs) {
        const std::uint32_t colour = run.colour & 0xFFFFFF;
        decodeUtf8(run.text, [&](int cp) { text.push_back({cp, colour}); });
    }

    // Breaks the text into lines for one scale, leaving glyphs, line ends and fits in arrangement.
    // It works in font units by dividing the box instead of multiplying each glyph: a width of 200
    // at scale 0.5 is a container of 400.
    const auto arrange = [&](float scale) {
        std::vector<Placed>& placed = arrangement.placed;
        std::vector<std::size_t>& lineEnds = arrangement.lineEnds;
        placed.clear();
        lineEnds.clear();
        arrangement.fits = true;
        const float containerWidth = options.width / scale;
        const float containerHeight = options.height / scale;
        // Not even one line fits, so nothing is placed, and that counts as fitting only when there
        // is no text.
        if (m_lineHeight > containerHeight) {
            arrangement.fits = text.empty();
            return;
        }
        std::size_t lineStart = 0; // into `placed`
        float penX = 0.0f, penY = 0.0f;
        int lastSpace = -1; // index into the line
        int lastId = -1;
        // False when the next line would fall below the box.
        const auto nextLine = [&] {
            // The line is recorded before the room is checked, so a finished line is still drawn
            // when no other fits below it.
            lineEnds.push_back(placed.size());
            lineStart = placed.size();
            penX = 0.0f;
            lastSpace = -1;
            lastId = -1;
            // The new line needs room for its full height. With line height 30 in a box of 70, the
            // second line passes (0 + 60) and the third does not (30 + 60).
            if (penY + 2.0f * m_lineHeight > containerHeight)
                return false;
            penY += m_lineHeight;
            return true;
        };
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int cp = text[i].cp;
            if (cp == '\n') {
                if (!nextLine()) {
                    // A line feed at the very end needs no further line, so the text still fits.
                    arrangement.fits = i + 1 == text.size();
                    return;
                }
                continue;
            }
            const BitmapChar* ch = getChar(cp);
            // A missing character takes no room and leaves lastId alone, so its neighbours are
            // kerned as if they were adjacent.
            if (!ch)
                continue;
            if (isBlank(cp))
                lastSpace = static_cast<int>(placed.size() - lineStart);
            float x = penX;
            if (options.kerning && lastId >= 0)
                x += kerning(lastId, cp);
            const Placed glyph{i, x + ch->xOffset, penY + ch->yOffset, ch};
            // Blanks may hang over the right edge, since they draw nothing and do not count in the
            // aligned width.
            const bool overflows = !isBlank(cp) && glyph.x + ch->region.width > containerWidth;
            if (overflows && options.autoScale && lastSpace < 0) {
                // Shrinking is the way out; a split word would fit at any size.
                arrangement.fits = false;
                return;
            }
            // A glyph wider than the box is placed anyway when its line is empty; wrapping it
            // would repeat without end.
            if (overflows && placed.size() > lineStart) {
                // Every wrap restarts past the previous line's start, so the walk always ends.
                std::size_t restart = i;
                if (lastSpace >= 0) {
                    const std::size_t space = lineStart + static_cast<std::size_t>(lastSpace);
                    // In "ab cd" with d overflowing, the blank has index 2, so the walk restarts
                    // at 3, the c. The resize drops the blank and the c already placed, and both c
                    // and d go on the next line.
                    restart = placed[space].index + 1;
                    placed.resize(space);
                }
                if (!nextLine()) {
                    arrangement.fits = false;
                    return;
                }
                // The loop's ++i follows, so the next pass starts at restart. It is at least 1,
                // because a glyph was placed before it, and cannot wrap below zero.
                i = restart - 1;
                continue;
            }
            placed.push_back(glyph);
            // Advances from x, without the glyph's xOffset, which shifts the drawing but not the
            // pen.
            penX = x + ch->xAdvance;
            lastId = cp;
        }
        // Closes the last line if it holds anything, so a line feed at the end does not add an
        // empty line.
        if (placed.size() > lineStart)
            lineEnds.push_back(placed.size());
    };

    // A size of zero or less asks for the font's own size.
    float size = options.size > 0.0f ? options.size : m_size;
    arrange(size / m_size);
    if (options.autoScale) {
        // No size above this lets even one line fit, so skip those steps but keep their rhythm.
        const float largestFit = options.height * m_size / m_lineHeight;
        while (!arrangement.fits && size > 3.0f) {
            // At least one step down, in whole steps. From 40 with largestFit 24.5 the difference
            // of 15.5 rounds up to 16, so 24 is tried next, and then 23, 22 and so on.
            size -= std::max(1.0f, std::ceil(size - largestFit));
            // 3 is the floor: the arrangement made there is used even when it does not fit.
            size = std::max(size, 3.0f);
            arrange(size / m_size);
        }
    }

    // The same scale as the last arrange, so the container below matches the positions in placed.
    const float scale = size / m_size;
    const float containerWidth = options.width / scale;
    const float containerHeight = options.height / scale;
    // The caller's result is reused, so everything from its previous layout is reset here.
    result.glyphs.clear();
    result.bounds = {};
    result.size = size;
    result.numLines = static_cast<int>(arrangement.lineEnds.size());
    const float textHeight = static_cast<float>(arrangement.lineEnds.size()) * m_lineHeight;
    // With a container of 100 and two lines of 30, centring starts at 20 and bottom alignment at
    // 40.
    const float offsetY = options.vAlign == VAlign::Top      ? 0.0f
                          : options.vAlign == VAlign::Center ? (containerHeight - textHeight) / 2.0f
                                                             : containerHeight - textHeight;
    bool first = true;
    std::size_t lineBegin = 0;
    // Each entry is one past the line's last glyph, and so also the start of the next line.
    for (const std::size_t lineEnd : arrangement.lineEnds) {
        const auto begin = arrangement.placed.begin() + static_cast<std::ptrdiff_t>(lineBegin);
        const auto end = arrangement.placed.begin() + static_cast<std::ptrdiff_t>(lineEnd);
        lineBegin = lineEnd;
        // Trailing blanks are not part of the line's width, or centred lines would lean left.
        float lineWidth = 0.0f;
        for (auto it = end; it != begin;) {
            --it;
            if (!isBlank(text[it->index].cp)) {
                // Taking the xOffset off gives back the pen position, so the width ends at the
                // advance of the last character that is not blank.
                lineWidth = it->x - it->ch->xOffset + it->ch->xAdvance;
                break;
            }
        }
        const float offsetX = options.hAlign == HAlign::Left     ? 0.0f
                              : options.hAlign == HAlign::Center ? (containerWidth - lineWidth) / 2.0f
                                                                 : containerWidth - lineWidth;
        for (auto it = begin; it != end; ++it) {
            const Placed& placed = *it;
            // Spaces and other characters without a picture took part in the layout but need no
            // glyph.
            if (placed.ch->region.isEmpty())
                continue;
            Glyph& glyph = result.glyphs.emplace_back();
            glyph.charId = placed.ch->id;
            // Alignment is added in font units, and the scale then brings the sum back to the
            // units of the box.
            glyph.rect = {(placed.x + offsetX) * scale, (placed.y + offsetY) * scale, placed.ch->region.width * scale,
                          placed.ch->region.height * scale};
            glyph.colour = text[placed.index].colour;
            glyph.texture = placed.ch->texture;
            // The first glyph sets the bounds outright, so the empty rectangle from the reset does
            // not enter the union.
            result.bounds = first ? glyph.rect : result.bounds.united(glyph.rect);
            first = false;
        }
    }
}

} // namespace glimmet::engine
