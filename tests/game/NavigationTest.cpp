// Tests of the navigation: the page table, base colours, page records, page changes, the back key,
// app state, page events and the tweet page.
#include "game/GUI.hpp"

#include "engine/platform/UrlOpener.hpp"
#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/gui/PageTable.hpp"
#include "game/gui/pages/PageContextRecovery.hpp"
#include "game/templates/Page.hpp"
#include "game/scenario/HeadlessRun.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::GUI;
using glimmet::Helper;
using glimmet::Page;
using glimmet::PageTable;
using nlohmann::json;

namespace {

// Records what the navigation hands it. "consumeBack" in its record makes it keep the back key.
class ProbePage : public Page {
public:
    // Runs inside make_shared, before the page is in the holder, so this redirect asks for a
    // change while the current one is still being built.
    explicit ProbePage(const json& given) : Page(0, 0, given)
    {
        if (config.contains("redirectOnBuild"))
            redirect(config["redirectOnBuild"].get<std::string>());
    }

    void init() override
    {
        if (config.contains("redirectOnInit"))
            redirect(config["redirectOnInit"].get<std::string>());
        // Something of its own on the juggler, to see it end with the page.
        setAlpha(0);
        // The lambdas hold a bare this, so the tween must not outlive the page; the weak pointer
        // ties the two without owning the page. In the constructor weak_from_this would still be
        // empty. Five seconds outlast the one second that the page change test lets pass.
        services().juggler.tween(weak_from_this(), 5)->animate([this] { return alpha(); }, [this](float a) { setAlpha(a); }, 1);
    }
    bool backButtonHandle() override
    {
        ++backs;
        return glimmet::Record::isTrue(config, "consumeBack");
    }
    void appEventStateChange(bool active) override { states.push_back(active); }
    void pageEventHandle(const json& params) override
    {
        events.push_back(params);
        Page::pageEventHandle(params);
    }
    // Changes the page from inside its own handler and goes on using itself afterwards.
    void buttonClick(const std::string& action) override
    {
        // The next page opens during this call, so the probe must stay alive until the handler
        // returns; otherwise the write to clicked would touch freed memory.
        redirect(action);
        clicked = action;
    }

    int backs = 0;
    std::vector<bool> states;
    std::vector<json> events;
    std::string clicked;
};

// fixed becomes the entry's own parameters, which a change's params are later laid over; the
// lambda builds a new page on each call.
PageTable::Entry probe(json fixed = json::object())
{
    return {"ProbePage", std::move(fixed), [](const json& config) { return std::make_shared<ProbePage>(config); }};
}

class NavigationTest : public glimmet::testing::DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // "Profiles" has a capital on purpose: profiles-first must still find it at position 1.
        services().config["menu-items"] = "play,Profiles,home";
        services().stageWidth = 800;
        services().stageHeight = 600;
        gui = std::make_shared<GUI>();
        stage->addChild(gui);
        gui->buildInterface();
        // The table is emptied once the interface stands, so the tests open probes alone and know
        // exactly which ids are missing.
        gui->pageTable() = PageTable();
        gui->pageTable().add("home", probe());
        gui->pageTable().add("play-story-game", probe());
        gui->pageTable().add("profiles-first", probe({{"method", "new"}}));
    }

    void TearDown() override
    {
        gui.reset();
        DisplayFixture::TearDown();
    }

    static void change(const std::string& page, const json& params = nullptr)
    {
        json event = {{"method", "change"}, {"page", page}};
        // Null leaves the key out altogether, while params of a wrong type are still sent.
        if (!params.is_null())
            event["params"] = params;
        Helper::stageEvent("pageEvent", event);
    }

    std::shared_ptr<ProbePage> current() const { return std::dynamic_pointer_cast<ProbePage>(gui->currentPage()); }

    std::shared_ptr<GUI> gui;
};

TEST_F(NavigationTest, StandardTableListsTheRecoveryPageAndSendsUnknownIdsHome)
{
    const auto table = PageTable::standard();
    ASSERT_TRUE(table.find("recover"));
    EXPECT_EQ(table.find("recover")->className, "PageContextRecovery");
    EXPECT_TRUE(std::dynamic_pointer_cast<glimmet::PageContextRecovery>(table.find("recover")->make(json::object())));
    for (const char* id : {"", "menu", "no-such-page"})
        EXPECT_EQ(table.resolve(id), "home") << id;
    EXPECT_EQ(table.resolve("recover"), "recover");
}

// The id is cut at its first dash and looked up without regard to case: PROFILES-edit becomes
// profiles, at 1, and time-trial finds time at 3. A repeated name counts at its first place. An
// unlisted id or a missing menu gives 0, the same as the first item.
TEST_F(NavigationTest, BaseColourIsTheMenuPositionOfTheIdUpToItsFirstDash)
{
    const struct { const char* menu; const char* id; int colour; } cases[] = {
        {"play,Profiles,home", "play", 0},
        {"play,Profiles,home", "play-story-game", 0},
        {"play,Profiles,home", "profiles-first", 1},
        {"play,Profiles,home", "PROFILES-edit", 1},
        {"play,Profiles,home", "home", 2},
        {"play,Profiles,home", "time-trial", 0},
        {"play,Profiles,home,time", "time-trial", 3},
        {"play,Profiles,home", "", 0},
        {"play,play", "play", 0},
        {"12", "play", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " / " + c.id);
        services().config["menu-items"] = c.menu;
        EXPECT_EQ(PageTable::baseColour(c.id), c.colour);
    }
    services().config.erase("menu-items");
    EXPECT_EQ(PageTable::baseColour("play"), 0);
}

