// Tests of the page template: geometry, layers, header record, footer row, stock overlays, music, tear-down.
#include "game/templates/Page.hpp"

#include "game/Assets.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::Assets;
using glimmet::CustomEvent;
using glimmet::Services;
using glimmet::services;
using glimmet::Helper;
using glimmet::Page;
using glimmet::ViewItem;
using nlohmann::json;

namespace {

constexpr float PAGE_W = 800;
constexpr float PAGE_H = 600;

class ClickRecordingPage : public Page {
public:
    // The page takes its size from the two constants, and the test's own record is joined to it;
    // the makers arrive by value and are moved on to the page.
    ClickRecordingPage(const json& given, Page::Makers makers) : Page(0, 0, withKeys({{"width", PAGE_W}, {"height", PAGE_H}}, given), std::move(makers)) {}
    void buttonClick(const std::string& action) override { clicks.push_back(action); }
    std::vector<std::string> clicks;
};

// What the makers built, with the record and place each was given.
struct Made {
    // Held weakly, so that this list never keeps an item alive and expired() shows whether the
    // page really let go of it.
    std::weak_ptr<ViewItem> item;
    float x, y;
    json config;
};

// The fixture gives each page recording makers and listens on the bus for header events, so tests
// can read what a page asked for without real buttons, alerts or error panels.
class PageTest : public glimmet::testing::DisplayFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since it sets the tile size and builds the palettes, textures and
        // stage that pages draw on.
        DisplayFixture::SetUp();
        services().gridInfo["dead-columns"] = 5;
        services().gridInfo["borderY"] = 12;
        auto probe = [this](float x, float y, const json& config) {
            auto item = std::make_shared<ViewItem>(x, y, config);
            made.push_back({item, x, y, config});
            return item;
        };
        makers = {probe, probe, probe, probe};
        // Subscribed before a page exists, because the setup record is already sent while a page
        // is being shown.
        m_header = services().bus.subscribe("headerEvent", [this](CustomEvent& e) { headerEvents.push_back(e.params); });
    }

    void TearDown() override
    {
        // The handler writes into this fixture, while the services object outlives it, so the
        // subscription must end here.
        services().bus.unsubscribe(m_header);
        DisplayFixture::TearDown();
    }

    // Earlier pages stay on the stage and stay subscribed when another is shown. Tests that show
    // several pages must therefore clear headerEvents or read a page's clicks before going on.
    std::shared_ptr<ClickRecordingPage> show(const json& given = json::object())
    {
        auto page = std::make_shared<ClickRecordingPage>(given, makers);
        stage->addChild(page);
        return page;
    }

    static bool inLayer(const Page& page, const std::string& layer, const std::shared_ptr<glimmet::engine::DisplayObject>& part)
    {
        // A missing part gives false instead of a crash, and the parent is compared by address, so
        // an equally named layer of another page does not count.
        return part && part->parent() == page.layers->at(layer).get();
    }

    // What the pages shown are handed: probes that record what they made.
    Page::Makers makers;
    std::vector<Made> made;
    std::vector<json> headerEvents;

private:
    Services::Bus::SubscriptionId m_header = 0;
};

// Child order is drawing order, so a layer's index in layerNames must be its index on the page.
// Touches are left to the interface layer, so parts in the other layers cannot catch them.
TEST_F(PageTest, LayersInOrderAndOnlyTheInterfaceTakesTouches)
{
    auto page = show();
    ASSERT_EQ(page->numChildren(), 8);
    for (int i = 0; i < 8; ++i) {
        const std::string& name = Page::layerNames()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(name);
        EXPECT_EQ(page->getChildAt(i), page->layers->at(name));
        EXPECT_EQ(page->getChildAt(i)->touchable(), name == "interface");
    }
}

