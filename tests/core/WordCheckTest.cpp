// Tests of the acceptance of words: lengths, spelling, extra words, keywords and repeats.
#include "core/WordCheck.hpp"
#include "core/support/SessionFixture.hpp"

#include <gtest/gtest.h>

using glimmet::core::SpellChecker;
using glimmet::core::WordCheck;
using glimmet::core::WordRules;
using nlohmann::json;

namespace {

// Checks the verdict on a word, which is made in a fixed order: length, then spelling, then
// repeats. Being a keyword or on the list of extra words replaces the spelling step only. The
// error names the first step that failed and is empty for an accepted word.
glimmet::core::testing::WordList knownWords()
{
    return glimmet::core::testing::WordList({"cat", "cats", "dog"});
}

const json WORD_RECORD = {{"minWordLength", 3}, {"maxWordLength", 4}, {"wordRepeat", false}};
// Built from the record above, which must stay first: globals in one file are initialised in the
// order they are written.
const WordRules WORD_RULES = WordRules::read(WORD_RECORD);

} // namespace

TEST(WordCheckTest, LengthIsCheckedFirstAndItsBoundsCount)
{
    const auto dictionary = knownWords();
    struct Case {
        const char* word;
        int tiles;
        const char* error;
    };
    // Both bounds are inclusive, so 3 and 4 tiles pass while 2 and 5 do not.
    const Case cases[] = {
        {"ca", 2, "short"},
        {"cat", 3, ""},
        {"cats", 4, ""},
        {"catsx", 5, "long"},
        // A keyword or extra word still has to fit the lengths.
        {"zz", 2, "short"},
        {"zzzzz", 5, "long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The word is passed both as a keyword and as an extra word, so spelling cannot refuse it
        // and an error can come from its length alone.
        const auto verdict = WordCheck::check(c.word, c.tiles, WORD_RULES, true, {c.word}, dictionary, {});
        EXPECT_EQ(verdict.error, c.error);
        EXPECT_EQ(verdict.result, std::string(c.error).empty());
    }
}

TEST(WordCheckTest, KeywordsAndExtraWordsSkipSpellingButNotRepeats)
{
    const auto dictionary = knownWords();
    const std::vector<std::string> extra {"zap"};
    // The same word is misspelt without the extra list and accepted with it; "zip" gets through by
    // the keyword flag alone.
    EXPECT_EQ(WordCheck::check("zap", 3, WORD_RULES, false, {}, dictionary, {}).error, "spelling");
    EXPECT_TRUE(WordCheck::check("zap", 3, WORD_RULES, false, extra, dictionary, {}).result);
    EXPECT_TRUE(WordCheck::check("zip", 3, WORD_RULES, true, {}, dictionary, {}).result);
    EXPECT_EQ(WordCheck::check("zap", 3, WORD_RULES, false, extra, dictionary, {"zap"}).error, "repeat");
    EXPECT_EQ(WordCheck::check("zip", 3, WORD_RULES, true, {}, dictionary, {"zip"}).error, "repeat");
}

TEST(WordCheckTest, WithoutADictionaryOnlyWordsItWouldJudgeAreRefusedAndNotAsMisspelt)
{
    // Its check refuses everything, so only ready tells a missing dictionary from a misspelt word.
    class Unloaded : public SpellChecker {
    public:
        bool check(const std::string&) const override { return false; }
        bool ready() const override { return false; }
    };
    const Unloaded none;
    const std::vector<std::string> extra {"zap"};
    EXPECT_EQ(WordCheck::check("cat", 3, WORD_RULES, false, {}, none, {}).error, "dictionary");
    // Length is judged before the dictionary is needed, so a short word still gets its own error.
    EXPECT_EQ(WordCheck::check("ca", 2, WORD_RULES, false, {}, none, {}).error, "short");
    EXPECT_TRUE(WordCheck::check("zap", 3, WORD_RULES, false, extra, none, {}).result);
    EXPECT_TRUE(WordCheck::check("zip", 3, WORD_RULES, true, {}, none, {}).result);
}

TEST(WordCheckTest, RepeatsOnlyWhenTheRuleIsOffAndAMisspeltWordIsNeverARepeat)
{
    const auto dictionary = knownWords();
    EXPECT_EQ(WordCheck::check("dog", 3, WORD_RULES, false, {}, dictionary, {"cat", "dog"}).error, "repeat");
    json repeats = WORD_RECORD;
    // The number 1 switches the rule on just as true would.
    repeats["wordRepeat"] = 1;
    EXPECT_TRUE(WordCheck::check("dog", 3, WordRules::read(repeats), false, {}, dictionary, {"dog"}).result);
    // The caller passes only accepted words, but a misspelt word must not turn into a free "repeat"
    // even when the same text sits in that list.
    EXPECT_EQ(WordCheck::check("tca", 3, WORD_RULES, false, {}, dictionary, {"tca"}).error, "spelling");
}
