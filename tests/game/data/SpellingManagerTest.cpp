// Spelling manager: background loads, superseded loads, missing files and the language it picks.
#include "game/data/SpellingManager.hpp"

#include "core/WordList.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Assets.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/TempFolder.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

// "cat" takes the plural suffix, "dog" does not.
const char* const TINY_AFF = "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n";
// The first line is Hunspell's entry count. The /S flag on "cat" lets the rule in TINY_AFF strip
// nothing and append "s", so "cats" is accepted, while "dogs" is not because "dog" carries no
// flag.
const char* const TINY_DIC = "2\ncat/S\ndog\n";

// Gives each test two small languages with identical files, a fresh profile store and its own
// manager. Loads finish on the main TaskQueue, so a test sees the in-between state until it calls
// waitIdle() and the result after it.
class SpellingManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* language : { "xx_A", "xx_B" }) {
            const std::string id = language;
            // The id appears three times in a dictionary's path, as in
            // dictionaries/xx_A/xx_A_aff.aff. Tests that replace or add a file have to follow the
            // same layout.
            m_assets.write("dictionaries/" + id + "/" + id + "_aff.aff", TINY_AFF);
            m_assets.write("dictionaries/" + id + "/" + id + "_dic.dic", TINY_DIC);
        }
        Assets::setFilePath("local", m_assets.path().string() + "/");
        // The order matters: the first entry is the language expected when neither the caller nor
        // the profile names a usable one.
        services().languages = { { "xx_A", "A" }, { "xx_B", "B" } };
        services().sections.gameModes.reset();
        // A new manager over in-memory storage means that no profile, and so no saved language,
        // carries over from the test before.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
    }

    void TearDown() override
    {
        // Some tests end with loads still queued. Draining here lets them finish before the
        // members are destroyed, while the asset folder still exists, and keeps them out of the
        // next test.
        engine::TaskQueue::main().waitIdle();
    }

    test::TempFolder m_assets;
    // Declared after the folder, so it is destroyed first and the files outlive the manager that
    // reads them.
    SpellingManager m_spelling;
};

TEST_F(SpellingManagerTest, ChecksWordsOnlyOnceLoaded)
{
    int completions = 0;
    m_spelling.loadDictionary("xx_A", [&] { ++completions; });
    // The queue has not been pumped yet, so nothing is installed and even a correct word is
    // refused.
    EXPECT_FALSE(m_spelling.checkWord("cat"));
    // The language id, unlike the dictionary, changes as soon as the load is requested.
    EXPECT_EQ(m_spelling.getCurrentLanuage(), "xx_A");

    engine::TaskQueue::main().waitIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(m_spelling.isLoaded());
    // One case for each way a word can go: listed, formed by the suffix, listed without a flag,
    // formed by a suffix the word does not have, and not listed at all.
    const std::vector<std::pair<std::string, bool>> words = { { "cat", true }, { "cats", true }, { "dog", true },
        { "dogs", false }, { "cta", false } };
    for (const auto& [word, correct] : words)
        EXPECT_EQ(m_spelling.checkWord(word), correct) << word;

    // During a change of language every word is rejected.
    m_spelling.loadDictionary("xx_B");
    // Both languages hold the same words, so this refusal can only come from the load in progress
    // and not from the content of xx_B.
    EXPECT_FALSE(m_spelling.checkWord("cat"));
    engine::TaskQueue::main().waitIdle();
    EXPECT_TRUE(m_spelling.checkWord("cat"));
    // The second load was given no callback. The count staying at 1 shows that the first load's
    // callback is not kept and called again.
    EXPECT_EQ(completions, 1);
}

TEST_F(SpellingManagerTest, ASupersededLoadNeitherInstallsNorCompletes)
{
    // Gives xx_B a different word, so that the checks at the end can tell which of the two
    // dictionaries was installed.
    m_assets.write("dictionaries/xx_B/xx_B_dic.dic", "1\nbird\n");
    int first = 0, second = 0;
    m_spelling.loadDictionary("xx_A", [&] { ++first; });
    // Requested before the queue is pumped, so the load of xx_A is still pending when this one
    // replaces it.
    m_spelling.loadDictionary("xx_B", [&] { ++second; });
    engine::TaskQueue::main().waitIdle();
    // The superseded caller hears nothing, so code that waits for its completion must allow for a
    // later load taking over.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(m_spelling.getCurrentLanuage(), "xx_B");
    EXPECT_TRUE(m_spelling.checkWord("bird"));
    EXPECT_FALSE(m_spelling.checkWord("cat"));
}

