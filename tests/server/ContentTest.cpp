// Tests of the service's content: config.xml read as the game reads it, broken files named with what
// is wrong, keyword digests with a raw salt, and dictionaries that load once however many ask at once.
#include "server/Content.hpp"

#include "core/KeywordDigest.hpp"
#include "core/LevelConfig.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace glimmet::server {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own with the files Content::load reads. The helpers write them
// and return the path to pass on, so a test states only the settings it is about.
class ContentTest : public ::testing::Test {
protected:
    // Process id and test name go into the folder name, so neither two runs at once nor two tests
    // of one run share files. GoogleTest sets the current test before it builds the fixture, so
    // the name is known here.
    ContentTest()
        : m_folder(fs::temp_directory_path()
              / ("glimmet-content-" + std::to_string(::getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(m_folder);
    }
    ~ContentTest() override { fs::remove_all(m_folder); }

    // A config.xml of the given settings and awards, and a dictionary "xx_XX" of three words.
    std::string config(const std::string& settings, const std::string& awards = "")
    {
        // Both strings go in as raw XML and must be well formed. Each call overwrites the file of
        // the one before.
        write(m_folder / "config.xml", "<xml><config>" + settings + "</config><achievements>" + awards
                + "</achievements></xml>");
        return (m_folder / "config.xml").string();
    }
    std::string dictionaries()
    {
        const fs::path language = m_folder / "dictionaries" / "xx_XX";
        fs::create_directories(language);
        write(language / "xx_XX_aff.aff", "SET UTF-8\n");
        // The leading 3 is the entry count that opens a .dic file. It has to match if words are
        // added.
        write(language / "xx_XX_dic.dic", "3\ncat\ndog\nsea\n");
        return (m_folder / "dictionaries").string();
    }
    // The stream is a temporary, flushed and closed at the end of the statement, so the file is
    // complete when the next call reads it.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path m_folder;
};

TEST_F(ContentTest, ReadsTheSettingsAReplayNeeds)
{
    // Loose forms are covered as well: a setting given twice, blanks around the 6, uneven spacing
    // in the lists and a value in CDATA must all read as plain values.
    const auto content = Content::load(config(R"(
        <item id="grid-columns">7</item><item id="grid-rows">5</item><item id="grid-rows"> 6 </item>
        <item id="letter-distribution">0, 4,4,19</item>
        <item id="dictionary-custom-words">glimmet, glimmets</item>
        <item id="default-setting-diagonals">0</item><item id="default-setting-multipliers">1</item>
        <item id="default-setting-minWordLength"><![CDATA[3]]></item><item id="default-setting-time">120</item>)"),
        dictionaries());
    EXPECT_EQ(content->columns(), 7);
    EXPECT_EQ(content->rows(), 6) << "a later setting replaces an earlier one";
    EXPECT_EQ(content->bag().tickets(), (std::vector<int>{0, 4, 4, 19}));
    EXPECT_EQ(content->extraWords(), (std::vector<std::string>{"glimmet", "glimmets"}));
    const auto& defaults = content->defaults();
    EXPECT_FALSE(core::LevelConfig::isOn(defaults, "diagonals"));
    EXPECT_TRUE(core::LevelConfig::isOn(defaults, "multipliers"));
    EXPECT_EQ(core::LevelConfig::number(defaults, "minWordLength"), 3);
    EXPECT_EQ(core::LevelConfig::number(defaults, "time"), 120);

    // No settings at all, so the grid size has to come from built-in values.
    const auto sized = Content::load(config(""), dictionaries());
    EXPECT_EQ(sized->columns(), 15) << "the game's own grid without settings";
    EXPECT_EQ(sized->rows(), 10);
}

TEST_F(ContentTest, BrokenConfigurationsAreNamedWithWhatIsWrong)
{
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Each text fails at a different step: parsing, the root element, a value that is no number,
    // and a number too small to use. The last field is the part of the message that must name the
    // culprit.
    const Case cases[] = {
        {"not XML", "<xml><config>", "config.xml:"},
        {"another root", "<settings/>", "<settings>"},
        {"rows that are no number", "<xml><config><item id='grid-rows'>ten</item></config></xml>", "\"grid-rows\" is \"ten\""},
        {"no columns", "<xml><config><item id='grid-columns'>0</item></config></xml>", "\"grid-columns\" is \"0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(m_folder / "config.xml", c.text);
        try {
            Content::load((m_folder / "config.xml").string(), dictionaries());
            // Reached only if load did not throw. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            // Looks for a fragment, so the wording around it may change, but the setting's name
            // and its value must stay in the message.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(Content::load((m_folder / "missing.xml").string(), dictionaries()), std::runtime_error);
}

TEST_F(ContentTest, KeywordsAreTheKeywordAwardsUnderTheRawSalt)
{
    // A salt of digits would lose its leading zeros if it were read as a number.
    const std::string awards = "<item cat='keyword' value='" + core::KeywordDigest::of("glow", "007") + "'/>"
        + "<item cat='words' value='" + core::KeywordDigest::of("gleam", "007") + "'/>";
    // The list names the categories that count as keywords. The second award is of category
    // "words", so it stays out although its digest uses the same salt.
    const auto content = Content::load(config("<item id='achievement-list-keywords'>keyword, patience</item>"
                                              "<item id='achievement-keyword-salt'>007</item>",
                                           awards),
        dictionaries());
    const auto keywords = content->keywords();
    ASSERT_TRUE(keywords);
    EXPECT_TRUE(keywords->isKeyword("glow"));
    EXPECT_TRUE(keywords->isKeyword("glow")) << "asking again finds it again: nothing is recorded";
    EXPECT_FALSE(keywords->isKeyword("gleam")) << "a standard award's value is no keyword";
    EXPECT_FALSE(keywords->isKeyword("cat"));
}

TEST_F(ContentTest, TheShippedKeywordsAreFound)
{
    // Reads the real configuration from the source tree, with only the dictionaries coming from
    // the test folder. Changing the salt there, or dropping one of these three keywords, fails
    // this test.
    const auto content = Content::load(GLIMMET_SOURCE_DIR "/assets/config.xml", dictionaries());
    for (const char* word : {"glow", "lantern", "patience-1"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(content->keywords()->isKeyword(word));
    }
    EXPECT_FALSE(content->keywords()->isKeyword("glimmet"));
}

TEST_F(ContentTest, OnlyValidLanguagesWithADictionaryGetAChecker)
{
    const auto content = Content::load(config(""), dictionaries());
    const auto checker = content->spelling("xx_XX");
    ASSERT_TRUE(checker);
    EXPECT_TRUE(checker->check("cat"));
    EXPECT_FALSE(checker->check("tac"));
    // Compares pointers, not contents: the second call must hand out the same checker.
    EXPECT_EQ(content->spelling("xx_XX"), checker) << "loaded once";
    // The dictionaries folder's parent holds config.xml: an id that climbed out would still name no dictionary.
    for (const char* language : {"", "..", "../xx_XX", "xx_XX/../xx_XX", "xx XX", "yy_YY", "abcdefghijklmnopqrstuvwxyz0123456789"}) {
        SCOPED_TRACE(language);
        // Null is the answer, not an exception, both for ids of the wrong form and for "yy_YY",
        // which has the right form but no dictionary.
        EXPECT_FALSE(content->spelling(language));
    }
}

TEST_F(ContentTest, ManyThreadsAskingAtOnceShareOneDictionary)
{
    const auto content = Content::load(config(""), dictionaries());
    constexpr int THREADS = 8;
    // Sized before the threads start, and each thread writes only to its own slot, so the vectors
    // need no lock.
    std::vector<std::shared_ptr<const core::SpellChecker>> checkers(THREADS);
    std::vector<int> known(THREADS, 0);
    {
        // A jthread joins when it is destroyed, so the closing brace waits for the threads and the
        // checks below read finished results.
        std::vector<std::jthread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back([&, i] {
                // No one has asked for this language yet, so the first load itself is what the
                // threads compete for.
                checkers[static_cast<std::size_t>(i)] = content->spelling("xx_XX");
                // Of the 200 rounds, the 100 odd ones ask for "dog", which is in the dictionary,
                // and the even ones for "god", which is not. Each thread must therefore count
                // exactly 100, even with the checker in use by the others.
                for (int n = 0; n < 200; ++n)
                    known[static_cast<std::size_t>(i)] += checkers[static_cast<std::size_t>(i)]->check(n % 2 ? "dog" : "god");
            });
    }
    for (int i = 0; i < THREADS; ++i) {
        ASSERT_TRUE(checkers[static_cast<std::size_t>(i)]);
        EXPECT_EQ(checkers[static_cast<std::size_t>(i)], checkers[0]);
        EXPECT_EQ(known[static_cast<std::size_t>(i)], 100);
    }
}

} // namespace
} // namespace glimmet::server
