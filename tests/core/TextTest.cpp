// Tests of the shared text tools: comma lists with blanks and empty entries, lower case beyond ASCII.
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
