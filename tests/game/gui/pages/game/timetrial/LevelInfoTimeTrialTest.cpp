// Tests of the time trial information panel: ranking the best scores with ties, and the tab it
// opens on.
#include "game/gui/pages/game/timetrial/LevelInfoTimeTrial.hpp"

#include "game/Services.hpp"

#include "../GamePanelFixture.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::LevelInfoTimeTrial;
using nlohmann::json;

namespace {

using LevelInfoTimeTrialTest = glimmet::testing::GamePanelFixture;

const char* const DATE = "Sun Apr 20 13:57:14 GMT+0100 2014";

// Takes any JSON value as the score, so that the cases can also store text in its place.
json entry(const json& score)
{
    return {{"score", score}, {"date", DATE}};
}

// Writes each ranked entry as rank, suffix, colon and score, so a shared second place with 70
// reads "2=:70". Reading the score as a number throws on text, so processScores() must already
// have converted a stored "55".
std::vector<std::string> ranks(const json& ranked)
{
    std::vector<std::string> found;
    for (const auto& e : ranked)
        found.push_back(std::to_string(e["rank"].get<int>()) + e["suffix"].get<std::string>() + ":" +
                        std::to_string(e["score"].get<long long>()));
    return found;
}

} // namespace

TEST_F(LevelInfoTimeTrialTest, EqualScoresShareARank)
{
    // Lists begin with an empty string, which is not a score. Tied entries share the rank of the
    // first, and the next lower score skips the places they used: after 90, 70 and 70, a 40 is
    // fourth. Entries that are skipped use up no rank, so "55" comes second after 90.
    const struct {
        const char* name;
        json list;
        std::vector<std::string> ranks;
    } cases[] = {
        {"ties in the middle", {"", entry(90), entry(70), entry(70), entry(40)}, {"1:90", "2=:70", "2=:70", "4:40"}},
        {"a new player's list", {"", {{"score", 0}}}, {}},
        {"entries that are no scores are skipped", {"", entry(90), 7, entry("x"), json::object(), entry(0), entry("55")},
         {"1:90", "2:55"}},
        {"ties at the top", {"", entry(80), entry(80), entry(80)}, {"1=:80", "1=:80", "1=:80"}},
        {"no list", json::object(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ranks(LevelInfoTimeTrial::processScores(c.list)), c.ranks);
    }
    // The stored long date comes out as day, month and two-digit year.
    EXPECT_EQ(LevelInfoTimeTrial::processScores(json{"", entry(90)})[0]["date"], "20/04/14");
}

TEST_F(LevelInfoTimeTrialTest, OpensOnTheRulesUntilAScoredGameAndThenListsTheScores)
{
    // An entry with score 0 does not count as a game played, so a new player's list has no scores.
    // In the last case the 30 is enough, even with a 0 beside it.
    const struct {
        const char* name;
        json list;
        bool scores;
    } cases[] = {
        {"a new player", {"", {{"score", 0}}}, false},
        {"an empty list", json::array(), false},
        {"one game", {"", entry(30), {{"score", 0}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelInfoTimeTrial::hasScores(c.list), c.scores);
        // Saved before the panel is built, because the panel picks its first tab from the stored
        // list.
        services().cookie->saveUserGameData("timetrial", "scores", c.list);
        auto info = panel<LevelInfoTimeTrial>({{"gameType", "timetrial"}});
        EXPECT_EQ(info->currentTab(), c.scores ? "scores" : "settings");
        // The tab it opens on is also the first in the row, so the order swaps with the case.
        EXPECT_EQ(tabIds(*info), c.scores ? (std::vector<std::string>{"scores", "settings"})
                                          : (std::vector<std::string>{"settings", "scores"}));
    }
}

TEST_F(LevelInfoTimeTrialTest, ScoresTabShowsEachRankedScoreWithItsPlacingAndDate)
{
    services().cookie->saveUserGameData("timetrial", "scores", json{"", entry(90), entry(70), entry(70), entry(70)});
    auto info = panel<LevelInfoTimeTrial>({{"gameType", "timetrial"}});
    ASSERT_EQ(info->statistics().items().size(), 4u);
    // The equals sign follows the ordinal ending, and all three scores of 70 are second.
    const std::vector<std::string> placings = {"1ST", "2ND=", "2ND=", "2ND="};
    for (std::size_t i = 0; i < placings.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& box = *info->statistics().items()[i];
        EXPECT_EQ(box.config["labelMiddle"], placings[i]);
        EXPECT_EQ(box.config["labelRight"], "20/04/14");
        EXPECT_EQ(box.config["label"], "POINTS");
        // Gives 2, 3, 4 and then 2 again: the colours repeat after three boxes.
        EXPECT_EQ(box.config["colour"], static_cast<int>(i % 3 + 1 + 1) % 5);
    }
    EXPECT_EQ(info->statistics().items()[0]->config["value"], "90");
    // The fourth box sits one panel width to the right of the first, so a page holds three boxes
    // and the next page starts at the same offset.
    EXPECT_EQ(info->statistics().items()[3]->baseX, info->statistics().items()[0]->baseX + PANEL_W);
}