TEST_F(SpellingManagerTest, MissingFilesReportAFailureAndStayUnloaded)
{
    int completions = 0;
    std::vector<std::string> failures;
    std::vector<std::string> languages;
    // Records both arguments of the failure callback: the language asked for and a readable
    // reason, which is expected to mention the id.
    auto failed = [&](const std::string& language, const std::string& reason) {
        languages.push_back(language);
        failures.push_back(reason);
    };
    m_spelling.loadDictionary("zz_Z", [&] { ++completions; }, failed);
    engine::TaskQueue::main().waitIdle();
    EXPECT_EQ(completions, 0);
    // Fatal on purpose, because the next lines index the first entry of both lists.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("zz_Z"), std::string::npos);
    EXPECT_EQ(languages[0], "zz_Z");
    EXPECT_FALSE(m_spelling.isLoaded());
    EXPECT_FALSE(m_spelling.checkWord("cat"));

    // An id that would leave the dictionaries folder is refused before anything changes.
    m_spelling.loadDictionary("xx_A");
    // Finishes a good load first, so that there is a working dictionary which a refused id could
    // damage.
    engine::TaskQueue::main().waitIdle();
    services().cookie->createNewUser("Ann");
    // Covers a parent step at the front, one at the end, a space and a backslash.
    for (const char* bad : { "../xx_A", "xx_A/..", "x y", "a\\b" }) {
        m_spelling.loadDictionary(bad, [&] { ++completions; }, failed);
        // Checked without pumping the queue. An accepted id would make every word fail at this
        // point, so a passing check shows that the refusal came before the old dictionary was put
        // aside.
        EXPECT_TRUE(m_spelling.checkWord("cat")) << bad;
        EXPECT_EQ(m_spelling.getCurrentLanuage(), "xx_A");
        EXPECT_EQ(services().cookie->getUserData("language"), "xx_A");
    }
    engine::TaskQueue::main().waitIdle();
    EXPECT_EQ(completions, 0);
    // One failure from the missing zz_Z and one from each of the four refused ids make five.
    EXPECT_EQ(failures.size(), 5u);
}

TEST_F(SpellingManagerTest, AnUnreadableDictionaryGivesTheOldOneBack)
{
    // A profile must exist before the loads, as the test also checks that the language saved in it
    // returns to the old one.
    services().cookie->createNewUser("Ann");
    m_spelling.loadDictionary("xx_A");
    engine::TaskQueue::main().waitIdle();

    // A folder without its word list, a word list that is not one, and a language with no folder at all.
    m_assets.write("dictionaries/xx_C/xx_C_aff.aff", TINY_AFF);
    m_assets.write("dictionaries/xx_D/xx_D_aff.aff", TINY_AFF);
    m_assets.write("dictionaries/xx_D/xx_D_dic.dic", "\x01\xff<<< not a word list\ncat\n");
    // Each round starts from the dictionary that the round before gave back, so a failed restore
    // would also show up in the rounds after it.
    for (const char* broken : { "xx_C", "xx_D", "zz_Z" }) {
        SCOPED_TRACE(broken);
        int failures = 0;
        m_spelling.loadDictionary(broken, {}, [&](const std::string&, const std::string&) { ++failures; });
        // These ids are well formed, so the load does start and the old dictionary is out of use
        // until the failure is known.
        EXPECT_FALSE(m_spelling.checkWord("cat"));
        engine::TaskQueue::main().waitIdle();
        EXPECT_EQ(failures, 1);
        // The suffixed form shows that the affix rules came back together with the word list.
        EXPECT_TRUE(m_spelling.checkWord("cats"));
        EXPECT_EQ(m_spelling.getCurrentLanuage(), "xx_A");
        EXPECT_EQ(services().cookie->getUserData("language"), "xx_A");
    }
}

