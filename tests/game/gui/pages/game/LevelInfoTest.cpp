// Tests of the information panel's base: the rules it lists, their boxes and pages, and the
// buttons before a game and while paused.
#include "game/gui/pages/game/LevelInfo.hpp"

#include "GamePanelFixture.hpp"
#include "game/Services.hpp"
#include "game/gui/pages/game/story/LevelInfoStory.hpp"
#include "game/gui/pages/game/timetrial/LevelInfoTimeTrial.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::Helper;
using glimmet::LevelInfo;
using glimmet::LevelInfoStory;
using glimmet::LevelInfoTimeTrial;
using nlohmann::json;

namespace {

using LevelInfoTest = glimmet::testing::GamePanelFixture;

} // namespace

// A limit of 15 leaves the rule out, whether it is stored as a number or as text, while 12 lists
// it. A level config that does not mention the limit lists it too. The rule keeps its place
// between the other two.
TEST_F(LevelInfoTest, TheWordLengthLimitIsListedOnlyWhenTheLevelChangesIt)
{
    const struct {
        json levelConfig;
        std::vector<std::string> ids;
    } cases[] = {
        {{{"maxWordLength", 15}}, {"diagonals", "time"}},
        {{{"maxWordLength", "15"}}, {"diagonals", "time"}},
        {{{"maxWordLength", 12}}, {"diagonals", "maxWordLength", "time"}},
        {json::object(), {"diagonals", "maxWordLength", "time"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelConfig.dump());
        EXPECT_EQ(LevelInfo::settingIds(c.levelConfig), c.ids);
    }
}

TEST_F(LevelInfoTest, RulesTabShowsOneBoxPerRuleThreeToAPage)
{
    // The space after the first comma is deliberate: the ids expected below have none, so the list
    // must be trimmed as it is split. The fourth id is there to need a second page.
    services().config["default-settings-display"] = "diagonals, maxWordLength,time,wordRepeat";
    // The limit of 12 keeps maxWordLength in the list, since 15 would drop it. A rule with the
    // value 0, such as wordRepeat, still gets its box.
    json rules = {{"diagonals", 1}, {"maxWordLength", 12}, {"time", 90}, {"wordRepeat", 0}};
    // Before the first time trial the rules tab is the one that opens.
    auto info = panel<LevelInfoTimeTrial>({{"levelConfig", rules}, {"gameType", "timetrial"}});
    ASSERT_EQ(info->currentTab(), "settings");
    // Stops the test here when a box is missing, as the loop and the position checks index all
    // four.
    ASSERT_EQ(info->statistics().items().size(), 4u);
    const std::vector<std::string> ids = {"diagonals", "maxWordLength", "time", "wordRepeat"};
    for (std::size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(ids[k]);
        const auto& box = *info->statistics().items()[k];
        EXPECT_EQ(box.config["value"], "icon-" + ids[k]);
        EXPECT_EQ(box.config["type"], "setting-" + ids[k]);
        EXPECT_EQ(box.config["layout"], "right");
        // The colour follows the place on the page, not in the whole list: k = 0, 1, 2 give 2, 3,
        // 4, and k = 3 starts again at 2.
        EXPECT_EQ(box.config["colour"], static_cast<int>(k % 3 + 1 + 1) % 5);
    }
    // Boxes of one page stand in a column and share their x. The fourth is one panel width further
    // right, at the height of the first.
    EXPECT_EQ(info->statistics().items()[2]->baseX, info->statistics().items()[0]->baseX);
    EXPECT_EQ(info->statistics().items()[3]->baseX, info->statistics().items()[0]->baseX + PANEL_W) << "the fourth rule starts the second page";
    EXPECT_EQ(info->statistics().items()[3]->baseY, info->statistics().items()[0]->baseY);

    // Leaving the tab takes its boxes away; the scores tab of a new player is its introduction.
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"owner", info->itemId()}, {"id", "scores"}});
    EXPECT_TRUE(info->statistics().items().empty());
    // Pointers are checked because the introduction takes the place of the boxes: with no scores
    // yet, the list just checked stays empty.
    ASSERT_NE(info->intro().title(), nullptr);
    ASSERT_NE(info->intro().icon(), nullptr);
}

TEST_F(LevelInfoTest, ButtonsFollowThePausedStateAndBackReturnsToTheModesOwnPage)
{
    auto story = panel<LevelInfoStory>({{"levelListAutoScroll", 2}});
    EXPECT_EQ(buttonsOf(*story), (std::vector<std::string>{"BACK:page play-story", "PLAY:play"}));
    // The story page hands on the scroll position it was given, while the time trial further down
    // passes the lookup value of its own mode.
    EXPECT_EQ(story->buttonList()[0]["actions"]["params"], json({{"autoScroll", 2}}));
    EXPECT_EQ(story->buttonList()[1]["iconAlign"], "right");

    auto trial = panel<LevelInfoTimeTrial>({{"gameType", "timetrial"}});
    EXPECT_EQ(buttonsOf(*trial), (std::vector<std::string>{"BACK:page play", "PLAY:play"}));
    EXPECT_EQ(trial->buttonList()[0]["actions"]["params"], json({{"autoScroll", Helper::gameModeLookup("timetrial")}}));

    // A paused panel offers the same two buttons in both modes, so one set of expectations serves
    // both.
    for (const char* kind : {"story", "timetrial"}) {
        SCOPED_TRACE(kind);
        const json paused = {{"paused", true}, {"stats", twoWordGame(50)}};
        // Both branches are cast to the base pointer because the conditional operator needs one
        // common type, which two unrelated shared pointers do not give.
        auto info = std::string(kind) == "story" ? std::static_pointer_cast<LevelInfo>(panel<LevelInfoStory>(paused))
                                                 : std::static_pointer_cast<LevelInfo>(panel<LevelInfoTimeTrial>(paused));
        EXPECT_EQ(buttonsOf(*info), (std::vector<std::string>{"RESUME:resume", "QUIT:quit"}));
        EXPECT_EQ(info->buttonList()[1]["iconAlign"], "right");
    }
}