TEST_F(PageTest, GeometryFollowsTheTileSizeAndTheFooter)
{
    auto plain = show();
    EXPECT_EQ(plain->borderX, 60);
    EXPECT_FLOAT_EQ(plain->borderY, 36);
    EXPECT_EQ(plain->headerHeight, 60);
    // 504 is the page height of 600 less the header's 60 and the border's 36.
    EXPECT_FLOAT_EQ(plain->contentHeight, 504);
    EXPECT_EQ(plain->columnSpace, 30);

    // The columns share 800 - 2 * 60 = 680, less a gap of 30 between neighbours: two give (680 -
    // 30) / 2 = 325, three give 620 / 3, rounded to 207, and four give 590 / 4 = 147.5, rounded to
    // 148. The space is the step from one column to the next, the width plus 30.
    const struct { const char* key; float width, space; } grids[] = {
        {"1column", 680, 710}, {"2column", 325, 355}, {"3column", 207, 237}, {"4column", 148, 178}};
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.key);
        EXPECT_EQ(plain->grids[grid.key]["width"].get<float>(), grid.width);
        EXPECT_EQ(plain->grids[grid.key]["space"].get<float>(), grid.space);
    }
    // The column index counts from 0, so index 2 of three columns starts at 60 + 474 = 534.
    EXPECT_EQ(plain->columnPosition(3, 2), 60 + 2 * 237);
    EXPECT_EQ(plain->calculateItemHeight(3, 12), 136);
    // Zero rows are treated as one, which keeps the height finite for an empty list.
    EXPECT_EQ(plain->calculateItemHeight(0, 12), plain->calculateItemHeight(1, 12));

    auto footed = show({{"footerButtons", {{{"label", "A"}}}}});
    // A footer costs one and a half tiles, 90, and leaves 414 for the content.
    EXPECT_FLOAT_EQ(footed->contentHeight, plain->contentHeight - 1.5f * TILE_SIZE);
}

// The page's own headerInfo replaces the default record as a whole: keys it leaves out are not
// filled in. Only the method is added, and it is all that remains when headerInfo is not an
// object.
TEST_F(PageTest, HeaderRecordIsTheDefaultOrThePagesOwnWhole)
{
    const struct { json given; json expected; } cases[] = {
        {json::object(), {{"method", "setup"}, {"active", false}, {"title", ""}, {"colour", 0}, {"iconClose", ""}, {"iconBack", ""}}},
        {{{"headerInfo", {{"title", "options"}}}}, {{"method", "setup"}, {"title", "options"}}},
        {{{"headerInfo", "not a record"}}, {{"method", "setup"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.dump());
        headerEvents.clear();
        show(c.given);
        // Exactly one record per page shown; a second setup would be caught here.
        ASSERT_EQ(headerEvents.size(), 1u);
        EXPECT_EQ(headerEvents[0], c.expected);
    }
}

TEST_F(PageTest, FooterButtonsRowCentredAtTheBottomFadingInOneAfterAnother)
{
    auto page = show({{"footerButtons", {{{"label", "ONE"}}, {{"label", "TWO"}, {"width", 50}}, {{"label", "THREE"}, {"action", "x"}}}}});
    ASSERT_EQ(made.size(), 3u);
    ASSERT_EQ(page->footerButtons.size(), 3u);
    // Each button gets a slot of the default width 180 with a gap of 9. The row is 3 * 180 + 2 * 9
    // = 558 wide and starts at (800 - 558) / 2 = 121, with a step of 189. TWO is only 50 wide but
    // still takes a full slot, so THREE stays at 499.
    const float xs[] = {121, 310, 499};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].x, xs[i]);
        EXPECT_EQ(made[i].y, 504);
        EXPECT_EQ(made[i].config["layers"], page->layersId());
        EXPECT_EQ(made[i].config["height"], 60);
        EXPECT_TRUE(inLayer(*page, "quads", page->footerButtons[i]));
        EXPECT_EQ(page->footerButtons[i]->alpha(), 0);
    }
    EXPECT_EQ(made[0].config["width"], 180);
    EXPECT_EQ(made[1].config["width"], 50);
    EXPECT_EQ(made[1].config["label"], "TWO");
    EXPECT_EQ(made[2].config["action"], "x");

    // At 0.45 s the first button has begun to fade in while the third has not, which proves the
    // stagger; by 1.55 s all of them are fully shown.
    advance(0.45);
    EXPECT_GT(page->footerButtons[0]->alpha(), 0);
    EXPECT_EQ(page->footerButtons[2]->alpha(), 0);
    advance(1.1);
    for (const auto& button : page->footerButtons)
        EXPECT_EQ(button->alpha(), 1);
}