TEST_F(SpellingManagerTest, PicksTheProfileLanguageOrTheFirstConfiguredOne)
{
    // The manager is placed in the shared services here, in place of the fixture's own one, so
    // that the profile code can reach it as well.
    services().spelling = std::make_shared<SpellingManager>();
    // With no id given and no profile to ask, the choice falls to the first configured language.
    services().spelling->loadDictionary();
    EXPECT_EQ(services().spelling->getCurrentLanuage(), "xx_A");

    // No profile yet: the one created now takes the loaded language.
    services().cookie->createNewUser("Ann");
    EXPECT_EQ(services().cookie->getUserData("language"), "xx_A");

    services().spelling->loadDictionary("xx_B");
    // The profile is written when the load is requested; the queue has not been pumped at this
    // point.
    EXPECT_EQ(services().cookie->getUserData("language"), "xx_B");
    // Without an id, the profile now decides. It says xx_B, which is not the first configured
    // language, so the two sources can be told apart.
    services().spelling->loadDictionary();
    EXPECT_EQ(services().spelling->getCurrentLanuage(), "xx_B");

    // A saved value that names no configured language must not be used as a folder name. The
    // choice falls back to the first entry, xx_A.
    services().cookie->saveUserData("language", "../../etc");
    services().spelling->loadDictionary();
    EXPECT_EQ(services().spelling->getCurrentLanuage(), "xx_A");
}

