// Awards: completion by category, hidden keywords, announcements and the record store's profile changes.
#include "game/data/AchievementList.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace glimmet {
namespace {

using nlohmann::json;

// md5("glimmer_" + salt), worked out apart from the game.
const char* const GLIMMER_DIGEST = "d27529f1b9f541cda45fde5ca81854cc";

// The awards stand in the same order as the Award values below, because the tests pick them by
// index. The default score of 100 with the star settings 1, 2, 3 gives every challenge the
// thresholds 100, 200 and 300. There are five levels, which is what a rings value of "all" has to
// cover. The two ranges "3-" and "3-2" are malformed on purpose, and "mystery" is a category that
// never completes.
const char* const CONFIG = R"(<xml>
  <config>
    <item id="achievement-list-standard">games, words,wins</item>
    <item id="achievement-list-keywords">keyword,secret</item>
    <item id="achievement-keyword-salt">012345678901234</item>
    <item id="default-setting-score">100</item>
    <item id="story-star-percentages">1,2,3</item>
    <item id="story-star-round">10</item>
    <item id="story-star-max-increment">1000</item>
  </config>
  <dictionary>
    <item id="notification-achievement-title">Award unlocked</item>
    <item id="achievement-games-1">Ten games</item>
    <item id="achievement-keyword-1">Secret found</item>
    <item id="achievement-wins-tournament-1">First win</item>
    <item id="achievement-words-timetrial-1">Three timed words</item>
    <item id="achievement-words-1">Two words</item>
  </dictionary>
  <levels>
    <item><title>One</title></item><item><title>Two</title></item><item><title>Three</title></item>
    <item><title>Four</title></item><item><title>Five</title></item>
  </levels>
  <achievements>
    <item cat="games" gameType="all" value="10" labelID="1" secretTitle="false">
      <itemInfo sound="fanfare" label="replaced" tileLetter="3"/>
    </item>
    <item cat="keyword" gameType="all" value="d27529f1b9f541cda45fde5ca81854cc" labelID="1" useTiles="true"/>
    <item cat="levels" gameType="story" value="2" labelID="1"/>
    <item cat="score" gameType="timetrial" value="500" labelID="1"/>
    <item cat="rings" gameType="story" value="2-3" labelID="1"/>
    <item cat="rings" gameType="story" value="3-" labelID="2"/>
    <item cat="rings" gameType="story" value="all" labelID="3"/>
    <item cat="rings" gameType="story" value="3-2" labelID="4"/>
    <item cat="mystery" gameType="all" value="0" labelID="1"/>
    <item cat="wins" gameType="tournament" value="1" labelID="1"/>
    <item cat="words" gameType="timetrial" value="3" labelID="1"/>
    <item cat="words" gameType="all" value="2" labelID="1"/>
  </achievements>
</xml>)";

// Each value is the award's position among the config's achievement items, the same number that
// completeCheck() takes and that a definition carries as "num". Adding or moving an item in CONFIG
// means changing this list too.
enum Award { GAMES, KEYWORD, LEVELS, SCORE, RINGS_2_3, RINGS_OPEN, RINGS_ALL, RINGS_BACKWARDS, MYSTERY, WINS, WORDS_TRIAL, WORDS_ALL };