TEST_F(PageTest, ButtonClicksReachTheHookAndTheBackSwitchFollowsThePage)
{
    auto page = show({{"useOSBackEvent", true}});
    EXPECT_TRUE(services().useOSBackEvent);
    Helper::stageEvent("genericButtonEvent", {{"method", "click"}, {"action", "play"}});
    // Only the click method reaches the hook, so this second event must leave no entry in clicks.
    Helper::stageEvent("genericButtonEvent", {{"method", "rollOn"}, {"action", "ignored"}});
    EXPECT_EQ(page->clicks, std::vector<std::string>{"play"});

    // The switch is shared by all pages and is set by the latest one shown: a page without the key
    // turns it off, even though the first page is still on the stage.
    show();
    EXPECT_FALSE(services().useOSBackEvent);
    // Only a real boolean true turns the switch on; the string "1" does not.
    show({{"useOSBackEvent", "1"}});
    EXPECT_FALSE(services().useOSBackEvent);
}

TEST_F(PageTest, ClickBlockerIsAddedAndRemovedOnceWithHeaderFades)
{
    auto page = show();
    // Drops the setup record, so that the count below covers the header fades alone.
    headerEvents.clear();
    page->clickBlocker(true);
    // With a blocker in place the second call is ignored: the alpha stays at 0.68 and no further
    // header event goes out. The second removal is ignored too, so four calls make just two
    // events.
    page->clickBlocker(true, 0.2f);
    ASSERT_TRUE(page->blocker);
    EXPECT_TRUE(inLayer(*page, "interface", page->blocker));
    EXPECT_EQ(page->blocker->quadWidth(), PAGE_W);
    EXPECT_EQ(page->blocker->quadHeight(), PAGE_H);
    EXPECT_FLOAT_EQ(page->blocker->alpha(), 0.68f);
    EXPECT_TRUE(page->blocker->touchable());

    page->clickBlocker(false);
    page->clickBlocker(false);
    EXPECT_FALSE(page->blocker);
    EXPECT_EQ(page->layers->at("interface")->numChildren(), 0);
    ASSERT_EQ(headerEvents.size(), 2u);
    EXPECT_EQ(headerEvents[0]["method"], "fade");
    // The header fades to what the blocker lets through, 1 - 0.68 = 0.32. The tolerance is for the
    // float alpha, which is not exact once widened to double. Removal brings the header back to 1.
    EXPECT_NEAR(headerEvents[0]["value"].get<double>(), 0.32, 1e-6);
    EXPECT_EQ(headerEvents[1]["value"], 1);
}

TEST_F(PageTest, SecondAlertBoxReplacesTheFirstAndTheBlockerStaysUntilRemoved)
{
    auto page = show();
    // The extra record is merged into the one the page makes itself, so title reaches the maker
    // next to id, type and layers.
    page->addAlertBox("quit", "confirm", {{"title", "alert-title"}, {"colour", 2}});
    ASSERT_EQ(made.size(), 1u);
    // The box is centred on the whole page, header included: (800 - 420) / 2 = 190 and (600 - 252)
    // / 2 = 174.
    EXPECT_EQ(made[0].x, 190);
    EXPECT_EQ(made[0].y, 174);
    EXPECT_EQ(made[0].config["id"], "quit");
    EXPECT_EQ(made[0].config["type"], "confirm");
    EXPECT_EQ(made[0].config["width"], 420);
    EXPECT_EQ(made[0].config["height"], 252);
    EXPECT_EQ(made[0].config["delay"], 0);
    EXPECT_EQ(made[0].config["layers"], page->layersId());
    EXPECT_EQ(made[0].config["title"], "alert-title");
    EXPECT_TRUE(inLayer(*page, "interface", page->alert));

    page->addAlertBox("reset", "warning");
    ASSERT_EQ(made.size(), 2u);
    // Nothing may still hold the first box once the second is up, while the blocker must outlast
    // the swap, or the page beneath would take touches again.
    EXPECT_TRUE(made[0].item.expired());
    ASSERT_TRUE(page->blocker);
    EXPECT_FLOAT_EQ(page->blocker->alpha(), Page::ALERT_BLOCKER_ALPHA);

    page->removeAlertBox();
    EXPECT_FALSE(page->alert);
    EXPECT_FALSE(page->blocker);
    EXPECT_TRUE(made[1].item.expired());

    // Without an alert window to show, no blocker may shut the player out of the page.
    makers.alertWindow = nullptr;
    // Each page copies the makers when it is built, so clearing one changes this page and not the
    // one shown before.
    auto bare = show();
    bare->addAlertBox("none", "warning");
    EXPECT_FALSE(bare->blocker);
}