// The colour follows the page that opens, not the id asked for: "credits" is not in the table, so
// home opens with its own 2 rather than the 0 of an unlisted id.
TEST_F(NavigationTest, ChangeOpensTheListedPageOrHomeWithItsBaseColour)
{
    const struct { const char* requested; const char* id; int colour; } cases[] = {
        {"menu", "home", 2}, {"", "home", 2}, {"credits", "home", 2}, {"play-story-game", "play-story-game", 0},
        {"profiles-first", "profiles-first", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        change(c.requested);
        ASSERT_TRUE(current());
        EXPECT_EQ(gui->currentPageId(), c.id);
        EXPECT_EQ(gui->currentPageClass(), "ProbePage");
        EXPECT_EQ(current()->config["baseColour"], c.colour);
        EXPECT_EQ(current()->parent(), gui->pageHolder().get());
        EXPECT_EQ(gui->pageHolder()->numChildren(), 1);
    }
}

// Params lie over the fixed parameters, so edit replaces new. They cannot move baseColour: 4 is
// asked for and home's 2 stays. Params that are no record are ignored, and the final "new" shows
// that the earlier edit left the table's entry unchanged.
TEST_F(NavigationTest, PageRecordHasStageSizeFirstRunAndParamsOverFixedParameters)
{
    change("profiles-first");
    EXPECT_EQ(current()->config["width"], 800);
    EXPECT_EQ(current()->config["height"], 600);
    EXPECT_EQ(current()->config["firstRun"], true);
    EXPECT_EQ(current()->config["method"], "new");

    change("profiles-first", {{"method", "edit"}, {"user", 2}});
    EXPECT_EQ(current()->config["firstRun"], false);
    EXPECT_EQ(current()->config["method"], "edit");
    EXPECT_EQ(current()->config["user"], 2);

    change("home", {{"firstRun", true}, {"baseColour", 4}});
    EXPECT_EQ(current()->config["firstRun"], true);
    EXPECT_EQ(current()->config["baseColour"], 2);

    change("profiles-first", "not a record");
    EXPECT_EQ(current()->config["method"], "new");
}

// The old page is torn down and off the holder and the bus as soon as the new one opens, hence one
// child and buttons + 1, but the object itself goes with the next frame.
TEST_F(NavigationTest, EveryChangeBuildsAFreshPageAndLetsTheOldOneGo)
{
    const auto buttons = services().bus.listenerCount("genericButtonEvent");
    change("play-story-game");
    // Weak, because a shared pointer here would itself keep the page alive.
    std::weak_ptr<ProbePage> first = current();
    change("play-story-game");
    ASSERT_TRUE(current());
    EXPECT_NE(current(), first.lock());
    ASSERT_FALSE(first.expired());
    EXPECT_TRUE(first.lock()->isTornDown());
    EXPECT_EQ(gui->pageHolder()->numChildren(), 1);
    EXPECT_EQ(services().bus.listenerCount("genericButtonEvent"), buttons + 1);

    advance(1.0 / 60);
    EXPECT_TRUE(first.expired());
    advance(1);
    EXPECT_EQ(services().juggler.size(), 1u) << "only the new page's own tween, once the header's are done";
}

// The button event reaches home as buttonClick, which redirects and then sets clicked; finding it
// set shows that the handler ran to its end after the change.
TEST_F(NavigationTest, PageThatChangesThePageFromItsOwnHandlerOutlivesTheCall)
{
    change("home");
    std::weak_ptr<ProbePage> home = current();
    Helper::stageEvent("genericButtonEvent", {{"method", "click"}, {"action", "play-story-game"}});
    EXPECT_EQ(gui->currentPageId(), "play-story-game");
    ASSERT_FALSE(home.expired());
    EXPECT_EQ(home.lock()->clicked, "play-story-game");
    advance(1.0 / 60);
    EXPECT_TRUE(home.expired());
}

// One redirect comes from the constructor, before the page is added, the other from init. Both
// have to wait until the first page stands, and then the target alone must be left in the holder.
TEST_F(NavigationTest, PageThatRedirectsAsItIsAddedIsReplacedOnceItStands)
{
    for (const char* when : {"redirectOnBuild", "redirectOnInit"}) {
        SCOPED_TRACE(when);
        change("play-story-game", {{when, "profiles-first"}});
        EXPECT_EQ(gui->currentPageId(), "profiles-first");
        EXPECT_EQ(gui->pageHolder()->numChildren(), 1);
        EXPECT_EQ(gui->pageHolder()->getChildAt(0), current());
    }
}

// The page is asked first. If it keeps the key, nothing else happens; if not, the page named by
// the header's iconBack opens, and without one the current page stays.
TEST_F(NavigationTest, BackKeyGoesToThePageThenToTheHeadersBackButton)
{
    change("home", {{"consumeBack", true}, {"headerInfo", {{"active", true}, {"iconBack", "play-story-game"}}}});
    auto home = current();
    Helper::stageEvent("softwareKeyEvent", {{"method", "back"}});
    EXPECT_EQ(home->backs, 1);
    EXPECT_EQ(current(), home);

    change("home", {{"headerInfo", {{"active", true}, {"iconBack", "play-story-game"}}}});
    auto open = current();
    Helper::stageEvent("softwareKeyEvent", {{"method", "back"}});
    EXPECT_EQ(open->backs, 1);
    EXPECT_EQ(gui->currentPageId(), "play-story-game");

    change("home", {{"headerInfo", {{"active", true}, {"iconBack", ""}}}});
    auto noBack = current();
    Helper::stageEvent("softwareKeyEvent", {{"method", "back"}});
    EXPECT_EQ(current(), noBack);
}

// The first deactivate comes with no page open and is not replayed to the page opened later, so
// states holds two entries, not three.
TEST_F(NavigationTest, ActivationAndDeactivationReachThePage)
{
    Helper::stageEvent("appEvent", {{"method", "deactivate"}});
    change("home");
    Helper::stageEvent("appEvent", {{"method", "deactivate"}});
    EXPECT_FALSE(services().appActive);
    Helper::stageEvent("appEvent", {{"method", "activate"}});
    EXPECT_TRUE(services().appActive);
    EXPECT_EQ(current()->states, (std::vector<bool>{false, true}));
}

// musicCheck is sent with no page open and is dropped, and restoreHeader is kept from the page, so
// refresh is the one record that arrives, its method included.
TEST_F(NavigationTest, OtherPageEventsReachThePageWholeExceptRestoreHeader)
{
    Helper::stageEvent("pageEvent", {{"method", "musicCheck"}});
    change("home");
    Helper::stageEvent("pageEvent", {{"method", "restoreHeader"}});
    Helper::stageEvent("pageEvent", {{"method", "refresh"}, {"list", "story"}});
    ASSERT_EQ(current()->events.size(), 1u);
    EXPECT_EQ(current()->events[0], (json{{"method", "refresh"}, {"list", "story"}}));
}

// credits resolves to home, which this table lacks, so nothing can be built and the same page
// object stays up.
TEST_F(NavigationTest, WithoutAHomePageAnUnknownIdKeepsTheCurrentPage)
{
    change("play-story-game");
    auto page = current();
    gui->pageTable() = PageTable();
    gui->pageTable().add("play-story-game", probe());
    change("credits");
    EXPECT_EQ(current(), page);
    EXPECT_EQ(gui->currentPageId(), "play-story-game");
}

TEST_F(NavigationTest, TweetOpensTheComposerWithTheShareTextAsOneQueryField)
{
    glimmet::engine::UrlOpener::setHeadless(true);
    services().dictionary = std::make_shared<glimmet::Dictionary>();
    // %23 is a # already encoded for a query and must not come out as %2523, while the plain &
    // becomes %26, since a raw one would end the text field and start another.
    services().dictionary->addWord("twitter-share-default", "Words & more %23glimmet");

    services().config["twitter-address"] = "https://twitter.example/";
    Helper::stageEvent("socialEvent", {{"method", "twitter"}, {"info", {{"score", 120}}}});
    EXPECT_EQ(glimmet::engine::UrlOpener::lastRequested(),
              "https://twitter.example/intent/tweet?source=webclient&text=Words%20%26%20more%20%23glimmet");

    // Neither these schemes nor a missing address may yield anything to open, so the result is
    // empty.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(address);
        services().config["twitter-address"] = address;
        EXPECT_EQ(GUI::tweetAddress(), "");
    }
    services().config.erase("twitter-address");
    EXPECT_EQ(GUI::tweetAddress(), "");
}

// The runner's dump names the page the game shows, as the table resolved the first change.
TEST(NavigationScenario, DumpNamesTheCurrentPageByIdAndClass)
{
    glimmet::testing::HeadlessRun run("navigation-dump");
    // ASSERT, since the two dumps read below are written by this run.
    ASSERT_EQ(run.run("0.5 dump before\n7 dump after\n", 430, "--size 480x320"), 0);
    std::ifstream before(run.folder / "shots" / "before.json");
    std::ifstream after(run.folder / "shots" / "after.json");
    EXPECT_TRUE(json::parse(before, nullptr, false)["page"].is_null());

    const auto changes = run.events("pageEvent", "change");
    ASSERT_EQ(changes.size(), 1u);
    const auto table = PageTable::standard();
    // Resolving the requested id here keeps the test free of page names: an id the table lacks is
    // expected to show as home.
    const std::string id = table.resolve(changes[0]["params"]["page"].get<std::string>());
    const json page = json::parse(after, nullptr, false)["page"];
    ASSERT_TRUE(page.is_object()) << page.dump();
    EXPECT_EQ(page["id"], id);
    EXPECT_EQ(page["class"], table.find(id)->className);
}

} // namespace
