// Tests of the word data string: the example, round trips and every kind of broken text.
#include "core/WordData.hpp"

#include <gtest/gtest.h>

using glimmet::core::WordData;
using glimmet::core::WordEntry;

namespace {

// Checks the text form of played words in both directions. Writing leaves out entries that could
// not be read back, while parsing is strict: one broken entry gives an error and no words at all.
// The example list serves as the expected result in both directions.
const std::vector<WordEntry> EXAMPLE {
    {5230, "cat", true, {{3, 4}, {4, 4}, {5, 4}}},
    {9010, "tca", false, {{6, 2}, {6, 3}, {6, 4}}},
};

} // namespace

TEST(WordDataTest, WritesAndReadsTheExample)
{
    // An entry holds a number, the word, 1 or 0 for the flag, then column and row for each letter:
    // "cat" has the three pairs 3:4, 4:4 and 5:4.
    const std::string text = "5230:cat:1:3:4:4:4:5:4,9010:tca:0:6:2:6:3:6:4";
    EXPECT_EQ(WordData::write(EXAMPLE), text);
    const auto parsed = WordData::parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.words, EXAMPLE);
}

TEST(WordDataTest, NoWordsIsTheEmptyText)
{
    EXPECT_EQ(WordData::write({}), "");
    const auto parsed = WordData::parse("");
    EXPECT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.words.empty());
}

TEST(WordDataTest, BrokenTextsGiveAnErrorAndNoWords)
{
    // The number of pairs must match the letters, so "cat" fails with five coordinates and with
    // eight. The last text starts with a good entry, which must not be returned either.
    const char* texts[] = {
        ",",
        "5230:cat:1:3:4:4:4:5:4,",
        ",5230:cat:1:3:4:4:4:5:4",
        "5230:cat",
        "5230:cat:1",
        "5230:cat:1:3:4:4:4:5",
        "5230:cat:1:3:4:4:4:5:4:6:4",
        "5230::1",
        "5230:Cat:1:3:4:4:4:5:4",
        "5230:c-t:1:3:4:4:4:5:4",
        "5230:cat:2:3:4:4:4:5:4",
        "5230:cat:true:3:4:4:4:5:4",
        "-5:cat:1:3:4:4:4:5:4",
        "+5:cat:1:3:4:4:4:5:4",
        "5.2:cat:1:3:4:4:4:5:4",
        ":cat:1:3:4:4:4:5:4",
        "99999999999999999999:cat:1:3:4:4:4:5:4",
        "5230:cat:1:3:-4:4:4:5:4",
        "5230:cat:1:3:4:4::5:4",
        "5230:cat:1:3:4:4:4:5:x",
        "5230:cat:1:3:4:4:4:5:99999999999",
        "5230:cat:1:3:4:4:4:5:4,9010:tca:0:6:2:6:3:6",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto parsed = WordData::parse(text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.words.empty());
    }
}

TEST(WordDataTest, ReadsOnlyTheGivenBytes)
{
    const std::string buffer = "5230:cat:1:3:4:4:4:5:4";
    // The view drops the final ":4" but the buffer still holds it, so a parser running past the
    // end of the view would find a complete entry and wrongly succeed.
    EXPECT_FALSE(WordData::parse(std::string_view(buffer).substr(0, buffer.size() - 2)).ok());
}

TEST(WordDataTest, EntriesThatWouldNotReadBackAreLeftOut)
{
    std::vector<WordEntry> words = EXAMPLE;
    // The bad entries go between the two good ones, which shows that leaving them out neither
    // breaks the separators nor loses a neighbour. They have a colon in the word, too few cells, a
    // negative number, a negative row and no letters.
    words.insert(words.begin() + 1, {
        {100, "a:b", true, {{0, 0}, {0, 1}, {0, 2}}},
        {100, "dog", true, {{0, 0}}},
        {-1, "dog", true, {{0, 0}, {0, 1}, {0, 2}}},
        {100, "dog", true, {{0, 0}, {0, -1}, {0, 2}}},
        {100, "", true, {}},
    });
    const auto parsed = WordData::parse(WordData::write(words));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.words, EXAMPLE);
}
