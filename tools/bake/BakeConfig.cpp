// Reads and checks the icons and languages sections of config.xml.
#include "BakeConfig.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace glimmet::bake {

namespace {

// Frame names carry the number padded to four digits.
constexpr int kLargestGlyph = 9999;

// Accepts the text only if the number uses all of it: "12px" leaves end before last, and a leading
// space fails at once. A minus sign passes, so callers must check the range themselves.
bool parseWhole(const std::string& text, int base, long& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, code] = std::from_chars(first, last, value, base);
    return code == std::errc{} && end == last && !text.empty();
}

// "fr", "fr_FR" or "ast_ES": two or three lower-case letters, optionally "_" and two capitals.
bool isLocaleCode(const std::string& id) {
    const size_t split = id.find('_');
    // Without an underscore split is npos, and substr then takes the whole id.
    const std::string language = id.substr(0, split);
    if (language.size() < 2 || language.size() > 3) return false;
    for (char c : language) {
        if (c < 'a' || c > 'z') return false;
    }
    if (split == std::string::npos) return true;
    const std::string country = id.substr(split + 1);
    // The country is everything after the first underscore, so both "fr_" (length 0) and "pt_BR_x"
    // (length 4) are refused by the size test, which also guards the indexing after it.
    return country.size() == 2 && country[0] >= 'A' && country[0] <= 'Z' && country[1] >= 'A' && country[1] <= 'Z';
}

}  // namespace

// parseBakeConfig uses these pairs to let a configuration repeat what the baker draws anyway.
std::optional<char32_t> fixedLetterIcon(int number) {
    if (number == 87) return U'\uf091';
    if (number == 96) return U'\uf25a';
    return std::nullopt;
}

// The colour mark range excludes its end: 111 + 7 = 118 is the first number after it that an icon
// may take.
bool isFixedLetterFrame(int number) {
    return (number >= 0 && number <= 52) || number == 64 || number == 65 || number == 87 || number == 120 || (number >= 92 && number <= 97) ||
           (number >= kFirstColourMark && number < kFirstColourMark + kColourMarkCount);
}

// Stops at the first bad entry and returns nothing, so a caller never sees a half-read
// configuration. The icons section may be missing, since the loop then has no items, but at least
// one language is required.
std::optional<BakeConfig> parseBakeConfig(const std::string& xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("config.xml is not well-formed XML (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("xml");
    if (!root) {
        error = "config.xml has no <xml> root element";
        return std::nullopt;
    }

    BakeConfig config;
    // Maps a glyph number to its index in config.icons; an index stays right when the vector
    // grows, where a pointer would not.
    std::map<int, size_t> iconByValue;
    for (const pugi::xml_node item : root.child("icons").children("item")) {
        const std::string id = item.attribute("id").as_string();
        const std::string where = "config.xml icon \"" + id + "\"";
        long value = 0;
        long codePoint = 0;
        // A missing attribute reads as an empty string, which parseWhole refuses. The upper limit
        // also makes the later casts to int lossless.
        if (!parseWhole(item.attribute("value").as_string(), 10, value) || value < 0 || value > kLargestGlyph) {
            error = where + ": value must be a glyph number from 0 to " + std::to_string(kLargestGlyph);
            return std::nullopt;
        }
        std::string fa = item.attribute("fa").as_string();
        // from_chars takes no 0x prefix even in base 16, so it is cut off first: "0xf04b" and
        // "f04b" both give the same code point.
        if (fa.rfind("0x", 0) == 0 || fa.rfind("0X", 0) == 0) fa.erase(0, 2);
        // 0x10FFFF is the last Unicode code point, and zero is refused as no character.
        if (!parseWhole(fa, 16, codePoint) || codePoint <= 0 || codePoint > 0x10FFFF) {
            error = where + ": fa must be a Fork Awesome code point in hexadecimal, such as fa=\"f04b\"";
            return std::nullopt;
        }
        const auto fixedIcon = fixedLetterIcon(static_cast<int>(value));
        // This must come before the isFixedLetterFrame test, which would refuse the number. Glyph
        // 87 with f091 is skipped here and not added to the icons, as the baker draws it; 87 with
        // any other picture falls through to the error.
        if (fixedIcon && *fixedIcon == static_cast<char32_t>(codePoint)) continue;
        if (isFixedLetterFrame(static_cast<int>(value))) {
            error = where + ": glyph " + std::to_string(value) +
                    " is drawn by the baker (letters 0-52, multiplier 64-65, win 87 as the trophy f091, "
                    "highlight and pointer 92-97, 96 as f25a, colour marks 111-117); give the icon another number";
            return std::nullopt;
        }
        const int number = static_cast<int>(value);
        const auto known = iconByValue.find(number);
        if (known != iconByValue.end()) {
            // Two names may share a picture (cup and win are both the trophy), never a number with two pictures.
            if (config.icons[known->second].codePoint != static_cast<char32_t>(codePoint)) {
                error = where + ": glyph " + std::to_string(number) + " is already the icon \"" +
                        config.icons[known->second].id + "\" with another picture; give one of them another number";
                return std::nullopt;
            }
            // The second name is not stored, so config.icons has one entry per number, under the
            // id that came first.
            continue;
        }
        iconByValue[number] = config.icons.size();
        config.icons.push_back({id, number, static_cast<char32_t>(codePoint)});
    }

    // Language ids become folder and file names; allow only locale codes so that no entry can
    // point the copy outside the dictionaries folder.
    for (const pugi::xml_node item : root.child("languages").children("item")) {
        const std::string id = item.attribute("id").as_string();
        if (!isLocaleCode(id)) {
            error = "config.xml language id \"" + id + "\" is not a locale code such as en_US";
            return std::nullopt;
        }
        // A repeated language is dropped silently and the order of first mention is kept.
        if (std::find(config.languages.begin(), config.languages.end(), id) == config.languages.end()) {
            config.languages.push_back(id);
        }
    }
    if (config.languages.empty()) {
        error = "config.xml lists no languages: add <languages><item id=\"en_US\">English</item></languages>";
        return std::nullopt;
    }
    return config;
}

std::optional<BakeConfig> readBakeConfig(const std::filesystem::path& file, std::string& error) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string() + " (pass the game's assets/config.xml with --config)";
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    auto config = parseBakeConfig(content.str(), error);
    // The parser knows only the text, so the path is put in front of its message here.
    if (!config) error = file.string() + ": " + error;
    return config;
}

}  // namespace glimmet::bake
