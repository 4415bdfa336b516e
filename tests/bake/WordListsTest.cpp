// Word list baking: unmunch's expansion of a small dictionary, and the filter that keeps only
// a-z forms the checker takes.
#include "WordLists.hpp"

#include "BakeFixture.hpp"
#include "spelling/HunspellChecker.hpp"

#include <fstream>
#include <set>

using namespace glimmet::bake;

namespace {

class Accepts : public glimmet::core::SpellChecker {
public:
    explicit Accepts(std::set<std::string> words) : m_words(std::move(words)) {}
    bool check(const std::string& word) const override { return m_words.count(word) > 0; }

private:
    std::set<std::string> m_words;
};

}  // namespace

class WordListsTest : public BakeFolder {};

TEST_F(WordListsTest, KeepsLowerCasedLetterFormsThatTheCheckerTakes) {
    const std::string forms = "Cats\ncat/S\n dog \ncafé\nx-ray\nzzz\n\nl'eau\ndog\n";
    const auto list = makeWordList(forms, Accepts({"cat", "cats", "dog", "café", "x-ray", "l'eau"}));
    EXPECT_EQ(list.words(), (std::vector<std::string>{"cat", "cats", "dog"}));
}

TEST_F(WordListsTest, ExpandsAffixesThroughUnmunchAndTheCheckerHasTheLastWord) {
    // "cat" takes the plural and "ox" the forbidden one that the checker refuses through FORBIDDENWORD.
    const auto affix = folder() / "xx.aff";
    const auto words = folder() / "xx.dic";
    std::ofstream(affix) << "SET UTF-8\nFORBIDDENWORD !\nSFX S Y 1\nSFX S 0 s .\n";
    std::ofstream(words) << "4\ncat/S\nox/S\noxs/!\nLondon\n";
    std::string forms;
    std::string error;
    ASSERT_TRUE(expandForms(words, affix, forms, error)) << error;
    EXPECT_NE(forms.find("cats"), std::string::npos) << forms;
    glimmet::spelling::HunspellChecker checker(affix.string(), words.string());
    EXPECT_EQ(makeWordList(forms, checker).words(), (std::vector<std::string>{"cat", "cats", "ox"}));

    EXPECT_FALSE(expandForms(folder() / "none.dic", affix, forms, error));
    EXPECT_NE(error.find("unmunch failed"), std::string::npos) << error;
}
