// The baked word lists of every shipped language: inflected forms in the list and accepted by the
// game's spell check, non-words in neither, and the list's words accepted throughout.
#include "core/WordList.hpp"
#include "spelling/HunspellChecker.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using glimmet::core::WordList;
using glimmet::spelling::HunspellChecker;

TEST(BakedWordListsTest, InflectedFormsAreInAndNonWordsAreNot)
{
    const struct {
        const char* language;
        std::vector<const char*> forms;
        std::vector<const char*> nonWords;
    } cases[] = {
        {"en_US", {"walked", "cities", "running", "happier"}, {"walkeded", "citys", "colours", "london"}},
        {"en_GB", {"colours", "organised", "travelling", "cities"}, {"colourz", "walkeded", "london"}},
        {"fr_FR", {"mangeons", "chevaux", "finissaient", "parlerai"}, {"mangeonsx", "chevals", "london"}},
        {"de_DE", {"gingen", "kleinen", "spielte", "schneller"}, {"gingenn", "haus", "walked"}},
        {"es_ES", {"comemos", "hablaban", "ciudades", "vivieron"}, {"hablabann", "madrid", "walked"}},
    };
    const std::string folder = std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const auto files = HunspellChecker::files(c.language);
        std::string error;
        const auto checker = HunspellChecker::load(folder + files.affix, folder + files.words, error);
        ASSERT_TRUE(checker) << error;
        std::ifstream file(folder + files.wordList, std::ios::binary);
        const auto parsed = WordList::parse(std::string(std::istreambuf_iterator<char>(file), {}));
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        for (const char* form : c.forms) {
            EXPECT_TRUE(parsed.list.contains(form)) << form;
            EXPECT_TRUE(checker->check(form)) << form;
        }
        for (const char* word : c.nonWords) {
            EXPECT_FALSE(parsed.list.contains(word)) << word;
            EXPECT_FALSE(checker->check(word)) << word;
        }
        // A sample across the whole alphabet: every word of the list is one a player could play.
        const auto words = parsed.list.words();
        EXPECT_GT(words.size(), 50000u);
        for (std::size_t i = 0; i < words.size(); i += 101)
            EXPECT_TRUE(checker->check(words[i])) << words[i];
    }
}
