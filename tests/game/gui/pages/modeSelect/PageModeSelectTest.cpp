// Tests of the mode select page: a panel per mode on its own page, the panels' buttons and tabs by
// the mode's state and the player's records, the page shown first and the play action.
#include "game/Services.hpp"
#include "game/gui/pages/modeSelect/PageModeSelect.hpp"

#include "ModeSelectFixture.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/PageTable.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/modeSelect/GameModeInfo.hpp"
#include "game/gui/pages/modeSelect/GameModeInfoStory.hpp"
#include "game/gui/pages/modeSelect/GameModeInfoTimeTrial.hpp"
#include "game/gui/pages/modeSelect/GameModeInfoTournament.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::DraggableClip;
using glimmet::GameModeInfo;
using glimmet::GameModeInfoStory;
using glimmet::GameModeInfoTimeTrial;
using glimmet::GameModeInfoTournament;
using glimmet::GenericButton;
using glimmet::Helper;
using glimmet::PageModeSelect;
using nlohmann::json;

namespace {

// These tests open the real mode select page on the fixture's stage and read its panels, tabs,
// buttons and dots, or send it clicks, taps and tab events. Each test sets the modes, the profile
// and any saved game data before openModes, because the panels settle their tabs and buttons from
// those when the page is built. The page opened last stays in `page`, which panel() and strip()
// read. What the page asks for in return is checked through recorded page and header events.
class PageModeSelectTest : public glimmet::testing::ModeSelectFixture {
protected:
    std::shared_ptr<PageModeSelect> openModes(json config = json::object())
    {
        // Loops open a page per case, so `page` always means the latest one, and panels fetched
        // from an earlier page say nothing about it.
        page = open<PageModeSelect>(std::move(config));
        return page;
    }

    std::shared_ptr<GameModeInfo> panel(const std::string& mode) const
    {
        // The search goes by the mode's id and not by position, so it works with a shortened mode
        // list too. A mode without a panel gives nullptr, and a page must have been opened first.
        for (const auto& item : page->panels())
            if (item->mode() == mode)
                return item;
        return nullptr;
    }

    static std::vector<std::string> tabTitles(const GameModeInfo& info)
    {
        // Titles come in the order of the tab records, so index 0 is the tab that opens first and
        // the indexes match those of tabIds().
        std::vector<std::string> titles;
        for (const auto& tab : info.tabs().records())
            titles.push_back(tab["title"]);
        return titles;
    }

    // Needs an opened page whose dragList really is a DraggableClip, since the cast result is
    // dereferenced at once. The page keeps the clip alive, so the reference holds until the next
    // page is opened.
    DraggableClip& strip() const { return *std::dynamic_pointer_cast<DraggableClip>(page->dragList); }

    std::shared_ptr<PageModeSelect> page;
};

} // namespace

