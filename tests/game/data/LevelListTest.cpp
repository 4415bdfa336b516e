// Story challenges: reading, points goal and stars, names, availability, passed count and goal checks.
#include "game/data/LevelList.hpp"

#include "engine/log/Log.hpp"
#include "game/Assets.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;

// Feeds LevelList three story challenges written as inline XML and checks the JSON records, names,
// star glyphs, availability and passed counts it makes of them. SetUp loads the config, sets the
// game modes and a cookie store, and then calls processLevels. A test that loads another config
// must call processLevels again before the list reflects it. Config and services are shared by the
// whole process, so TearDown loads an empty config to keep these challenges out of later tests.
const char* const SETTINGS = R"(
  <config>
    <item id="default-setting-diagonals">1</item>
    <item id="default-setting-multipliers">1</item>
    <item id="default-setting-wordMultiply">1</item>
    <item id="default-setting-wordRepeat">0</item>
    <item id="default-setting-bonusKeyword">1</item>
    <item id="default-setting-bonusFlush">1</item>
    <item id="default-setting-minWordLength">3</item>
    <item id="default-setting-maxWordLength">15</item>
    <item id="default-setting-minWordMultiplyLength">5</item>
    <item id="default-setting-minFlushLength">3</item>
    <item id="default-setting-time">120</item>
    <item id="default-setting-timetrial-time">180</item>
    <item id="default-setting-score">200</item>
    <item id="story-star-percentages">1,1.5,3</item>
    <item id="story-star-round">50</item>
    <item id="story-star-max-increment">400</item>
  </config>)";

// Challenge 1 has no points goal and challenge 2 has two. Challenge 3 has an empty title, its own
// stars and two settings, goals and name, that clash with fields of the record.
const char* const LEVELS = R"(
  <levels>
    <item><title>No Points</title><goals><item type="flushes" value="no"/></goals></item>
    <item>
      <title><![CDATA[Capped Stars]]></title>
      <goals><item type="points" value="300"/><item type="words" value="2" length="7"/><item type="points" value="1000"/></goals>
      <settings><item id="time" value="90"/><item id="diagonals" value="0"/></settings>
    </item>
    <item>
      <title></title>
      <goals><item type="letterset" value="" letters="e|e"/></goals>
      <settings><item id="stars" value="5, 10,20"/><item id="goals" value="oops"/><item id="name" value="oops"/></settings>
    </item>
  </levels>)";

// A failed ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling
// test carries on with whatever config was loaded before.
void loadConfig(const std::string& sections)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(("<xml>" + sections + "</xml>").c_str()));
    ASSERT_TRUE(Assets::configProcess(doc));
}

class LevelListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadConfig(std::string(SETTINGS) + LEVELS);
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        // Each test gets a new store in memory, so it begins without profiles and sees nothing
        // that another test saved.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        m_levels.processLevels();
    }

    void TearDown() override
    {
        loadConfig("");
    }

    // A profile whose story scores are the given list; it becomes current.
    int addPlayer(const std::string& name, const json& storyScores)
    {
        const int number = services().cookie->createNewUser(name);
        // No profile number is passed, so the scores go to the current profile, which
        // createNewUser has just switched to the new one.
        services().cookie->saveUserGameData("story", "scores", storyScores);
        return number;
    }

    // Constructed before SetUp has loaded the config, which is why SetUp has to call
    // processLevels.
    LevelList m_levels;
};

TEST_F(LevelListTest, ChallengesGetAPointsGoalStarsAndTheDefaultRules)
{
    ASSERT_EQ(m_levels.getLevelCount(), 3);

    const json first = m_levels.getLevelInfo(1);
    // The challenge names no points goal, so one worth default-setting-score, 200, is put in front
    // of its own goals.
    EXPECT_EQ(first["goals"], json::parse(R"([{"type":"points","value":200},{"type":"flushes","value":"no"}])"));
    // The percentages 1, 1.5 and 3 of 200 give 200, 300 and 600. These are already multiples of 50
    // and no step exceeds 400, so neither the rounding nor the cap changes them.
    EXPECT_EQ(first["stars"], json({ 200, 300, 600 }));
    EXPECT_EQ(first["time"], 120);
    EXPECT_EQ(first["minWordLength"], 3);

    // The last points goal sets the thresholds; the increment caps the second and third.
    const json second = m_levels.getLevelInfo(2);
    EXPECT_EQ(second["goals"].size(), 3u);
    EXPECT_EQ(second["goals"][1], json({ { "type", "words" }, { "value", 2 }, { "length", 7 } }));
    // The percentages alone would give 1000, 1500 and 3000. With each step held to 400 the second
    // becomes 1400 and the third 1800.
    EXPECT_EQ(second["stars"], json({ 1000, 1400, 1800 }));
    EXPECT_EQ(second["time"], 90);
    EXPECT_EQ(second["diagonals"], 0);
    EXPECT_EQ(second["name"], "Capped Stars");

    // A letterset goal's empty value stays text; settings named like the record's own fields are ignored.
    const json third = m_levels.getLevelInfo(3);
    EXPECT_EQ(third["goals"][1], json({ { "type", "letterset" }, { "value", "" }, { "letters", "e|e" } }));
    // The stars setting replaces the calculated thresholds, and the space after its first comma
    // does no harm.
    EXPECT_EQ(third["stars"], json({ 5, 10, 20 }));
    EXPECT_EQ(third["name"], "");

    // Challenges are numbered from 1, so 0 and the count plus one both lie outside and give an
    // empty object.
    EXPECT_EQ(m_levels.getLevelInfo(0), json::object());
    EXPECT_EQ(m_levels.getLevelInfo(4), json::object());
}

