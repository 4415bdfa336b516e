// Tests of the time trial results panel: placing a score among the best ones, the stored list,
// and the title, stars and sharing that follow.
#include "game/gui/pages/game/timetrial/LevelResultsTimeTrial.hpp"

#include "game/Services.hpp"

#include "../GamePanelFixture.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::LevelResultsTimeTrial;
using nlohmann::json;

namespace {

class LevelResultsTimeTrialTest : public glimmet::testing::GamePanelFixture {
protected:
    // Plays one game to its results and clears only the sounds. The stored list is kept, and
    // building the panel may add to it, so a test has to save the list it needs before each call.
    std::shared_ptr<LevelResultsTimeTrial> finish(long long score)
    {
        output->played.clear();
        return panel<LevelResultsTimeTrial>({{"gameType", "timetrial"}, {"stats", twoWordGame(score)}});
    }

    // Starts at index 1, because index 0 holds the empty string that opens the list and has no
    // "score" to read.
    static std::vector<long long> storedScores()
    {
        std::vector<long long> found;
        const json list = services().cookie->getUserGameData("timetrial", "scores");
        for (std::size_t i = 1; i < list.size(); ++i)
            found.push_back(list[i]["score"].get<long long>());
        return found;
    }
};

// Builds a stored list in the given order, so values must be passed from best to worst as the real
// list is kept. The one-element braces make an array holding an empty string, which puts rank n at
// index n.
json scores(const std::vector<long long>& values)
{
    json list = {""};
    for (long long value : values)
        list.push_back({{"score", value}, {"date", "Sun Apr 20 13:57:14 GMT+0100 2014"}});
    return list;
}

} // namespace

TEST_F(LevelResultsTimeTrialTest, NewScoresArePlacedBelowBetterOnesAndLevelWithEqualOnes)
{
    // A new player's list holds a single score of 0, which any positive score beats.
    const json newPlayer = {"", {{"score", 0}}};
    // A rank of 0 means not placed. With a limit of 3 and a list of 90, 70 and 50, a 60 pushes out
    // the 50 and is third, but another 50 would only tie the last entry and is turned away. Where
    // there is room, a tie takes the rank of its equals: 70 against 90, 70 and 70 is "2=".
    const struct {
        const char* name;
        json list;
        long long score;
        int max;
        int rank;
        std::string suffix;
    } cases[] = {
        {"first game", newPlayer, 50, 10, 1, ""},
        {"zero is never placed", newPlayer, 0, 10, 0, ""},
        {"nor a loss", newPlayer, -5, 10, 0, ""},
        {"ties the two seconds", scores({90, 70, 70}), 70, 10, 2, "="},
        {"only ties the last of a full list", scores({90, 70, 50}), 50, 3, 0, ""},
        {"beats the last of a full list", scores({90, 70, 50}), 60, 3, 3, ""},
        {"tops the list", scores({90, 70, 50}), 95, 3, 1, ""},
        {"ties the top", scores({90, 70}), 90, 10, 1, "="},
        {"no list", json::object(), 10, 10, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placing = LevelResultsTimeTrial::calculateResult(c.list, c.score, c.max);
        EXPECT_EQ(placing.rank, c.rank);
        EXPECT_EQ(placing.suffix, c.suffix);
    }
}

TEST_F(LevelResultsTimeTrialTest, InsertingGoesBeforeEqualScoresAndCutsTheList)
{
    // The rank passed in is also the index to insert at, since index 0 is taken by the empty
    // string. The old 0 entry moves down and is kept while the limit allows.
    const json first = LevelResultsTimeTrial::insertScore({"", {{"score", 0}}}, 50, "now", 1, 10);
    EXPECT_EQ(first, json({"", {{"score", 50}, {"date", "now"}}, {{"score", 0}}}));

    // Rank 2 puts the new 70 at index 2, ahead of both older ones. Five elements are the empty
    // string and four scores.
    const json tie = LevelResultsTimeTrial::insertScore(scores({90, 70, 70}), 70, "now", 2, 10);
    ASSERT_EQ(tie.size(), 5u);
    EXPECT_EQ(tie[2]["date"], "now") << "the most recent of equal scores comes first";

    // The limit counts scores, not the empty string, so a limit of 3 leaves four elements. The 60
    // takes index 3 and the 50 falls off the end.
    const json full = LevelResultsTimeTrial::insertScore(scores({90, 70, 50}), 60, "now", 3, 3);
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(full[3]["score"], 60);
}

TEST_F(LevelResultsTimeTrialTest, APlacedScoreIsStoredWithItsStarsTitleAndShare)
{
    services().cookie->saveUserGameData("timetrial", "scores", scores({90, 70, 70}));
    auto placed = finish(70);
    EXPECT_EQ(placed->placing().rank, 2);
    EXPECT_EQ(placed->config["title"], "YOU PLACED 2ND=");
    EXPECT_EQ(placed->resultsIcon, 44);
    // The tie added a third 70 instead of replacing one, so the default limit leaves room for at
    // least four scores.
    EXPECT_EQ(storedScores(), (std::vector<long long>{90, 70, 70, 70}));
    EXPECT_FALSE(services().cookie->getUserGameData("timetrial", "scores")[2]["date"].get<std::string>().empty());
    EXPECT_EQ(soundsHeard(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(placed->shareData, json({{"type", "game_timetrial"},
                                       {"caption", "Time trial"},
                                       {"title", "I placed 2nd="},
                                       {"description", "I scored 70points"}}));
    EXPECT_EQ(buttonsOf(*placed), (std::vector<std::string>{"BACK:page play", "PLAY AGAIN:retry"}));
    EXPECT_EQ(placed->buttonList()[1]["icon"], 57);
}

TEST_F(LevelResultsTimeTrialTest, StarsFollowTheRankAndAnUnplacedScoreSaysSo)
{
    // Against 90, 80 and 70 these scores rank first to fourth. The icon goes down by one with each
    // rank, and fourth place gets 42, the same as an unplaced score.
    const struct {
        long long score;
        int icon;
    } cases[] = {{95, 45}, {85, 44}, {75, 43}, {65, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Saved again for each case, because the previous finish() inserted its own score and
        // would shift the ranks.
        services().cookie->saveUserGameData("timetrial", "scores", scores({90, 80, 70}));
        EXPECT_EQ(finish(c.score)->resultsIcon, c.icon);
    }

    services().cookie->saveUserGameData("timetrial", "scores", scores({90, 80, 70}));
    // Lowered only after the loop, whose fourth-placed score needs the room. The list is now full,
    // so the 70 merely ties its last entry and is not placed.
    services().config["timetrial-max-scores"] = "3";
    auto missed = finish(70);
    EXPECT_EQ(missed->placing().rank, 0);
    EXPECT_EQ(missed->config["title"], "NO NEW BEST SCORE");
    EXPECT_EQ(missed->config["titleTwo"], "KEEP TRYING");
    EXPECT_EQ(missed->config["height"], PANEL_H + 5);
    EXPECT_EQ(missed->resultsIcon, 42);
    EXPECT_TRUE(missed->shareData.is_null());
    EXPECT_EQ(soundsHeard(), (std::vector<std::string>{"Lose"}));
    // An unplaced score leaves the stored list as it was.
    EXPECT_EQ(storedScores(), (std::vector<long long>{90, 80, 70}));
}
