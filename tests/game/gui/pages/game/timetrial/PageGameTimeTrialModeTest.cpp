// Tests of the time-trial game page: its rules record, its panels, and the page ids that open it.
#include "game/gui/pages/game/timetrial/PageGameTimeTrialMode.hpp"

#include "game/Services.hpp"
#include "game/gui/PageTable.hpp"
#include "game/gui/pages/game/GamePageFixture.hpp"
#include "game/templates/Overlay.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;

// Shows the page through the fixture and reads back what it made of its config: the rules record,
// the information panel before play and after a pause, and the class that the page table builds
// for an id. The base set-up runs first, and the levels are put in place on top of it before a
// page is shown.
class PageGameTimeTrialModeTest : public testing::GamePageFixture {
protected:
    void SetUp() override
    {
        GamePageFixture::SetUp();
        useLevels("");
    }
};

TEST_F(PageGameTimeTrialModeTest, PlaysTheDefaultsForTheTimeTrialsLength)
{
    // The config asks for "story", yet the page is expected to report "timetrial": its own type
    // wins over the one passed in.
    auto page = show<PageGameTimeTrialMode>({{"gameType", "story"}});
    EXPECT_EQ(page->gameType(), "timetrial");
    EXPECT_EQ(page->levelConfig()["time"], 180);
    EXPECT_EQ(page->levelConfig()["minWordLength"], 3);
    EXPECT_EQ(services().levels->getSpecialLevelInfo("timetrial")["time"], 180) << "the list's record is left unchanged";
}

TEST_F(PageGameTimeTrialModeTest, InformationPanelTitlesAndFacebookTab)
{
    services().parameters["_targetPlatform"] = "facebook";
    auto page = show<PageGameTimeTrialMode>();
    ASSERT_NE(page->info(), nullptr);
    EXPECT_EQ(page->info()->config["title"], "TIME TRIAL");
    EXPECT_EQ(page->info()->config["width"], 5 * TILE);
    EXPECT_EQ(page->info()->config["friendsTabID"], "timetrial");
    // Ends the count-in by hand, so the pause click that follows meets a game under way without
    // time being advanced.
    Helper::stageEvent("gameEvent", {{"method", "countdownComplete"}});
    click("pause");
    ASSERT_NE(page->info(), nullptr);
    EXPECT_EQ(page->info()->config["title"], "PAUSED");
    EXPECT_EQ(page->info()->config["paused"], true);
}

TEST_F(PageGameTimeTrialModeTest, PageIdsOpenTheModePages)
{
    const auto table = PageTable::standard();
    struct Case {
        std::string id;
        std::string className;
    };
    for (const Case& c : std::vector<Case>{{"play-story-game", "PageGameStoryMode"},
                                           {"play-timetrial", "PageGameTimeTrialMode"},
                                           {"time-trial", "PageGameTimeTrialMode"}}) {
        SCOPED_TRACE(c.id);
        const auto* entry = table.find(c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->className, c.className);
    }
    // The result of find() can be used unchecked here, because the ASSERT_NE in the loop has
    // already ended the test if "time-trial" had no entry.
    auto page = std::dynamic_pointer_cast<PageGame>(table.find("time-trial")->make({{"width", STAGE_W}, {"height", STAGE_H}}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameType(), "timetrial");
}

} // namespace
} // namespace glimmet