TEST_F(LevelListTest, SpecialRecordsAreTheDefaultsWithTheirOwnTime)
{
    const json defaults = m_levels.getSpecialLevelInfo("defaults");
    const json timetrial = m_levels.getSpecialLevelInfo("timetrial");
    EXPECT_EQ(defaults["time"], 120);
    EXPECT_EQ(timetrial["time"], 180);
    // Taking the time out of both copies lets everything else be compared at once, including rules
    // added to the records later.
    json withoutTime = timetrial;
    withoutTime.erase("time");
    json defaultsWithoutTime = defaults;
    defaultsWithoutTime.erase("time");
    EXPECT_EQ(withoutTime, defaultsWithoutTime);
    EXPECT_EQ(defaults["stars"], json({ 1, 100, 250 }));
    EXPECT_EQ(m_levels.getSpecialLevelInfo("story"), json::object());
}

// 1e300 seconds reached the clock as an int: undefined, and UBSan stopped the game.
TEST_F(LevelListTest, ATimeTrialTimeOutsideItsRangeIsTheDefaultTime)
{
    const std::string settings = SETTINGS;
    // This must match the text in SETTINGS exactly. If that item is reworded, find gives npos and
    // replace throws std::out_of_range.
    const std::string given = "<item id=\"default-setting-timetrial-time\">180</item>";
    // The values are a number too large for an int, a negative, zero, one second over an hour, and
    // text that is no number.
    for (const char* time : { "1e300", "-5", "0", "3601", "soon" }) {
        SCOPED_TRACE(time);
        std::string changed = settings;
        changed.replace(changed.find(given), given.size(), std::string("<item id=\"default-setting-timetrial-time\">") + time + "</item>");
        loadConfig(changed + LEVELS);
        // Declared before watch because the callback holds a reference to it, and locals are
        // destroyed in reverse order.
        std::vector<std::string> warnings;
        const auto watch = engine::Log::observe([&warnings](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning && line.find("timetrial") != std::string_view::npos)
                warnings.emplace_back(line);
        });
        m_levels.processLevels();
        // 120 is default-setting-time, so a refused value falls back to the ordinary time and not
        // to the 180 of the original settings.
        EXPECT_EQ(m_levels.getSpecialLevelInfo("timetrial")["time"], 120);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("default time"), std::string::npos) << warnings[0];
    }
}