// Sets up config, profile store, levels and awards afresh for each test and gathers the
// notifications that are sent. No profile exists after SetUp(), so a test that needs one creates
// it first; the first profile created has index 0.
class AchievementListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(CONFIG));
        // The config goes in before the levels and awards are set up, since both take their
        // definitions from it.
        ASSERT_TRUE(Assets::configProcess(doc));
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        // A new in-memory store for each test, so no profile or counter is carried over from
        // another.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().levels = std::make_shared<LevelList>();
        services().levels->processLevels();
        services().achievements = std::make_shared<AchievementList>();
        services().achievements->init();
        m_awards = services().achievements.get();
        m_subscription = services().bus.subscribe("notificationEvent", [this](CustomEvent& event) {
            m_notes.push_back(event.params);
        });
    }

    void TearDown() override
    {
        // The callback writes to m_notes through this fixture, so it must be off the bus before
        // the fixture goes.
        services().bus.unsubscribe(m_subscription);
    }

    // Writes a counter or score list straight into the current profile, without playing, so that a
    // test can stand just below or right on a threshold. It announces nothing by itself; that
    // takes one of the compare calls.
    void setGameData(const std::string& gameType, const std::string& field, json value)
    {
        services().cookie->saveUserGameData(gameType, field, std::move(value));
    }

    // Gives the labels in the order they were announced. A note without a labelSub adds an empty
    // string, so it still shows up in a comparison.
    std::vector<std::string> announcedLabels() const
    {
        std::vector<std::string> labels;
        for (const json& note : m_notes)
            labels.push_back(note["info"].value("labelSub", ""));
        return labels;
    }

    // Borrowed: services().achievements owns the list, so this pointer is good only until that is
    // replaced.
    AchievementList* m_awards = nullptr;
    std::vector<json> m_notes;
    Services::Bus::SubscriptionId m_subscription {};
};

TEST_F(AchievementListTest, DefinitionsReadTypedValuesAndTheirIndex)
{
    const json games = m_awards->getAchievementInfo("games", 1);
    // Attributes are text in the XML but come out typed: "10" as a number, "false" as a boolean,
    // and the nested tileLetter as 3. The num is not in the XML; it is the item's position.
    EXPECT_EQ(games["value"], 10);
    EXPECT_EQ(games["secretTitle"], false);
    EXPECT_EQ(games["num"], 0);
    EXPECT_EQ(games["itemInfo"], json({ { "sound", "fanfare" }, { "label", "replaced" }, { "tileLetter", 3 } }));
    // The label may be asked for as a number or as text. An unknown one gives an empty object, not
    // an error.
    EXPECT_EQ(m_awards->getAchievementInfo("games", "1"), games);
    EXPECT_EQ(m_awards->getAchievementInfo("keyword", 1)["useTiles"], true);
    EXPECT_EQ(m_awards->getAchievementInfo("games", 2), json::object());

    const json story = m_awards->getAchievements("story");
    // One levels award and four rings awards. Those of game type "all" are not mixed in, and num
    // keeps the position in the full list, so the last of the five has 7 and not 4.
    ASSERT_EQ(story.size(), 5u);
    EXPECT_EQ(story[0]["num"], LEVELS);
    EXPECT_EQ(story[4]["num"], RINGS_BACKWARDS);
    EXPECT_EQ(m_awards->getAchievements("nothing"), json::array());

    // The game type becomes part of the text id only when it is not "all", so the score award's id
    // contains "timetrial" and the games award's id has no mode.
    EXPECT_EQ(AchievementList::labelTextId(games), "achievement-games-1");
    EXPECT_EQ(AchievementList::labelTextId(m_awards->getAchievementInfo("score", 1)), "achievement-score-timetrial-1");
}

