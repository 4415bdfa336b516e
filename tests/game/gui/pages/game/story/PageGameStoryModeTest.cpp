// Tests of the story game page: the level's rules and panels, its words to find, attempts per level
// and the back key.
#include "game/gui/pages/game/story/PageGameStoryMode.hpp"

#include "game/Services.hpp"
#include "game/gui/pages/game/GamePageFixture.hpp"
#include "game/templates/Overlay.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;

// Levels are numbered from 1 by their position here, so "First Steps" is level 3. It is the only
// one with word goals and its own time setting; the first two just fill the places before it and
// serve the tests that need a plain level.
const char* const LEVELS = R"(
    <item><title>One</title><goals><item type="points" value="10"/></goals></item>
    <item><title>Two</title><goals><item type="points" value="10"/></goals></item>
    <item>
      <title>First Steps</title>
      <goals><item type="find" string="{username}" value="1"/><item type="find" string="Zebra" value="1"/>
             <item type="start" string="qu" value="1"/></goals>
      <settings><item id="time" value="90"/></settings>
    </item>)";

class PageGameStoryModeTest : public testing::GamePageFixture {
protected:
    // The levels are put in place after the base set-up and before any page is shown, so each test
    // starts from the same three.
    void SetUp() override
    {
        GamePageFixture::SetUp();
        useLevels(LEVELS);
    }

    // Opens the game page on a level counted from 1. The scroll value 2 is arbitrary but must
    // match what the panel and back key tests expect to be handed on.
    std::shared_ptr<PageGameStoryMode> showLevel(int level)
    {
        return show<PageGameStoryMode>({{"level", level}, {"levelListAutoScroll", 2}});
    }

    // Announces the end of the countdown to the page on the stage, so it has to follow
    // showLevel().
    static void start() { Helper::stageEvent("gameEvent", {{"method", "countdownComplete"}}); }
};

TEST_F(PageGameStoryModeTest, StartingALevelThreeTimesCountsThreeAttempts)
{
    for (int i = 0; i < 3; ++i) {
        showLevel(3);
        start();
        // Leaving without finishing still counts the attempt.
        game->removeFromParent();
    }
    const json scores = services().cookie->getUserGameData("story", "scores");
    ASSERT_TRUE(scores.is_array());
    // Entries are indexed by level number, so level 3 needs a list of at least four.
    ASSERT_GE(scores.size(), 4u);
    // No game was finished, so the score stays 0 while the attempts add up.
    EXPECT_EQ(scores[3], (json{{"score", 0}, {"attempts", 3}}));
    EXPECT_EQ(services().cookie->getUserGameData("story", "games"), "3");
}

TEST_F(PageGameStoryModeTest, AttemptsOfAStoredEntry)
{
    // Each case is the entry stored for level 2 and what one start should make of it. Null becomes
    // a fresh entry, a missing count starts from 0, and a count kept as the text "4" is read as a
    // number and written back as the number 5. The score is carried over in each case.
    struct Case {
        json stored;
        json expected;
    };
    const std::vector<Case> cases = {
        {nullptr, {{"score", 0}, {"attempts", 1}}},
        {{{"score", 120}}, {{"score", 120}, {"attempts", 1}}},
        {{{"score", 120}, {"attempts", 4}}, {{"score", 120}, {"attempts", 5}}},
        {{{"score", 120}, {"attempts", "4"}}, {{"score", 120}, {"attempts", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // The empty string fills index 0, which is no level, so that level 1 lands at index 1 and
        // the case under test at index 2.
        services().cookie->saveUserGameData("story", "scores", json{"", {{"score", 50}, {"attempts", 2}}, c.stored});
        showLevel(2);
        start();
        const json scores = services().cookie->getUserGameData("story", "scores");
        EXPECT_EQ(scores[2], c.expected);
        EXPECT_EQ(scores[1], (json{{"score", 50}, {"attempts", 2}})) << "other levels stay as they were";
        game->removeFromParent();
    }
}

TEST_F(PageGameStoryModeTest, ScoresThatAreNotAListAreLeftAlone)
{
    // These braces make an object with the key "3", not an array. Even though the key matches the
    // level played, no attempt is counted and the data stays as it was, and the game still runs.
    services().cookie->saveUserGameData("story", "scores", json{{"3", {{"score", 120}}}});
    showLevel(3);
    start();
    EXPECT_EQ(services().cookie->getUserGameData("story", "scores"), (json{{"3", {{"score", 120}}}}));
    EXPECT_FALSE(game->isPaused());
}

TEST_F(PageGameStoryModeTest, WordsToFindAreAcceptedWordsOfTheGame)
{
    auto page = showLevel(3);
    // The player "Anna Maria" is found by first name, in lower case; other words are lowered.
    EXPECT_EQ(page->config["extraWords"], (json{"anna", "zebra"}));
    EXPECT_EQ(page->gameType(), "story");
    EXPECT_EQ(page->levelConfig()["time"], 90);
}

TEST_F(PageGameStoryModeTest, InformationPanelBeforeTheGameAndPaused)
{
    auto page = showLevel(3);
    ASSERT_NE(page->info(), nullptr);
    const json& before = page->info()->config;
    EXPECT_EQ(before["title"], "CHALLENGE");
    EXPECT_EQ(before["titleTwo"], "'FIRST STEPS'");
    EXPECT_EQ(before["level"], 3);
    EXPECT_EQ(before["levelListAutoScroll"], 2);
    EXPECT_EQ(before["friendsTabID"], "");
    EXPECT_EQ(before["paused"], false);

    start();
    // Set before the click because the panel shown on pausing is expected to have a friends tab on
    // this platform. Its id joins the game type and the level: "story-3".
    services().parameters["_targetPlatform"] = "facebook";
    click("pause");
    ASSERT_NE(page->info(), nullptr);
    // Read from info() again, so the checks look at the panel present after the pause.
    const json& paused = page->info()->config;
    EXPECT_EQ(paused["title"], "PAUSED");
    EXPECT_EQ(paused["titleTwo"], "");
    EXPECT_EQ(paused["friendsTabID"], "story-3");
    EXPECT_TRUE(paused["stats"].is_object());
}

TEST_F(PageGameStoryModeTest, BackKeyReturnsToTheChallengeListPage)
{
    auto page = showLevel(3);
    // Drops page changes recorded while the level was opened, so the count below covers the back
    // key alone.
    pages->clear();
    EXPECT_TRUE(page->backButtonHandle());
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ(pages->back()["page"], "play-story");
    EXPECT_EQ(pages->back()["params"]["autoScroll"], 2);
}

TEST_F(PageGameStoryModeTest, AnUnknownLevelPlaysTheDefaultRules)
{
    // Only three levels exist, so level 9 has no settings of its own and gets 120 instead of the
    // 90 of level 3. A level of 0 is raised to 1.
    auto page = showLevel(9);
    EXPECT_EQ(page->levelConfig()["time"], 120);
    EXPECT_EQ(showLevel(0)->level(), 1);
}

} // namespace
} // namespace glimmet