// A dictionary read ahead is what the load of its language takes; the files are not read again,
// which the test shows by changing them in between. Another language reads its own files.
TEST_F(SpellingManagerTest, ALoadTakesTheDictionaryReadAheadForItsLanguageOnly)
{
    // An empty language asks for the default, which is xx_A here. The expected word tells whether
    // the content came from before or after the files were changed.
    const struct {
        const char* name;
        const char* language;
        bool expectCat;
    } cases[] = {
        {"the language read ahead", "", true},
        {"another language", "xx_B", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left both lists holding only "bird", so the original content is
        // restored first.
        m_assets.write("dictionaries/xx_A/xx_A_dic.dic", TINY_DIC);
        m_assets.write("dictionaries/xx_B/xx_B_dic.dic", TINY_DIC);
        // A manager of its own for each round, so that nothing read ahead in one case can serve
        // the next.
        SpellingManager spelling;
        // No profile: the first configured language, as the configuration not yet read will give it.
        spelling.warmUp({"xx_A", "xx_B"});
        // The reading must be finished before the files are changed below, or it could pick up the
        // new content.
        engine::TaskQueue::main().waitIdle();
        EXPECT_FALSE(spelling.isLoaded()) << "reading ahead installs nothing";
        EXPECT_EQ(spelling.getCurrentLanuage(), "");
        for (const char* id : {"xx_A", "xx_B"})
            m_assets.write(std::string("dictionaries/") + id + "/" + id + "_dic.dic", "1\nbird\n");

        int completions = 0;
        spelling.loadDictionary(c.language, [&] { ++completions; });
        EXPECT_EQ(completions, 0) << "the completion waits for the next pump, as for any load";
        EXPECT_FALSE(spelling.checkWord("cat"));
        engine::TaskQueue::main().waitIdle();
        EXPECT_EQ(completions, 1);
        // For xx_A the old "cat" list was kept in memory, so "cat" passes and "bird" fails. For
        // xx_B the changed file is read and the results swap.
        EXPECT_EQ(spelling.checkWord("cat"), c.expectCat);
        EXPECT_EQ(spelling.checkWord("bird"), !c.expectCat);
    }
}

TEST_F(SpellingManagerTest, LoadsThePublishedEnglishDictionary)
{
    const std::filesystem::path system = "/usr/share/hunspell";
    if (!std::filesystem::exists(system / "en_US.aff") || !std::filesystem::exists(system / "en_US.dic"))
        GTEST_SKIP() << "hunspell-en-us is not installed";
    // The folder has to exist first, because copy_file does not create missing parents.
    std::filesystem::create_directories(m_assets.path() / "dictionaries/en_US");
    // The installed files are named en_US.aff and en_US.dic, so the copies are renamed to the
    // layout the manager looks for.
    std::filesystem::copy_file(system / "en_US.aff", m_assets.path() / "dictionaries/en_US/en_US_aff.aff");
    std::filesystem::copy_file(system / "en_US.dic", m_assets.path() / "dictionaries/en_US/en_US_dic.dic");

    bool done = false;
    m_spelling.loadDictionary("en_US", [&] { done = true; });
    engine::TaskQueue::main().waitIdle();
    ASSERT_TRUE(done);
    const std::vector<std::pair<std::string, bool>> words = { { "tree", true }, { "trees", true }, { "glimmering", true },
        { "treez", false }, { "qzxv", false } };
    for (const auto& [word, correct] : words)
        EXPECT_EQ(m_spelling.checkWord(word), correct) << word;
}

TEST_F(SpellingManagerTest, TheWordListComesWithTheDictionaryAndItsAbsenceLeavesTheCheckAlone)
{
    m_assets.write("dictionaries/xx_A/xx_A_words.gwl", glimmet::core::WordList::build({ "cat", "cats", "dog" }).write());
    // This list is damaged while the dictionary beside it stays good. Loading xx_B must therefore
    // still succeed, only without a word list.
    m_assets.write("dictionaries/xx_B/xx_B_words.gwl", "GWL1 broken");
    for (const char* language : { "xx_A", "xx_B" }) {
        SCOPED_TRACE(language);
        m_spelling.loadDictionary(language);
        EXPECT_EQ(m_spelling.wordList(), nullptr) << "no list while the load runs";
        engine::TaskQueue::main().waitIdle();
        EXPECT_TRUE(m_spelling.checkWord("cats"));
    }
    // The loop ended on xx_B, so this looks at the damaged list. The xx_A list, loaded just
    // before, must not linger either.
    EXPECT_EQ(m_spelling.wordList(), nullptr) << "a broken list is no list";
    m_spelling.loadDictionary("xx_A");
    engine::TaskQueue::main().waitIdle();
    // Fatal, because the next line goes through the pointer.
    ASSERT_NE(m_spelling.wordList(), nullptr);
    EXPECT_TRUE(m_spelling.wordList()->contains("cats"));
}

TEST_F(SpellingManagerTest, SuggestionsArriveOnTheMainThreadAtMostSoManyPerWord)
{
    // Offers three plain words one letter away from "cxt", more than the limit of two, and two
    // near ones with a capital or an apostrophe that must be left out.
    m_assets.write("dictionaries/xx_A/xx_A_dic.dic", "5\ncat/S\ncot\ncut\nCat\nc't\n");
    std::vector<std::vector<std::string>> got;
    bool arrived = false;
    m_spelling.suggest({ "cxt" }, 2, [&](std::vector<std::vector<std::string>> lists) { arrived = true, got = std::move(lists); });
    engine::TaskQueue::main().waitIdle();
    ASSERT_TRUE(arrived);
    // The answer holds one list for each word asked about, so a single word without suggestions
    // gives one empty list and not an empty result.
    EXPECT_EQ(got, (std::vector<std::vector<std::string>> { {} })) << "nothing to suggest from before a load";

    m_spelling.loadDictionary("xx_A");
    engine::TaskQueue::main().waitIdle();
    // The first request already set the flag, so it is cleared to make the next checks speak of
    // the second request.
    arrived = false;
    m_spelling.suggest({ "cxt", "dgo", "zzzzzz" }, 2, [&](std::vector<std::vector<std::string>> lists) { arrived = true, got = std::move(lists); });
    EXPECT_FALSE(arrived) << "the panel never waits for them";
    engine::TaskQueue::main().waitIdle();
    ASSERT_TRUE(arrived);
    // Three words went in, so three lists come back, in the same order; the checks below rely on
    // those positions.
    ASSERT_EQ(got.size(), 3u);
    // "cat", "cot" and "cut" all fit, so the limit of two really has something to cut.
    EXPECT_LE(got[0].size(), 2u);
    EXPECT_FALSE(got[0].empty());
    for (const auto& word : got[0])
        EXPECT_TRUE(word == "cat" || word == "cot" || word == "cut") << word << ": only words tiles can spell";
    EXPECT_TRUE(got[2].empty());
}

} // namespace
} // namespace glimmet
