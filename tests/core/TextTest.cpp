// Tests of the shared text tools: comma lists with blanks and empty entries, lower case beyond ASCII,
// UTF-8 characters counted with broken sequences byte by byte.
#include "core/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::core::Text;

TEST(TextTest, ListsDropBlanksAndEmptyEntries)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}}, {" , ,", {}}, {"glimmet", {"glimmet"}}, {" glimmet , glimmets ", {"glimmet", "glimmets"}},
        {"a,,b,", {"a", "b"}}, {"two words, x", {"two words", "x"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("'" + text + "'");
        EXPECT_EQ(Text::list(text), expected);
    }
}

TEST(TextTest, LowerCaseCoversTheLatinCapitalsAndLeavesOtherBytes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GLoW", "glow"}, {"patience-1", "patience-1"}, {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},
        // The multiplication sign and sharp s have no lower case; a lone lead byte at the end stays.
        {"\xC3\x97", "\xC3\x97"}, {"A\xC3", "a\xC3"}, {"\xC3\x9E", "\xC3\xBE"}, {"\xC3\x9F", "\xC3\x9F"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Text::toLower(text), expected);
    }
}

TEST(TextTest, CharactersOfUtf8CountBrokenSequencesByteByByte)
{
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> cases = {
        {"", {}}, {"tree", {1, 1, 1, 1}}, {"\xC3\x89t\xC3\xA9", {2, 1, 2}}, {"\xE2\x82\xAC\xF0\x9F\x98\x80", {3, 4}},
        // A lead byte cut short at the end, a lead without its continuation, a stray continuation
        // and a byte that leads nothing: each one byte.
        {"a\xC3", {1, 1}}, {"\xE2\x82x", {1, 1, 1}}, {"\x80" "a", {1, 1}}, {"\xF8\x80", {1, 1}},
    };
    for (const auto& [text, sizes] : cases) {
        SCOPED_TRACE(text);
        std::vector<std::size_t> split;
        for (std::size_t at = 0; at < text.size(); at += split.back())
            split.push_back(Text::characterSize(text, at));
        EXPECT_EQ(split, sizes);
        EXPECT_EQ(Text::characterCount(text), sizes.size());
    }
}