TEST_F(LevelListTest, NamesFallBackAndTakeQuotesAndCase)
{
    struct Case { int n; bool quotes, upper; const char* name; };
    // Challenge 3 has an empty title and challenge 9 does not exist; both fall back to No Name.
    // The fallback is chosen first, so it takes upper case and quotes like a real title.
    const Case cases[] = {
        { 2, false, true, "CAPPED STARS" },
        { 2, true, false, "'Capped Stars'" },
        { 3, false, true, "NO NAME" },
        { 3, true, false, "'No Name'" },
        { 9, false, false, "No Name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_levels.getLevelName(c.n, c.quotes, c.upper), c.name);
    }
}

TEST_F(LevelListTest, StarGlyphCountsThresholdsReached)
{
    struct Case { int n; long long score; int glyph; };
    // The glyph is 42 plus the number of thresholds the score has reached. Challenge 2 has 1000,
    // 1400 and 1800, so 1399 gives 43 and 1400 gives 44. A challenge that does not exist stays at
    // 42 whatever the score.
    const Case cases[] = {
        { 2, 999, 42 }, { 2, 1000, 43 }, { 2, 1399, 43 }, { 2, 1400, 44 }, { 2, 1800, 45 }, { 2, 99999, 45 },
        { 3, 10, 44 }, { 0, 5000, 42 }, { 4, 5000, 42 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " / " + std::to_string(c.score));
        EXPECT_EQ(m_levels.getStarLevel(c.n, c.score), c.glyph);
    }
}

TEST_F(LevelListTest, AChallengeOpensWhenTheOneBeforeReachesEveryPointsGoal)
{
    struct Case { const char* what; json scores; int n; bool open; };
    // The scores list is indexed by challenge number with a filler at 0, so challenge n is decided
    // by entry n - 1. Challenge 2 has points goals of 300 and 1000, so a score of 999 there keeps
    // challenge 3 shut. A missing list opens challenge 3 but not 0 or 5, so the number is still
    // checked when there are no scores.
    const Case cases[] = {
        { "first is always open", json::parse(R"([""])"), 1, true },
        { "no scores list", nullptr, 3, true },
        { "new player", json::parse(R"(["", {"score": 0}])"), 2, false },
        { "first passed", json::parse(R"(["", {"score": 200}])"), 2, true },
        { "first just short", json::parse(R"(["", {"score": 199}])"), 2, false },
        { "stored as text", json::parse(R"(["", {"score": "200"}])"), 2, true },
        { "second reaches only its first points goal", json::parse(R"(["", {"score": 200}, {"score": 999}])"), 3, false },
        { "second reaches both", json::parse(R"(["", {"score": 200}, {"score": 1000, "attempts": 4}])"), 3, true },
        { "no entry for the one before", json::parse(R"(["", {"score": 200}])"), 3, false },
        { "entry that is no record", json::parse(R"(["", "lots"])"), 2, false },
        { "no challenge 0", nullptr, 0, false },
        { "nothing after the one past the end", nullptr, 5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_levels.availabilityCheck(c.scores, c.n), c.open);
    }
}

TEST_F(LevelListTest, PassedChallengesOfTheCurrentOrAGivenProfile)
{
    EXPECT_EQ(m_levels.countPassedLevels(), 0);
    addPlayer("Ann", json::parse(R"(["", {"score": 200}, {"score": 1000}, {"score": 0}])"));
    addPlayer("Bob", json::parse(R"(["", {"score": 200}])"));
    // Bob was added last and is current, so the call without a number counts his single pass.
    // Profile 0 is Ann, whose score of 0 on challenge 3 leaves her at 2, and profile 7 does not
    // exist.
    EXPECT_EQ(m_levels.countPassedLevels(), 1);
    EXPECT_EQ(m_levels.countPassedLevels(0), 2);
    EXPECT_EQ(m_levels.countPassedLevels(7), 0);

    // The last challenge counts as passed by the same rule, applied to one after it.
    services().cookie->loginUser(0);
    // Written to Ann, who has just been logged in. Her 200 on challenge 3 reaches the points goal
    // of 200 which that challenge gets by default.
    services().cookie->saveUserGameData("story", "scores", json::parse(R"(["", {"score": 200}, {"score": 1000}, {"score": 200}])"));
    EXPECT_EQ(m_levels.countPassedLevels(), 3);

    // users is a local copy, so the erase below reaches the store only through saveData.
    json users = services().cookie->getData("users");
    users[1]["records"].erase("story");
    services().cookie->saveData("users", users);
    EXPECT_EQ(m_levels.countPassedLevels(1), 0);
}

TEST_F(LevelListTest, GoalChecksUseTheStatsAndThePlayersFirstName)
{
    // The find goal below matches the word ann, so {username} must stand for the first name alone,
    // compared without regard to case.
    addPlayer("Ann Lee", json::parse(R"([""])"));
    // The word holds one a and two n's, which is why the letterset n|n is met further down and a|a
    // is not.
    const json word = { { "word", "ann" }, { "colours", { 1, 1, 2 } }, { "positions", json::parse(R"([{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}])") } };
    // goalCheck is given only the goal, so the stats have to be set before the table runs.
    m_levels.setGoalStats({ { "score", 250 }, { "wordlist", { word } }, { "word-ln-3", 1 } });

    struct Case { const char* goal; bool met; };
    const Case cases[] = {
        { R"({"type":"points","value":250})", true },
        { R"({"type":"points","value":251})", false },
        { R"({"type":"find","string":"{username}","value":1})", true },
        { R"({"type":"words","value":1,"length":7})", false },
        { R"({"type":"letterset","value":"","letters":"n|n"})", true },
        { R"({"type":"letterset","value":"","letters":"a|a"})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        EXPECT_EQ(m_levels.goalCheck(json::parse(c.goal)), c.met);
    }

    m_levels.setGoalStats({ { "score", 0 }, { "wordlist", json::array() } });
    // If the text no were read as 0, stats without a single flush would meet this goal, since 0
    // reaches 0.
    EXPECT_FALSE(m_levels.goalCheck({ { "type", "flushes" }, { "value", "no" } }));
}

TEST_F(LevelListTest, AnEmptyOrMissingSectionGivesNoChallenges)
{
    loadConfig(SETTINGS);
    m_levels.processLevels();
    EXPECT_EQ(m_levels.getLevelCount(), 0);
    EXPECT_EQ(m_levels.getStarLevel(1, 1000), 42);
    EXPECT_EQ(m_levels.countPassedLevels(), 0);
    // The special records are built from the settings, so they exist even when there is no levels
    // section.
    EXPECT_EQ(m_levels.getSpecialLevelInfo("timetrial")["time"], 180);
}

} // namespace
} // namespace glimmet