TEST_F(AchievementListTest, CountsLevelsAndScoresReachTheirThresholds)
{
    // MYSTERY is in this list although its threshold is 0: with no profile, not even a zero counts
    // as reached.
    for (int index : { GAMES, LEVELS, SCORE, WINS, MYSTERY })
        EXPECT_FALSE(m_awards->completeCheck(index)) << "without a profile, award " << index;

    services().cookie->createNewUser("Ann");
    struct Step { const char* what; const char* gameType; const char* field; json value; Award award; bool complete; };
    // The steps share one profile, so what one writes stays for the next. The counters are text:
    // compared as text "9" would come after "10", so the first two steps show that they are
    // compared as numbers. In a score list the index is the challenge number and entry 0 is a
    // filler, which is why the 900 there does not reach the 500 of the time-trial award. A
    // challenge counts as passed from 100 points on.
    const Step steps[] = {
        { "nine games", "all", "games", "9", GAMES, false },
        { "ten games", "all", "games", "10", GAMES, true },
        { "games of one mode do not count for the totals", "all", "games", "0", GAMES, false },
        { "one challenge passed", "story", "scores", json::parse(R"(["", {"score": 100}])"), LEVELS, false },
        { "two challenges passed", "story", "scores", json::parse(R"(["", {"score": 100}, {"score": 150}])"), LEVELS, true },
        { "entry 0 is no result", "timetrial", "scores", json::parse(R"([{"score": 900}, {"score": 499}])"), SCORE, false },
        { "a later result reaches it", "timetrial", "scores", json::parse(R"(["", {"score": 499}, {"score": 500}])"), SCORE, true },
        { "a tournament win", "tournament", "wins", "1", WINS, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        setGameData(step.gameType, step.field, step.value);
        EXPECT_EQ(m_awards->completeCheck(step.award), step.complete);
    }
    // The third step put the "all" counter back to 0, so these twelve story games show that the
    // award reads that counter and does not add up the modes.
    setGameData("story", "games", "12");
    EXPECT_FALSE(m_awards->completeCheck(GAMES));
    // A category without a rule stays incomplete even with a profile and a threshold of 0. An
    // index below zero or past the twelve awards is answered with false as well.
    EXPECT_FALSE(m_awards->completeCheck(MYSTERY));
    EXPECT_FALSE(m_awards->completeCheck(-1));
    EXPECT_FALSE(m_awards->completeCheck(99));
}

TEST_F(AchievementListTest, RingsNeedTheTopRatingOnEveryChallengeOfTheRange)
{
    services().cookie->createNewUser("Ann");
    // Thresholds of every challenge: 100, 200, 300.
    struct Case { const char* what; const char* scores; bool twoToThree, all; };
    // The top rating starts at 300, so 299 for challenge 3 spoils the range 2-3. In the third case
    // challenge 1 has 0 points, which matters to "all" but not to 2-3. In the fourth the list ends
    // at challenge 2, and the missing entry for 3 counts as not reached.
    const Case cases[] = {
        { "nothing played", R"(["", {"score": 0}])", false, false },
        { "3 has two stars", R"(["", {"score": 300}, {"score": 300}, {"score": 299}])", false, false },
        { "2 and 3 have three stars", R"(["", {"score": 0}, {"score": 300}, {"score": 900}])", true, false },
        { "3 never started", R"(["", {"score": 300}, {"score": 300}])", false, false },
        { "all five", R"(["", {"score": 300}, {"score": 300}, {"score": 300}, {"score": 300}, {"score": 300}])", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setGameData("story", "scores", json::parse(c.scores));
        EXPECT_EQ(m_awards->completeCheck(RINGS_2_3), c.twoToThree);
        EXPECT_EQ(m_awards->completeCheck(RINGS_ALL), c.all);
        // "3-" has no end and "3-2" ends before it starts. Neither may pass as an empty range with
        // nothing left to fulfil, not even in the last case, where every challenge has 300.
        EXPECT_FALSE(m_awards->completeCheck(RINGS_OPEN));
        EXPECT_FALSE(m_awards->completeCheck(RINGS_BACKWARDS));
    }
}

TEST_F(AchievementListTest, KeywordsAreFoundOnceWhateverTheirCase)
{
    services().cookie->createNewUser("Ann");
    // An entry of plain text in place of a hash and word pair: lookups have to pass over it, and
    // saving a new keyword must leave it where it is.
    services().cookie->saveUserData("keywords", json::array({ "old plain entry" }));
    EXPECT_EQ(m_awards->keywordDigest("glimmer"), GLIMMER_DIGEST);
    // The digest belongs to an award, but decoding looks in the profile's found keywords, and this
    // word has not been found yet.
    EXPECT_EQ(m_awards->decodeHashedAchievement(GLIMMER_DIGEST), "");
    EXPECT_FALSE(m_awards->completeCheck(KEYWORD));

    EXPECT_FALSE(m_awards->isHashedAchievement("glimmers"));
    // The word is put in lower case before it is hashed, so both spellings give the same digest.
    // The second call still answers true but stores nothing more, which is why the expected list
    // has a single new entry.
    EXPECT_TRUE(m_awards->isHashedAchievement("GLIMMER"));
    EXPECT_TRUE(m_awards->isHashedAchievement("glimmer"));
    const json expected = json::array({ "old plain entry", { { "hash", GLIMMER_DIGEST }, { "word", "glimmer" } } });
    EXPECT_EQ(services().cookie->getUserData("keywords"), expected);
    EXPECT_EQ(m_awards->decodeHashedAchievement(GLIMMER_DIGEST), "glimmer");
    EXPECT_TRUE(m_awards->completeCheck(KEYWORD));

    // The second comparison must stay silent: an award that has been announced is remembered.
    m_awards->compare();
    m_awards->compare();
    EXPECT_EQ(announcedLabels(), std::vector<std::string>({ "SECRET FOUND" }));
}

TEST_F(AchievementListTest, AKeywordWithoutAProfileIsStillAKeyword)
{
    // The word is matched against the config, which needs no profile. There is nowhere to store
    // the find, though, so the digest cannot be turned back into the word.
    EXPECT_TRUE(m_awards->isHashedAchievement("glimmer"));
    EXPECT_EQ(m_awards->decodeHashedAchievement(GLIMMER_DIGEST), "");
}

TEST_F(AchievementListTest, CompareAnnouncesNewlyCompleteAwardsWithTheirNotification)
{
    services().cookie->createNewUser("Ann");
    // A fresh profile completes nothing, so the single note further down can only come from the
    // ten games.
    m_awards->compare();
    EXPECT_TRUE(m_notes.empty());

    setGameData("all", "games", "10");
    m_awards->compare();
    m_awards->compare();
    ASSERT_EQ(m_notes.size(), 1u);
    EXPECT_EQ(m_notes[0]["method"], "add");
    // The sound is taken from the award's itemInfo, but its label "replaced" gives way to the
    // notification title and its tileLetter 3 to -1. Both texts are put in capitals.
    const json expected = {
        { "sound", "fanfare" },
        { "label", "AWARD UNLOCKED" },
        { "labelSub", "TEN GAMES" },
        { "tileLetter", -1 },
        { "tileColour", Helper::colour("greyPale") },
    };
    EXPECT_EQ(m_notes[0]["info"], expected);
}

TEST_F(AchievementListTest, AListenerThatComparesAgainHearsNoRepeat)
{
    services().cookie->createNewUser("Ann");
    // This listener compares while the outer comparison is still announcing. The award therefore
    // has to be marked as announced before its event goes out; otherwise the inner call would
    // announce it again, and so on without end.
    const auto again = services().bus.subscribe("notificationEvent", [this](CustomEvent&) { m_awards->compare(); });
    setGameData("all", "games", "10");
    m_awards->compare();
    services().bus.unsubscribe(again);
    EXPECT_EQ(m_notes.size(), 1u);
}

TEST_F(AchievementListTest, ProfileChangesTakeTheNewProfilesAwardsAsAnnounced)
{
    services().cookie->createNewUser("Ann");
    setGameData("all", "games", "10");
    // Creating Bob makes him the current profile, so loginUser(0) is a real switch back to Ann.
    // Her ten games were never compared, yet the switch takes the award as already announced.
    services().cookie->createNewUser("Bob");
    services().cookie->loginUser(0);
    m_awards->compare();
    EXPECT_TRUE(m_notes.empty()) << "switching to a profile that has the award";

    // A reset clears the counters and also what was announced, so the same ten games are news
    // again.
    services().cookie->resetUserRecords(0);
    setGameData("all", "games", "10");
    m_awards->compare();
    EXPECT_EQ(announcedLabels(), std::vector<std::string>({ "TEN GAMES" })) << "earned again after a reset";

    // Bob, at index 1, has to be current when he is deleted, so that the deletion itself changes
    // the profile.
    services().cookie->loginUser(1);
    services().cookie->deleteUser(1);
    m_awards->compare();
    EXPECT_EQ(m_notes.size(), 1u) << "deleting made Ann current again, award already hers";
}

// After a word only the awards that its counters or keywords complete are checked; what a word
// cannot move waits for the full comparison at the game's start or end, where it ran before.
TEST_F(AchievementListTest, AWordAnnouncesWhatItCompletesAndTheGameTheRest)
{
    services().cookie->createNewUser("Ann");
    struct Case {
        const char* name;
        std::function<void()> change;
        Award award;
        bool atTheWord;
    };
    const Case cases[] = {
        { "words of the word's mode", [this] { setGameData("timetrial", "words", "3"); }, WORDS_TRIAL, true },
        { "a keyword", [this] { m_awards->isHashedAchievement("glimmer"); }, KEYWORD, true },
        { "games", [this] { setGameData("all", "games", "10"); }, GAMES, false },
        { "a time-trial score", [this] { setGameData("timetrial", "scores", json::array({ "", { { "score", 500 } } })); }, SCORE, false },
        { "a tournament win", [this] { setGameData("tournament", "wins", "1"); }, WINS, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from empty records with nothing announced, or an award from the case
        // before would be announced along with this one.
        services().cookie->resetUserRecords(0);
        m_notes.clear();
        c.change();
        m_awards->compareAfterWord("timetrial");
        // The full comparison that follows brings the count to one either way: it adds the award
        // that the word left waiting and does not repeat the one already announced.
        EXPECT_EQ(m_notes.size(), c.atTheWord ? 1u : 0u);
        m_awards->compare();
        ASSERT_EQ(m_notes.size(), 1u);
        EXPECT_EQ(m_notes[0]["info"]["labelSub"], Helper::word(AchievementList::labelTextId(m_awards->achievements()[c.award]), true));
    }
}

// The awards a word can complete are those of its mode and of "all", whichever mode came before,
// and each is announced once until a reset takes it away.
TEST_F(AchievementListTest, WordsCompleteTheAwardsOfTheirModeAndOfAllOnce)
{
    services().cookie->createNewUser("Ann");
    // Plays words as a game does, counting each word and then comparing at once, so an award is
    // announced at the very word that completes it. Each word counts for its own mode and for
    // "all".
    const auto play = [this](const std::string& gameType, int words) {
        for (int n = 0; n < words; ++n) {
            services().cookie->processWordData("ab", false, gameType);
            m_awards->compareAfterWord(gameType);
        }
    };
    // A listener that compares again on hearing an award must not hear it twice.
    const auto again = services().bus.subscribe("notificationEvent", [this](CustomEvent&) { m_awards->compareAfterWord("story"); });
    // The second word reaches the two that the "all" award asks for; the third adds nothing.
    play("story", 3);
    EXPECT_EQ(announcedLabels(), std::vector<std::string>({ "TWO WORDS" })) << "the story words count in all";
    play("timetrial", 2);
    EXPECT_EQ(announcedLabels().size(), 1u) << "two time-trial words are not three";
    // The third timed word reaches the timed award's threshold. The total over all modes is six by
    // now, but its award has been announced and stays quiet.
    play("timetrial", 1);
    EXPECT_EQ(announcedLabels(), std::vector<std::string>({ "TWO WORDS", "THREE TIMED WORDS" }));
    services().bus.unsubscribe(again);

    services().cookie->resetUserRecords(0);
    m_notes.clear();
    play("all", 2);
    EXPECT_EQ(announcedLabels(), std::vector<std::string>({ "TWO WORDS" })) << "earned again after a reset";
}

TEST_F(AchievementListTest, ATournamentWinIsCompared)
{
    services().cookie->createNewUser("Ann");
    // No compare call follows, since updating the wins runs the comparison itself. One win meets
    // the award's threshold of 1, and its note is the second of the two sent.
    services().cookie->updateTournamentWins(json::parse(R"({"wins": 1, "draws": 0,
        "latest": {"date": "01-02-2024", "title": "Cup", "cycle": "day", "score": 300}})"));
    ASSERT_EQ(m_notes.size(), 2u);
    EXPECT_EQ(m_notes[1]["info"]["labelSub"], "FIRST WIN");
}

} // namespace
} // namespace glimmet
