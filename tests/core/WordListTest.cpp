// Tests of the word list's DAWG: what it holds, merged branches that still spell only their own
// words, the file round trip, and broken files.
#include "core/WordList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using glimmet::core::WordList;

TEST(WordListTest, HoldsItsWordsAndNothingElse)
{
    const auto list = WordList::build({"cat", "cats", "scat", "dog", "dogs", "do", "Dog", "café", "x-ray", ""});
    const struct {
        const char* word;
        bool held;
    } cases[] = {{"cat", true}, {"cats", true}, {"scat", true}, {"do", true}, {"dogs", true},
                 // prefixes, extensions and merged suffixes that are no words of their own
                 {"ca", false}, {"catss", false}, {"scats", false}, {"d", false}, {"sdog", false}, {"", false},
                 // only a-z words are taken: a tile cannot show anything else
                 {"Dog", false}, {"café", false}, {"x-ray", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(list.contains(c.word), c.held);
    }
    EXPECT_EQ(list.words(), (std::vector<std::string> {"cat", "cats", "do", "dog", "dogs", "scat"}));
}

TEST(WordListTest, MergedBranchesKeepEveryWordExactly)
{
    // Many shared prefixes and endings: a wrong merge adds or loses words somewhere in here.
    std::mt19937 random(7);
    const std::string stems[] = {"walk", "talk", "stalk", "balk", "chalk", "wal", "ta"};
    const std::string endings[] = {"", "s", "ed", "ing", "er", "ers", "ings"};
    std::vector<std::string> words;
    for (const auto& stem : stems)
        for (const auto& ending : endings)
            if (random() % 3 != 0)
                words.push_back(stem + ending);
    const auto list = WordList::build(words);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(list.words(), words);
    const auto parsed = WordList::parse(list.write());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.list.words(), words);
    // Shared endings are stored once: far fewer edges than letters.
    std::size_t letters = 0;
    for (const auto& word : words)
        letters += word.size();
    EXPECT_LT(list.bytes() / 4, letters / 2);
}

TEST(WordListTest, EmptyListWritesAndReadsBack)
{
    const auto parsed = WordList::parse(WordList::build({}).write());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.list.empty());
    EXPECT_FALSE(parsed.list.contains("a"));
}

TEST(WordListTest, BrokenFilesGiveAnErrorAndNoList)
{
    const std::string good = WordList::build({"ab", "b"}).write();
    // Edges: root "a" -> node 2, root "b" (a word, last); node 2: "b" (a word, last).
    const auto edge = [](unsigned letter, bool word, bool last, unsigned target) {
        const unsigned value = letter | (word ? 1u << 5 : 0) | (last ? 1u << 6 : 0) | (target << 7);
        return std::string {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                            static_cast<char>((value >> 16) & 0xff), static_cast<char>(value >> 24)};
    };
    const std::string header = std::string("GWL1") + std::string("\x02\0\0\0", 4);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"other magic", "GWL2" + good.substr(4)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"longer than promised", good + edge(0, true, true, 0)},
        {"letter past z", header + edge(26, true, false, 0) + edge(1, true, true, 0)},
        {"target past the end", header + edge(0, false, false, 2) + edge(1, true, true, 0)},
        {"target back to itself", header + edge(0, false, false, 1) + edge(1, true, true, 1)},
        {"last node never ends", header + edge(0, true, true, 0) + edge(1, true, false, 0)},
    };
    ASSERT_TRUE(WordList::parse(good).ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = WordList::parse(c.bytes);
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.list.empty());
    }
}