TEST_F(PageTest, PreloaderFadedTwiceIsRemovedHalfASecondAfterTheLastFadeBegan)
{
    auto page = show();
    // With no preloader set, both calls must simply do nothing.
    page->preloaderFadeRemove();
    page->preloaderRemove();

    auto panel = std::make_shared<ViewItem>(0, 0);
    std::weak_ptr<ViewItem> weak = panel;
    page->preload = panel;
    page->layers->at("items")->addChild(panel);
    // Now only the page and its items layer own the panel, so the weak pointer expires once both
    // have dropped it.
    panel.reset();

    page->preloaderFadeRemove(0.5);
    advance(0.6);
    // The second call must cancel the first. Left pending, the first removal would come about 1.0
    // s from the start, before the check at 1.5 s; the second falls between 1.5 s and 1.7 s.
    page->preloaderFadeRemove(0.5);
    advance(0.9);
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(page->preload);
    advance(0.2);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(page->preload);
    // An empty juggler shows that neither fade nor removal was left behind to act on a panel that
    // is gone.
    EXPECT_EQ(services().juggler.size(), 0u);
}

TEST_F(PageTest, ErrorPanelTakesThePagesGameTypeAndTheInfoAndGoesIntoItems)
{
    auto page = show({{"gameType", "tournament"}});
    page->showErrorPanel({{"errorTitle", "error-title"}, {"title", "T"}}, 0.3);
    // The second call replaces the first panel and starts from a clean record: the earlier title
    // "T" and delay 0.3 must not carry over, so the whole record is compared, with title "" and
    // delay 0.
    page->showErrorPanel({{"errorTitle", "error-again"}});
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].item.expired());
    const json expected = {{"layers", page->layersId()}, {"title", ""}, {"width", 360}, {"height", 360}, {"delay", 0},
                           {"gameType", "tournament"}, {"errorTitle", "error-again"}};
    EXPECT_EQ(made[1].config, expected);
    // Sideways the panel is centred, (800 - 360) / 2 = 220. In height it sits above the middle,
    // with 102 over it and 138 under it.
    EXPECT_EQ(made[1].x, 220);
    EXPECT_EQ(made[1].y, 102);
    EXPECT_TRUE(inLayer(*page, "items", page->error));
    page->removeErrorPanel();
    EXPECT_TRUE(made[1].item.expired());
}

TEST_F(PageTest, CentredMessageInThePageColourFadesIn)
{
    auto page = show({{"baseColour", 2}});
    page->simpleMessageDisplay("HELLO", 1, 0.5);
    ASSERT_TRUE(page->message);
    EXPECT_TRUE(inLayer(*page, "text", page->message));
    EXPECT_EQ(page->message->text(), "HELLO");
    // The text box is half the page each way, 400 by 300, which leaves a quarter on every side:
    // 200 and 150.
    EXPECT_EQ(page->message->x(), 200);
    EXPECT_EQ(page->message->y(), 150);
    EXPECT_EQ(page->message->boxWidth(), 400);
    EXPECT_EQ(page->message->boxHeight(), 300);
    // baseColour is an index into the current palette, so 2 stands for 0x330000.
    EXPECT_EQ(page->message->colour(), static_cast<std::uint32_t>(PALETTE_0[2]));
    EXPECT_EQ(page->message->alpha(), 0);
    advance(1.6);
    EXPECT_EQ(page->message->alpha(), 1);

    // Our own reference keeps the text alive after the page drops it, so that its parent can still
    // be read.
    auto text = page->message;
    page->simpleMessageRemove();
    EXPECT_FALSE(page->message);
    EXPECT_EQ(text->parent(), nullptr);
}

