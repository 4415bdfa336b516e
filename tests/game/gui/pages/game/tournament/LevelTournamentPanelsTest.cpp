// Tests of the tournament game's panels: the "time" tab with its rows and clock, the results
// title from the entry's place, and the buttons of both.
#include "game/gui/pages/game/tournament/LevelInfoTournament.hpp"
#include "game/gui/pages/game/tournament/LevelResultsTournament.hpp"

#include "game/Services.hpp"
#include "game/gui/pages/generic/Clock.hpp"

#include "../GamePanelFixture.hpp"

namespace glimmet {
namespace {

using nlohmann::json;

// Builds the two panels on their own, without a page around them. The information panel gets a
// tournament record and is switched between its tabs by stage events; the results panel gets a
// finished game's stats and the service's answer to its save. The words put into the dictionary in
// SetUp are the source of the titles and share texts that the tests expect, so the two have to be
// changed together.
class LevelTournamentPanelsTest : public testing::GamePanelFixture {
protected:
    void SetUp() override
    {
        GamePanelFixture::SetUp();
        // This format turns the record's "25-12-2026" into the "25/12/26" that the first row of
        // the time tab shows.
        services().config["date-display-tournament"] = "DD/MM/YY";
        for (const auto& [id, text] : std::map<std::string, std::string>{
                 {"tournament-info-title", "Tournament"}, {"tournament-title-cycle-2", "Weekly tournament"},
                 {"tournament-complete", "You placed XXX"}, {"tournament-info-button-results", "Results"},
                 {"share-tournament-caption", "Tournament"}, {"share-tournament-title", "I placed {rank}"},
                 {"share-tournament-description", "I scored {score}"}})
            services().dictionary->addWord(id, text);
    }

    // The event goes out on the stage and not to the panel itself, so the owner id has to say
    // whose tab is meant.
    static void showTab(const Panel& panel, const std::string& id)
    {
        Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", id}, {"owner", panel.itemId()}});
    }

    // The numbers reappear in the clock: 3700 seconds left become its "seconds", and the game time
    // of 120 its "warning". Cycle 2 picks both the "icon-cycle-2" icon and the weekly title.
    static json tournament(const std::string& title)
    {
        return {{"id", 7}, {"cycle", 2}, {"date", "25-12-2026"}, {"title", title}, {"time", 120}, {"seconds-left", 3700}};
    }
};

TEST_F(LevelTournamentPanelsTest, TheTimeTabShowsTheDayTheTitleAndTheClock)
{
    // The first case is expected to show the dictionary's title for cycle 2, the second the
    // record's own title; both come out in capitals.
    const struct {
        const char* title;
        std::string shown;
    } cases[] = {{"", "WEEKLY TOURNAMENT"}, {"Christmas cup", "CHRISTMAS CUP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto info = panel<LevelInfoTournament>({{"gameType", "tournament"}, {"tournament", tournament(c.title)}});
        EXPECT_EQ(tabIds(*info), (std::vector<std::string>{"settings", "time"}));
        EXPECT_EQ(buttonsOf(*info), (std::vector<std::string>{"BACK:page play", "PLAY:play"}));
        ASSERT_NE(info->clock(), nullptr);
        EXPECT_EQ(info->clock()->alpha(), 0) << "the clock shows on the time tab only";
        EXPECT_EQ(info->clock()->config["seconds"], 3700);
        EXPECT_EQ(info->clock()->config["warning"], 120);

        showTab(*info, "time");
        advance(1);
        advance(1);
        ASSERT_EQ(info->statistics().items().size(), 2u);
        EXPECT_EQ(info->statistics().items()[0]->config["value"], "icon-calendar");
        EXPECT_EQ(info->statistics().items()[0]->config["label"], "25/12/26");
        EXPECT_EQ(info->statistics().items()[1]->config["value"], "icon-cycle-2");
        EXPECT_EQ(info->statistics().items()[1]->config["label"], c.shown);
        EXPECT_EQ(info->clock()->alpha(), 1);
        // Two item spaces below the first row is the slot right after the two rows, so the clock
        // reads as a third one.
        EXPECT_EQ(info->clock()->y(), info->statistics().items()[0]->y() + 2 * info->itemSpaceY());

        showTab(*info, "settings");
        EXPECT_EQ(info->clock()->alpha(), 0);
        info->removeFromParent();
    }
}

TEST_F(LevelTournamentPanelsTest, TheResultsTitleAndShareTellTheEntrysPlace)
{
    // Covers the ordinal endings: 3 gives "3RD", 1 gives "1ST", and 12 gives "12TH" although it
    // ends in 2. A suffix of "=" for a shared place follows the ending, as in "3RD=".
    const struct {
        int position;
        const char* suffix;
        std::string title;
    } cases[] = {{3, "=", "YOU PLACED 3RD="}, {1, "", "YOU PLACED 1ST"}, {12, "", "YOU PLACED 12TH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const json results = {{"code", "OK"},
                              {"response", {{"entry-saved", "OK"}, {"tournament", {{"entry", {{"position", c.position}, {"suffix", c.suffix}}}}}}}};
        auto done = panel<LevelResultsTournament>({{"gameType", "tournament"}, {"stats", twoWordGame(52)}, {"results", results}});
        EXPECT_EQ(done->config["title"], c.title);
        EXPECT_EQ(done->shareData["type"], "game_tournament");
        EXPECT_EQ(done->shareData["title"], "I placed " + LevelResultsTournament::placing(results));
        EXPECT_EQ(done->shareData["description"], "I scored 52 points");
        EXPECT_EQ(buttonsOf(*done), (std::vector<std::string>{"BACK:page play", "RESULTS:page play-tournament-scores"}));
        done->removeFromParent();
    }
    // Three results panels were built from the same stats, and the record still reads 8, so it
    // does not add up from game to game.
    EXPECT_EQ(CookieManager::counterValue(services().cookie->getUserGameData("tournament", "letters-most")), 8);
}

} // namespace
} // namespace glimmet