TEST_F(PageModeSelectTest, OnePanelPerModeOnItsOwnPageCentredInTheContent)
{
    useProfiles({"ann"});
    openModes();
    ASSERT_EQ(page->panels().size(), 3u);
    // The expected sizes come from the fixture's grid constants, so a change of tile size moves
    // the expectation along with the page.
    const float panelW = (DEAD_COLUMNS + 1) * TILE;
    const float panelH = 6 * TILE;
    const char* modes[] = {"story", "timetrial", "tournament"};
    const char* titles[] = {"CHALLENGES", "TIME TRIAL", "TOURNAMENT"};
    const char* subtitles[] = {"BEAT THE GOALS", "RACE THE CLOCK", "SAME GRID"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(modes[i]);
        const auto& info = page->panels()[i];
        EXPECT_EQ(info->mode(), modes[i]);
        // Only the centring is rounded; whole stage widths are added after it. The third panel
        // therefore lies exactly two stage widths to the right of the first, and each panel is
        // centred once its page is scrolled in.
        EXPECT_EQ(info->baseX, std::round((STAGE_W - panelW) / 2) + static_cast<float>(i) * STAGE_W);
        // The panel is centred in the content area alone, so the header's height is added after
        // the rounding.
        EXPECT_EQ(info->baseY, page->headerHeight + std::round((page->contentHeight - panelH) / 2));
        EXPECT_EQ(info->config["title"], titles[i]);
        EXPECT_EQ(info->config["titleTwo"], subtitles[i]);
        EXPECT_EQ(info->config["width"], panelW);
        EXPECT_EQ(info->config["height"], panelH);
        EXPECT_EQ(info->config["delay"], PageModeSelect::PANEL_DELAY);
        // Colours run on from the page's own colour 2, giving 2, 3 and 4 for the three panels; a
        // fourth panel would wrap round to 0.
        EXPECT_EQ(info->config["colour"], (2 + static_cast<int>(i)) % 5);
        EXPECT_EQ(info->config["useMaskedLayers"], false) << "panels move as pages of the list";
    }
    EXPECT_NE(std::dynamic_pointer_cast<GameModeInfoStory>(page->panels()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GameModeInfoTimeTrial>(page->panels()[1]), nullptr);
    // The tournament panel must be neither of the other two types, which would bring in their tabs
    // and statistics.
    EXPECT_EQ(std::dynamic_pointer_cast<GameModeInfoStory>(page->panels()[2]), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<GameModeInfoTimeTrial>(page->panels()[2]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GameModeInfoTournament>(page->panels()[2]), nullptr);
    EXPECT_TRUE(page->panels()[2]->tabs().records().empty()) << "the tournament's panel that is not enabled has no tabs";
    EXPECT_EQ(strip().getCurrentPage(), 0);
    ASSERT_EQ(strip().dots().size(), 3u);
    EXPECT_EQ(strip().config["startColour"], 2) << "the dots start at the page's colour";
}

TEST_F(PageModeSelectTest, HeaderTitleAndButtonsLeadBackToTheMenu)
{
    useProfiles({"ann"});
    // Recording has to start before the page is opened, because the header event is sent while it
    // opens. Only the last event is compared, so earlier header events do no harm.
    const auto headers = record("headerEvent");
    openModes();
    ASSERT_FALSE(headers->empty());
    EXPECT_EQ(headers->back(), (json{{"method", "setup"}, {"active", true}, {"title", "header-mode-select"}, {"colour", 2},
                                     {"iconClose", "menu"}, {"iconBack", "menu"}}));
    EXPECT_EQ(page->config["music"], "options");
}

TEST_F(PageModeSelectTest, OnlyAModeWhoseActiveIsOneGetsThePlayButtonYetEveryModeKeepsItsTabs)
{
    const struct {
        // Only the exact text 1 makes a mode playable. A leading blank, another word or a missing
        // attribute all count as not active, and the empty string here writes an item with no
        // attribute at all.
        const char* active;
        bool playable;
    } cases[] = {{"active='1'", true}, {"active='0'", false}, {"active='yes'", false}, {"active=' 1'", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        // Both modes get the same attribute, so one case covers the story and the time trial panel
        // together.
        useModes(std::string("<item id='story' ") + c.active + "/><item id='timetrial' " + c.active + "/>");
        useProfiles({"ann"});
        openModes();
        for (const char* mode : {"story", "timetrial"}) {
            SCOPED_TRACE(mode);
            const auto info = panel(mode);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->enabled(), c.playable);
            // There is one button in either state: a mode that cannot be played gets a different
            // button, not a missing one.
            ASSERT_EQ(info->buttons().size(), 1u);
            const auto& button = info->buttons()[0];
            if (c.playable) {
                EXPECT_EQ(button->config["label"], "PLAY");
                EXPECT_EQ(button->config["action"], "play");
                EXPECT_EQ(button->config["icon"], 57);
                EXPECT_EQ(button->config["iconAlign"], "right");
                EXPECT_EQ(button->config["colour"], info->config["colour"]);
                EXPECT_FLOAT_EQ(button->alpha(), 1);
            } else {
                EXPECT_EQ(button->config["label"], "COMING SOON");
                EXPECT_EQ(button->config["colour"], Helper::colour("grey"));
                EXPECT_EQ(button->config["action"], "");
                EXPECT_FALSE(button->enabled());
                EXPECT_EQ(button->hit, nullptr) << "a disabled button takes no touches";
                EXPECT_FLOAT_EQ(button->alpha(), GenericButton::DISABLED_ALPHA);
            }
            // The tabs and the intro are checked outside the branch, because they must not depend
            // on whether the mode can be played.
            EXPECT_EQ(info->tabs().items().size(), 2u);
            EXPECT_EQ(info->currentTab(), "about");
            EXPECT_NE(info->intro().title(), nullptr);
        }
    }
}

TEST_F(PageModeSelectTest, AutoScrollOpensTheListOnThatMode)
{
    useProfiles({"ann"});
    const struct {
        // Numbers are page indexes held within the list: 7 ends on the last panel and -1 on the
        // first. The text "1" is not read as a number, so it opens the story panel where the
        // number 1 would open the time trial.
        json config;
        const char* mode;
    } cases[] = {{json::object(), "story"},
                 {{{"autoScroll", Helper::gameModeLookup("timetrial")}}, "timetrial"},
                 {{{"autoScroll", 2}}, "tournament"},
                 {{{"autoScroll", 7}}, "tournament"},
                 {{{"autoScroll", -1}}, "story"},
                 {{{"autoScroll", "1"}}, "story"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump());
        // On that page from the moment the page is built: coming back from a game never slides.
        page = open<PageModeSelect>(c.config, 0);
        EXPECT_EQ(page->panelShown()->mode(), c.mode);
        // The strip moves left by one stage width per page, so page 2 puts it at minus two stage
        // widths.
        EXPECT_FLOAT_EQ(strip().x(), -static_cast<float>(strip().getCurrentPage()) * STAGE_W);
        // The position is checked before and after time passes. A strip that began on page 0 and
        // slid over would fail the first check, and one that drifted away would fail the second.
        run(1);
        EXPECT_FLOAT_EQ(strip().x(), -static_cast<float>(strip().getCurrentPage()) * STAGE_W);
    }
}

TEST_F(PageModeSelectTest, PlayOpensThePageOfTheModeOnScreen)
{
    useProfiles({"ann"});
    // Page 1 is the time trial, so the generic "play" action has to take its target from the panel
    // on screen and not from the first panel.
    openModes({{"autoScroll", 1}});
    click("play");
    EXPECT_EQ(lastChange(), (json{{"method", "change"}, {"page", "play-timetrial"}, {"params", json::object()}}));

    // Without clearing, the change from the click above would still be in the record and the check
    // for emptiness below could not hold.
    pages->clear();
    openModes();
    click("something-else");
    EXPECT_TRUE(pages->empty());
    // The real button, tapped: the page it closes must not take the button with it mid-click.
    const auto button = panel("story")->buttons()[0];
    tap(button->x() + 5, button->y() + 5);
    EXPECT_EQ(lastChange()["page"], "play-story");
}

TEST_F(PageModeSelectTest, StoryPanelOpensOnAboutForANewPlayerAndOnStatisticsOnceAGameIsPlayed)
{
    // The saved count decides the order: above zero puts the statistics first. It may be stored as
    // text or as a number, and text that is no number, such as "lots", counts as no games played.
    const struct {
        json games;
        std::vector<std::string> tabs;
    } cases[] = {{json(), {"about", "statistics"}},
                 {"0", {"about", "statistics"}},
                 {"1", {"statistics", "about"}},
                 {12, {"statistics", "about"}},
                 {"lots", {"about", "statistics"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.games.dump());
        useProfiles({"ann"});
        // The null case saves nothing at all, which is the state of a profile that never played,
        // as opposed to a stored "0".
        if (!c.games.is_null())
            services().cookie->saveUserGameData("story", "games", c.games);
        openModes();
        const auto info = panel("story");
        EXPECT_EQ(tabIds(*info), c.tabs);
        EXPECT_EQ(info->currentTab(), c.tabs[0]);
        EXPECT_EQ(tabTitles(*info)[0], c.tabs[0] == "about" ? "ABOUT" : "STATISTICS");
        if (c.tabs[0] == "statistics") {
            ASSERT_EQ(info->statistics().items().size(), 1u);
            // Values are shown as text, so the number 12 is expected as "12". A stored string is
            // taken with get, because dump would put quotes round it.
            EXPECT_EQ(info->statistics().items()[0]->config["value"], c.games.is_string() ? c.games.get<std::string>() : c.games.dump());
            // The row takes the colour after the panel's: panel colour 2 gives 3, and 4 would wrap
            // to 0.
            EXPECT_EQ(info->statistics().items()[0]->config["colour"], (info->config["colour"].get<int>() + 1) % 5);
            // Only the current tab's content exists, so the intro has no title while the
            // statistics are open.
            EXPECT_EQ(info->intro().title(), nullptr);
        } else {
            EXPECT_TRUE(info->statistics().items().empty());
            ASSERT_NE(info->intro().title(), nullptr);
            EXPECT_EQ(info->intro().title()->text(), "STORY");
            ASSERT_NE(info->intro().icon(), nullptr);
            EXPECT_EQ(info->intro().icon()->config["letter"], 54);
        }
    }
}

TEST_F(PageModeSelectTest, SwitchingTabsRemovesWhatTheOldTabShowed)
{
    useProfiles({"ann"});
    openModes();
    const auto info = panel("story");
    ASSERT_EQ(info->currentTab(), "about");
    // The event goes out on the stage and not to a panel directly; `owner` carries the item id of
    // the panel whose tabs changed.
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "statistics"}, {"owner", info->itemId()}});
    EXPECT_EQ(info->intro().title(), nullptr);
    EXPECT_EQ(info->intro().text(), nullptr);
    // The games row is there even though nothing was saved for this player.
    EXPECT_EQ(info->statistics().items().size(), 1u);
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "about"}, {"owner", info->itemId()}});
    EXPECT_TRUE(info->statistics().items().empty());
    EXPECT_NE(info->intro().text(), nullptr);
}