TEST_F(PageTest, GameModeNavigationMakesTheAllButtonThenOnePerMode)
{
    // The modes are emptied first, so the expected list depends only on the two added here.
    services().sections.gameModes.reset();
    services().sections.gameModes.append_child("item").append_attribute("id") = "story";
    services().sections.gameModes.append_child("item").append_attribute("id") = "timetrial";
    // timetrial gets no icon on purpose, to show that a missing name yields -1.
    services().icons = {{"all", 5}, {"story", 6}};

    json config = {{"baseColour", 3}};
    // The config is changed in place. "all" comes first in the page's base colour, as the mode
    // selected at the start, and the others are grey.
    Page::addGameModeNav(config, glimmet::CookieManager::gameModes());
    EXPECT_EQ(config["footerButtonWidth"], TILE_SIZE);
    const json expected = {
        {{"id", "all"}, {"icon", 5}, {"iconScale", 0.9}, {"label", ""}, {"colour", 3}, {"action", "list-all"}, {"name", "mode-all"}},
        {{"id", "story"}, {"icon", 6}, {"iconScale", 0.9}, {"label", ""}, {"colour", Helper::colour("grey")}, {"action", "list-story"}, {"name", "mode-story"}},
        {{"id", "timetrial"}, {"icon", -1}, {"iconScale", 0.9}, {"label", ""}, {"colour", Helper::colour("grey")}, {"action", "list-timetrial"}, {"name", "mode-timetrial"}},
    };
    EXPECT_EQ(config["footerButtons"], expected);

    auto page = show(config);
    // The page lists just the real modes; "all" has a button but is not a mode.
    EXPECT_EQ(page->gameModes, (std::vector<std::string>{"story", "timetrial"}));
    EXPECT_EQ(made.size(), 3u);

    services().sections.gameModes.reset();
}

// Plays into nothing, remembering only that something plays.
class SilentOutput : public glimmet::SoundHandler::Output {
public:
    // One fixed channel is enough, since the test asks the sound handler which track plays and not
    // the output.
    int play(const std::shared_ptr<glimmet::engine::SoundClip>&, float, float, int) override { return 1; }
    void stop(int) override {}
};

TEST_F(PageTest, MusicOfThePageStartsStopsAndReturnsOnMusicCheck)
{
    // Cookie and sounds must be in the services before the page is shown, because showing it
    // starts its music.
    services().cookie = std::make_shared<glimmet::CookieManager>("glimmet", false, std::make_shared<glimmet::MemoryCookieStorage>());
    auto chunk = std::make_shared<glimmet::engine::SoundClip>();
    services().sounds = std::make_shared<glimmet::SoundHandler>(std::vector<std::string>{"music-menu-1", "music-menu-2"},
                                                             [chunk](const std::string&) { return chunk; },
                                                             std::make_shared<SilentOutput>());
    // musicTrack counts from 0, so track 1 is "music-menu-2".
    auto page = show({{"music", "menu"}, {"musicTrack", 1}});
    EXPECT_EQ(services().sounds->musicPlaying(), "music-menu-2");
    services().sounds->stopMusic();
    // The page remembers its own track, so the check restarts that one after the music was stopped
    // elsewhere.
    page->pageEventHandle({{"method", "musicCheck"}});
    EXPECT_EQ(services().sounds->musicPlaying(), "music-menu-2");
    // A page without music stops what the earlier page was playing.
    show();
    EXPECT_EQ(services().sounds->musicPlaying(), "");
}

TEST_F(PageTest, RemovedPageLetsGoOfItsPartsSubscriptionsAndAnimations)
{
    // The count is taken before the page exists, so the test holds whatever else listens to this
    // event.
    const auto before = services().bus.listenerCount("genericButtonEvent");
    auto page = show({{"footerButtons", {{{"label", "A"}}}}});
    page->clickBlocker(true);
    page->simpleMessageDisplay("BYE");
    page->addAlertBox("a", "warning");
    EXPECT_EQ(services().bus.listenerCount("genericButtonEvent"), before + 1);

    std::weak_ptr<ClickRecordingPage> weak = page;
    stage->removeChild(page.get());
    page.reset();
    // The page can only expire if neither the bus nor the juggler still owns it.
    EXPECT_TRUE(weak.expired());
    for (const auto& part : made)
        EXPECT_TRUE(part.item.expired());
    EXPECT_EQ(services().bus.listenerCount("genericButtonEvent"), before);
    // Runs well past the fades started above; a call left in the juggler would now act on a page
    // that is gone.
    advance(2);
    EXPECT_EQ(services().juggler.size(), 0u);
}

} // namespace
