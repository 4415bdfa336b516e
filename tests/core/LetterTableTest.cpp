// Tests of the glyph table and letter points.
#include "core/LetterTable.hpp"

#include <gtest/gtest.h>

using glimmet::core::LetterTable;

// Digits follow the keyboard order, so 1 comes first at 26 and 0 last at 35. Named glyphs ignore
// case but must match in full: star and lockx both give -1.
TEST(LetterTableTest, NumberFromCharacter)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"E", 4}, {"e", 4}, {"a", 0}, {"z", 25}, {"1", 26}, {"0", 35}, {"+", 36}, {"=", 40},
        {"LOCK", 41}, {"star3", 45}, {"%", 50}, {"backspace", 52}, {"#", -1}, {"", -1}, {"ab", -1}, {"star", -1}, {"lockx", -1},
    };
    for (const auto& [text, glyph] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LetterTable::numberFromCharacter(text), glyph);
    }
}

TEST(LetterTableTest, NamesRoundTripAndOutOfRangeHasNone)
{
    EXPECT_EQ(LetterTable::name(44), "star2");
    // Each name must lead back to its own number, so two glyphs sharing a name would fail here.
    for (int glyph = 0; glyph < LetterTable::NAMED_GLYPHS; ++glyph)
        EXPECT_EQ(LetterTable::numberFromCharacter(LetterTable::name(glyph)), glyph);
    EXPECT_EQ(LetterTable::name(-1), "");
    EXPECT_EQ(LetterTable::name(53), "");
}

// Points belong to a single letter. A text of two letters such as qu gets 0, not the sum or the
// value of q.
TEST(LetterTableTest, PointsAreCaseInsensitiveAndZeroForNonLetters)
{
    EXPECT_EQ(LetterTable::points("Q"), 10);
    EXPECT_EQ(LetterTable::points("q"), 10);
    EXPECT_EQ(LetterTable::points("a"), 1);
    EXPECT_EQ(LetterTable::points("Z"), 6);
    EXPECT_EQ(LetterTable::points("j"), 6);
    EXPECT_EQ(LetterTable::points("1"), 0);
    EXPECT_EQ(LetterTable::points(""), 0);
    EXPECT_EQ(LetterTable::points("qu"), 0);
}