TEST_F(PageModeSelectTest, TimeTrialShowsItsBestScoresFirstOnlyWhenTheFirstIsAboveZero)
{
    const struct {
        const char* name;
        // Entry 0 of the stored list is a placeholder and the best score sits at index 1, so a
        // list holding only the placeholder has no scores. A score kept as text, "250", counts
        // like a number.
        json scores;
        std::vector<std::string> tabs;
    } cases[] = {{"new player", json(), {"about", "no-scores"}},
                 {"first score 0", json::parse(R"(["", {"score": 0}])"), {"about", "no-scores"}},
                 {"no entry after the placeholder", json::parse(R"([""])"), {"about", "no-scores"}},
                 {"scores kept as text", json::parse(R"(["", {"score": "250", "date": "Sun Apr 20 13:57:14 GMT+0100 2014"}])"),
                  {"statistics", "about"}},
                 {"two scores", json::parse(R"(["", {"score": 900, "date": "Sun Apr 20 13:57:14 GMT+0100 2014"},
                                                   {"score": 400, "date": "Mon Apr 21 13:57:14 GMT+0100 2014"}])"),
                  {"statistics", "about"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useProfiles({"ann"});
        if (!c.scores.is_null())
            services().cookie->saveUserGameData("timetrial", "scores", c.scores);
        openModes();
        const auto info = panel("timetrial");
        EXPECT_EQ(tabIds(*info), c.tabs);
        EXPECT_EQ(info->currentTab(), c.tabs[0]);
        const auto titles = tabTitles(*info);
        // The scores tab is second when "about" leads and first otherwise. Its id differs between
        // "no-scores" and "statistics", yet the player sees the same title.
        EXPECT_EQ(titles[c.tabs[0] == "about" ? 1 : 0], "BEST SCORES") << "the scores tab keeps its title either way";
        EXPECT_EQ(titles[c.tabs[0] == "about" ? 0 : 1], "ABOUT");
    }
}

TEST_F(PageModeSelectTest, TimeTrialStatisticsListTheBestScoresByRankWithTheirDates)
{
    useProfiles({"ann"});
    services().cookie->saveUserGameData("timetrial", "scores", json::parse(R"(["", {"score": 900, "date": "Sun Apr 20 13:57:14 GMT+0100 2014"},
                                                                              {"score": 400, "date": "Mon Apr 21 13:57:14 GMT+0100 2014"}])"));
    services().cookie->saveUserGameData("timetrial", "games", "7");
    openModes();
    const auto info = panel("timetrial");
    // Two scores and the games count make three rows; the placeholder at index 0 gets none.
    ASSERT_EQ(info->statistics().items().size(), 3u);
    // The stored date text is shortened to day, month and year, so "Sun Apr 20 13:57:14 GMT+0100
    // 2014" becomes 20/04/2014. The games row has no date and leaves the right label empty.
    const json expected[] = {{{"value", "900"}, {"label", "POINTS"}, {"labelRight", "20/04/2014"}},
                             {{"value", "400"}, {"label", "POINTS"}, {"labelRight", "21/04/2014"}},
                             {{"value", "7"}, {"label", "GAMES"}, {"labelRight", ""}}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Only the listed keys are compared, so a row may carry further settings without failing
        // here.
        for (const auto& [key, value] : expected[i].items())
            EXPECT_EQ(info->statistics().items()[i]->config[key], value) << key;
    }
}

TEST_F(PageModeSelectTest, NoScoresTabExplainsWithTheQuestionIcon)
{
    useProfiles({"ann"});
    openModes();
    const auto info = panel("timetrial");
    // A new player starts on "about", so the tab has to be switched by event before its
    // explanation can be read.
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "no-scores"}, {"owner", info->itemId()}});
    ASSERT_NE(info->intro().title(), nullptr);
    EXPECT_EQ(info->intro().title()->text(), "NO SCORES YET");
    EXPECT_EQ(info->intro().text()->text(), "Play one.");
    EXPECT_EQ(info->intro().icon()->config["letter"], 75);
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "about"}, {"owner", info->itemId()}});
    // Going back must rebuild the intro with the mode's own title, since both tabs show their text
    // through the same intro.
    EXPECT_EQ(info->intro().title()->text(), "TRIAL");
}

