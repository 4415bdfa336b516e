// Tests of the story results panel: judging against the goals, the titles and buttons of each
// outcome, the stored best score, its notice and sharing.
#include "game/gui/pages/game/story/LevelResultsStory.hpp"

#include "../GamePanelFixture.hpp"
#include "game/Services.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::LevelResultsStory;
using nlohmann::json;

namespace {

class LevelResultsStoryTest : public glimmet::testing::GamePanelFixture {
protected:
    // Builds the results panel for one finished game. Sounds and notices are cleared first, so
    // what a test sees afterwards comes from this game alone. The stored scores are not cleared: a
    // second call is judged against what the first one left behind.
    std::shared_ptr<LevelResultsStory> finish(long long score)
    {
        output->played.clear();
        notices->clear();
        return panel<LevelResultsStory>({{"stats", twoWordGame(score)}, {"levelListAutoScroll", 1}});
    }

    // The stored list is indexed by level number, so entry 1 belongs to level 1, the level these
    // panels are played on.
    static json storedScore() { return services().cookie->getUserGameData("story", "scores")[1]["score"]; }
};

} // namespace

TEST_F(LevelResultsStoryTest, AFirstPassIsStoredAndALowerPassLeavesTheBestScore)
{
    auto first = finish(120);
    EXPECT_EQ(first->result, "pass");
    EXPECT_EQ(first->passType(), "first");
    EXPECT_EQ(first->config["title"], "CHALLENGE PASSED");
    EXPECT_EQ(buttonsOf(*first), (std::vector<std::string>{"PLAY AGAIN:retry", "CHALLENGES:page play-story"}));
    EXPECT_EQ(first->buttonList()[1]["actions"]["params"], json({{"autoScroll", 1}}));
    EXPECT_EQ(storedScore(), 120);
    // 120 reaches the 100 mark but not 150, which gives one star.
    EXPECT_EQ(first->resultsIcon, 43) << "one star of 100, 150 and 300";
    EXPECT_EQ(soundsHeard(), (std::vector<std::string>{"Win"}));
    ASSERT_EQ(notices->size(), 1u);
    EXPECT_EQ(notices->at(0)["info"],
              json({{"label", "NEW BEST SCORE"}, {"labelSub", "120 POINTS"}, {"graphic", 8}, {"sound", ""}}));

    // 100 just meets the points goal, so the level counts as passed, yet it does not beat the
    // stored 120. That is why result is "pass" while passType() is "fail", and why the title,
    // sound and missing notice follow the latter.
    auto again = finish(100);
    EXPECT_EQ(again->result, "pass");
    EXPECT_EQ(again->passType(), "fail");
    EXPECT_EQ(again->config["title"], "PASSED AGAIN");
    EXPECT_EQ(buttonsOf(*again), (std::vector<std::string>{"TRY AGAIN:retry", "CHALLENGES:page play-story"}));
    EXPECT_EQ(storedScore(), 120);
    EXPECT_EQ(soundsHeard(), (std::vector<std::string>{"Lose"}));
    EXPECT_TRUE(notices->empty());
    EXPECT_TRUE(again->shareData.is_null());

    // 200 beats the stored 120 and replaces it. It lies between the 150 and 300 marks, so the icon
    // moves up by one to two stars.
    auto better = finish(200);
    EXPECT_EQ(better->passType(), "improved");
    EXPECT_EQ(better->config["title"], "NEW BEST SCORE");
    EXPECT_EQ(storedScore(), 200);
    EXPECT_EQ(better->resultsIcon, 44);
}

TEST_F(LevelResultsStoryTest, AFailKeepsTheStoredScoreAndPutsTheGoalsFirst)
{
    // A passing game comes first so that a best score of 120 exists for the failed game to leave
    // alone.
    finish(120);
    // 60 is below the 100-point goal while the words goal is still met, hence one failed and one
    // passed icon below.
    auto failed = finish(60);
    EXPECT_EQ(failed->result, "fail");
    EXPECT_EQ(failed->config["title"], "CHALLENGE FAILED");
    EXPECT_EQ(tabIds(*failed), (std::vector<std::string>{"goals-failed", "results", "words"}));
    EXPECT_EQ(failed->currentTab(), "goals-failed");
    ASSERT_EQ(failed->statistics().items().size(), 2u);
    EXPECT_EQ(failed->statistics().items()[0]->config["value"], "icon-fail");
    EXPECT_EQ(failed->statistics().items()[1]->config["value"], "icon-pass");
    // The order is reversed compared with a pass, where the retry button comes first.
    EXPECT_EQ(buttonsOf(*failed), (std::vector<std::string>{"CHALLENGES:page play-story", "TRY AGAIN:retry"}));
    EXPECT_EQ(failed->config["height"], PANEL_H + 5);
    EXPECT_EQ(failed->resultsIcon, 42);
    EXPECT_EQ(storedScore(), 120);
    EXPECT_EQ(soundsHeard(), (std::vector<std::string>{"Lose"}));
    // The best counts are still kept on a fail.
    EXPECT_EQ(services().cookie->getUserGameData("story", "letters-most"), "8");
}

TEST_F(LevelResultsStoryTest, AFirstPassSharesFromTheScoreItem)
{
    // Recording has to begin before the click, or the event would be missed.
    auto shares = record("socialEvent");
    auto first = finish(120);
    EXPECT_EQ(first->shareData, json({{"type", "game_story"},
                                      {"caption", "Passed"},
                                      {"title", "I passed Warm Up"},
                                      {"description", "I scored 120points on WARM UP"}}));
    ASSERT_FALSE(first->resultItems.empty());
    auto button = first->resultItems[0]->shareButton();
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(shares->size(), 1u);
    // The event carries the panel's shareData unchanged, so the two are compared directly instead
    // of spelling the text out again.
    EXPECT_EQ(shares->at(0), json({{"method", "twitter"}, {"info", first->shareData}}));
    EXPECT_EQ(first->resultItems[1]->shareButton(), nullptr);
}