TEST_F(PageModeSelectTest, ASingleModeDoesNotDrag)
{
    useModes("<item id='timetrial' active='1'/>");
    useProfiles({"ann"});
    // Index 1 is past the end of a list of one, so this also covers holding the index to the only
    // panel.
    openModes({{"autoScroll", 1}});
    ASSERT_EQ(page->panels().size(), 1u);
    // With no hit area the strip receives no touches, which is what stops the drag below.
    EXPECT_EQ(strip().hit, nullptr);
    EXPECT_TRUE(strip().dots().empty());
    const auto info = page->panels()[0];
    const float before = info->x();
    // The finger moves 200 units to the left and lifts, a gesture that would turn the page on a
    // strip that takes touches.
    stage->processTouch(1, glimmet::engine::TouchPhase::Began, 300, 120);
    stage->processTouch(1, glimmet::engine::TouchPhase::Moved, 100, 120);
    stage->processTouch(1, glimmet::engine::TouchPhase::Ended, 100, 120);
    // Time passes before the comparison, so a slide that only starts after the finger lifts would
    // show up as well.
    run(1);
    EXPECT_EQ(info->x(), before);
    EXPECT_EQ(page->panelShown(), info);
}

TEST_F(PageModeSelectTest, NoModesLeaveAnEmptyPageThatIgnoresPlay)
{
    useModes("");
    useProfiles({});
    openModes();
    EXPECT_TRUE(page->panels().empty());
    // With no panels there is none to show, so the play action must cope with a null panel and
    // send no page change.
    EXPECT_EQ(page->panelShown(), nullptr);
    click("play");
    EXPECT_TRUE(pages->empty());
}

TEST_F(PageModeSelectTest, PageTableOpensTheModeAndChallengeSelectPages)
{
    // Only the table is read here and no page is built. Each id is asserted to be found before its
    // entry is dereferenced.
    const auto table = glimmet::PageTable::standard();
    ASSERT_NE(table.find("play"), nullptr);
    EXPECT_EQ(table.find("play")->className, "PageModeSelect");
    ASSERT_NE(table.find("play-story"), nullptr);
    EXPECT_EQ(table.find("play-story")->className, "PageGameStoryModeLevelSelect");
}
