// Tests of the home menu: the entries' row at the game's screen sizes, the built entries, taps,
// the current player's line, palette changes, the back key and the welcome-back notice.
#include "game/gui/pages/menu/PageMenu.hpp"

#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"
#include "game/gui/pages/menu/MenuItem.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::CookieManager;
using glimmet::Helper;
using glimmet::MemoryCookieStorage;
using glimmet::MenuItem;
using glimmet::PageMenu;
using nlohmann::json;

namespace {

// The order is shared state: index i also picks the block colour PALETTE_0[i], the expected label
// and row.lefts[i]. SetUp writes the same ids in the same order into "menu-items", so a new or
// moved entry has to change in both places.
const std::vector<std::string> ENTRIES = {"play", "achievements", "statistics", "options", "profiles"};

// Builds the JSON a cookie store holds. `current` is an index into the names, kept as text, and it
// isn't checked: profiles({}) gives an empty user list with userID "0", which points at nobody.
// The welcome test uses that as its case without a current profile.
json profiles(std::initializer_list<const char*> names, int current = 0)
{
    // Made an array explicitly, because a default json is null and would stay null when no names
    // are given.
    json users = json::array();
    for (const char* name : names)
        users.push_back({{"name", name}});
    return {{"users", users}, {"userID", std::to_string(current)}, {"tutorial", "1"}};
}

// Supplies what a PageMenu needs before it is built: entry ids, icons, font sizes, texts and a
// player. Tests that need another player or other parameters replace those first and then call
// show().
class PageMenuTest : public glimmet::testing::ToolkitFixture {
protected:
    static constexpr int TILE = 20;

    // The base class runs first, since the lines after it use its texture, services and styles.
    // The defaults at the end describe one profile and no outside account, so a test that changes
    // neither gets a menu without the player's line.
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["tileSize"] = TILE;
        // The blank after the first comma must not reach the id: the entries test compares each
        // item's page with the plain text in ENTRIES.
        services().config["menu-items"] = "play, achievements,statistics,options,profiles";
        const auto white = texture("letters", 0);
        int glyph = 100;
        for (const auto& id : ENTRIES) {
            // Icon and texture must get the same number, so the increment waits until the
            // texture's name is made. The five ids get glyphs 100 to 104, each a 20 by 20 frame,
            // which equals TILE, the icon width the entries test expects.
            services().icons[id] = glyph;
            services().assetStore->addTexture(Assets::textureName("letters", glyph++),
                                           white->subTexture({0, 0, 20, 20}, glimmet::engine::Rectangle{0, 0, 20, 20}));
        }
        for (const char* name : {"label"}) {
            // `auto` takes a copy of the style, so the new size counts only once setStyle puts it
            // back.
            auto style = services().styles->getStyle("menu", name);
            style.size = static_cast<int>(FONT_SIZE);
            services().styles->setStyle("menu", name, style);
        }
        auto style = services().styles->getStyle("generic", "home-user-name");
        style.size = static_cast<int>(FONT_SIZE);
        services().styles->setStyle("generic", "home-user-name", style);
        // The texts are in mixed case while the tests expect capitals, and XXX marks the place of
        // the player's name: "Current User: XXX" with Bob Smith is expected as "CURRENT USER: BOB
        // SMITH".
        const json words = {{"menu-label-play", "Play"},         {"menu-label-achievements", "Awards"},
                            {"menu-label-statistics", "Stats"},  {"menu-label-options", "Options"},
                            {"menu-label-profiles", "Profiles"}, {"home-user-name", "Current User: XXX"},
                            {"welcome-back-title", "Welcome back"}, {"welcome-back-subtitle", "Good to see you, XXX"}};
        for (const auto& [id, text] : words.items())
            services().dictionary->addWord(id, text.get<std::string>());
        useProfiles(profiles({"ann"}));
        services().parameters = json::object();
    }

    // The menu leaves the stage before the base class takes its own set-up down. Looping tests
    // arrive here with a menu they have already removed, so removeFromParent is called a second
    // time on it.
    void TearDown() override
    {
        if (menu)
            menu->removeFromParent();
        menu.reset();
        ToolkitFixture::TearDown();
    }

    // Puts a new manager over an in-memory store holding exactly this JSON in place of the old
    // one. The tests call it before show(), so that the page is built with the store already
    // there.
    static void useProfiles(const json& store)
    {
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>(store));
    }

    // Width and height are always overwritten with the stage's size; other keys in `given` pass
    // through to the page. The previous menu is not taken off the stage here, so a test that shows
    // several must remove each one before the next call.
    std::shared_ptr<PageMenu> show(json given = json::object())
    {
        given["width"] = STAGE_W;
        given["height"] = STAGE_H;
        menu = std::make_shared<PageMenu>(0, 0, given);
        stage->addChild(menu);
        return menu;
    }

    std::shared_ptr<PageMenu> menu;
};

// Needs no stage, because entryLayout is called as a static function on plain numbers. It pins the
// real figures; the tests further down compare the built page with entryLayout's own result.
TEST(PageMenuLayout, TheRowFillsTheWidthBetweenTheMarginsAtTheGameSizes)
{
    // The expected top is half the height the row leaves free, rounded down: (800 - 212) / 2 =
    // 294, and (1536 - 335) / 2 = 600.5 gives 600.
    const struct {
        int width, height;
        float side, top;
    } cases[] = {{1280, 800, 212, 294}, {800, 480, 134, 173}, {2048, 1536, 335, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Screen size and grid are set before calculateTileSize, and the tile is read only after
        // it, so that the margin belongs to this case's screen and not to the one before.
        services().screenWidth = c.width;
        services().screenHeight = c.height;
        services().gridInfo["columns"] = 15;
        services().gridInfo["rows"] = 10;
        Helper::calculateTileSize();
        const auto t = static_cast<float>(Helper::tileSize());
        const auto width = static_cast<float>(c.width), height = static_cast<float>(c.height);
        const auto row = PageMenu::entryLayout(width, height, t, 5);
        EXPECT_EQ(row.side, c.side);
        EXPECT_EQ(row.top, c.top);
        ASSERT_EQ(row.lefts.size(), 5u);
        EXPECT_EQ(row.lefts.front(), t);
        // The distance from one entry's right edge to the next one's left edge has to equal the
        // reported gap. The tolerance absorbs float error from adding up the positions.
        for (std::size_t i = 1; i < row.lefts.size(); ++i)
            EXPECT_NEAR(row.lefts[i] - (row.lefts[i - 1] + row.side), row.gap, 0.01f) << "entry " << i;
        EXPECT_LE(row.lefts.back() + row.side, width - t);
        EXPECT_GT(row.lefts.back() + row.side, width - t - 5) << "the row leaves less than a pixel per entry unused";
        EXPECT_GE(row.top, 0);
        EXPECT_LE(row.top + row.side, height);
    }
}

// With 100 pixels of width and margins of 46, only 8 pixels remain for five entries and their
// gaps. The side then stops at 0, but five positions still come back, so code that indexes `lefts`
// by entry stays within range.
TEST(PageMenuLayout, NoEntriesOrNoRoomGiveAnEmptyRowNotNegativeSizes)
{
    EXPECT_TRUE(PageMenu::entryLayout(800, 480, 46, 0).lefts.empty());
    const auto cramped = PageMenu::entryLayout(100, 80, 46, 5);
    EXPECT_EQ(cramped.side, 0);
    EXPECT_EQ(cramped.lefts.size(), 5u);
}

// Checks where the page puts things by asking for the same row layout and comparing bounds in
// stage coordinates, so any offset of a parent layer counts too.
TEST_F(PageMenuTest, EntriesFollowTheMenuItemsWithTheirTextsColoursIconsAndDelays)
{
    show();
    const auto row = PageMenu::entryLayout(STAGE_W, STAGE_H, TILE, ENTRIES.size());
    const std::vector<std::string> labels = {"PLAY", "AWARDS", "STATS", "OPTIONS", "PROFILES"};
    ASSERT_EQ(menu->items().size(), ENTRIES.size());
    for (std::size_t i = 0; i < ENTRIES.size(); ++i) {
        SCOPED_TRACE(ENTRIES[i]);
        const auto& item = menu->items()[i];
        EXPECT_EQ(item->config["page"], ENTRIES[i]);
        // Entry 0 waits ENTRY_DELAY and entry 2 waits ENTRY_DELAY + 2 * ENTRY_STEP. The doubles
        // are compared exactly, so a sum built up step by step in the page could fail here through
        // rounding alone.
        EXPECT_EQ(item->config["delay"].get<double>(), PageMenu::ENTRY_DELAY + PageMenu::ENTRY_STEP * static_cast<double>(i));
        const auto block = item->block()->getBounds(stage.get());
        EXPECT_EQ(block.x, row.lefts[i]);
        EXPECT_EQ(block.y, row.top);
        EXPECT_EQ(block.width, row.side);
        EXPECT_EQ(block.height, row.side);
        EXPECT_EQ(item->block()->colour(), static_cast<std::uint32_t>(PALETTE_0[i]));
        EXPECT_EQ(item->label()->text(), labels[i]);
        EXPECT_EQ(item->label()->colour(), 0xFFFFFFu);

        // Icon and glyphs centred across the block; as a group, centred down it with the gap between.
        const auto icon = item->icon()->getBounds(stage.get());
        const auto glyphs = item->label()->getTextBounds(stage.get());
        EXPECT_EQ(icon.width, TILE);
        EXPECT_NEAR(icon.x + icon.width / 2, block.x + block.width / 2, 0.5f);
        EXPECT_NEAR(glyphs.x + glyphs.width / 2, block.x + block.width / 2, 1.0f);
        // The gap is 2% of the block's side, rounded to whole pixels: a side of 212 gives 4.24, so
        // 4. A pixel of tolerance is left for the rounding of the positions.
        EXPECT_NEAR(glyphs.y - (icon.y + icon.height), std::round(0.02f * row.side), 1.0f);
        // The space above the icon must match the space below the glyphs, which is what centres
        // the two as one group.
        EXPECT_NEAR(icon.y - block.y, block.y + block.height - (glyphs.y + glyphs.height), 1.0f);
        EXPECT_GE(glyphs.x, block.x);
        EXPECT_LE(glyphs.x + glyphs.width, block.x + block.width);
        // The parts of an entry are children of the page's shared layers and not of the item
        // itself.
        EXPECT_EQ(item->block()->parent(), menu->layers->at("quads").get());
        EXPECT_EQ(item->icon()->parent(), menu->layers->at("graphics").get());
        EXPECT_EQ(item->label()->parent(), menu->layers->at("text").get());
        EXPECT_EQ(item->hit->parent(), menu->layers->at("interface").get());
    }
}

// Just after ENTRY_DELAY the first entry has begun and the second still has ENTRY_STEP to wait.
// The last starts four steps after the first and needs FADE_TIME more, so the second advance ends
// 0.01 seconds past its fade.
TEST_F(PageMenuTest, EntriesFadeInOneAfterAnother)
{
    show();
    advance(PageMenu::ENTRY_DELAY + 0.01);
    EXPECT_GT(menu->items()[0]->label()->alpha(), 0);
    EXPECT_EQ(menu->items()[1]->label()->alpha(), 0);
    advance(MenuItem::FADE_TIME + 4 * PageMenu::ENTRY_STEP);
    for (const auto& item : menu->items()) {
        EXPECT_EQ(item->block()->alpha(), 1);
        EXPECT_EQ(item->icon()->alpha(), 1);
        EXPECT_EQ(item->label()->alpha(), 1);
    }
}

TEST_F(PageMenuTest, ATapOpensTheEntrysPageOnlyWhenReleasedInsideAfterTheFadeIn)
{
    const auto row = PageMenu::entryLayout(STAGE_W, STAGE_H, TILE, ENTRIES.size());
    const float y = row.top + row.side / 2;
    const auto centre = [&](std::size_t i) { return row.lefts[i] + row.side / 2; };
    // Press and lift positions are separate so that a finger can slide. Pressing entry 1 and
    // lifting on entry 2 must open neither page. The gap case uses the point midway between the
    // first two entries, and the 0.3 second wait lands inside the fade.
    const struct {
        const char* name;
        double wait;
        float pressX, liftX;
        std::vector<std::string> pages;
    } cases[] = {
        {"third entry", 2, centre(2), centre(2), {"statistics"}},
        {"last entry", 2, centre(4), centre(4), {"profiles"}},
        {"released on the next entry", 2, centre(1), centre(2), {}},
        {"in the gap between entries", 2, row.lefts[1] - row.gap / 2, row.lefts[1] - row.gap / 2, {}},
        {"still fading in", 0.3, centre(0), centre(0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show();
        // A fresh list for each pass, started after the page is shown, so events from building the
        // page or from earlier passes are not counted.
        const auto events = record("pageEvent");
        advance(c.wait);
        tap(c.pressX, y, c.liftX, y);
        std::vector<std::string> pages;
        for (const auto& e : *events) {
            EXPECT_EQ(e["method"], "change");
            pages.push_back(e["page"].get<std::string>());
        }
        // Comparing the whole list also proves the number of events: a tap that opened its page
        // twice would fail.
        EXPECT_EQ(pages, c.pages);
        // Without this the old menu would stay on the stage next to the next pass's menu.
        menu->removeFromParent();
    }
}

// The line needs at least two profiles and no outside id. An empty "_userID" counts as none, so
// the third case still shows the current player, who is ANN because the index defaults to 0.
TEST_F(PageMenuTest, ThePlayersLineShowsOnlyForSeveralProfilesWithoutAnOutsideAccount)
{
    const struct {
        const char* name;
        json store;
        json parameters;
        std::string line;
    } cases[] = {
        {"one profile", profiles({"ann"}), json::object(), ""},
        {"two profiles", profiles({"ann", "Bob Smith"}, 1), json::object(), "CURRENT USER: BOB SMITH"},
        {"empty outside id", profiles({"ann", "bob"}), {{"_userID", ""}}, "CURRENT USER: ANN"},
        {"outside account", profiles({"ann", "bob"}), {{"_userID", "42"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useProfiles(c.store);
        services().parameters = c.parameters;
        show();
        if (c.line.empty()) {
            // No line means the text object is not created at all, so callers of userName() have
            // to expect null.
            EXPECT_EQ(menu->userName(), nullptr);
        } else {
            ASSERT_NE(menu->userName(), nullptr);
            EXPECT_EQ(menu->userName()->text(), c.line);
            EXPECT_EQ(menu->userName()->colour(), static_cast<std::uint32_t>(PALETTE_0[0]));
            // The glyphs' bottom edge, not the text field's, is level with the logo's bottom edge.
            const auto glyphs = menu->userName()->getTextBounds(stage.get());
            const auto logo = menu->logo()->getBounds(stage.get());
            EXPECT_NEAR(glyphs.y + glyphs.height, logo.y + logo.height, 0.5f);
            // Right-aligned at the side margin; the last glyph's box ends short of its advance.
            EXPECT_NEAR(glyphs.x + glyphs.width, STAGE_W - TILE - (GLYPH_ADVANCE - GLYPH_W), 0.5f);
            // The line starts invisible and ends at USER_NAME_ALPHA rather than at 1.
            EXPECT_EQ(menu->userName()->alpha(), 0);
            advance(PageMenu::CONTENT_DELAY + PageMenu::CONTENT_TIME);
            EXPECT_FLOAT_EQ(menu->userName()->alpha(), PageMenu::USER_NAME_ALPHA);
        }
        menu->removeFromParent();
    }
}

TEST_F(PageMenuTest, LogoAndLineStandAboveTheRowAndTheLineGrowsToTheMargins)
{
    show();
    const auto row = PageMenu::entryLayout(STAGE_W, STAGE_H, TILE, ENTRIES.size());
    // A side of 212 gives a space of 42: the logo ends 42 pixels above the row and the line lies
    // floor(42 / 2) + 1 = 22 above it, just over halfway.
    const float space = std::round(0.2f * row.side);
    const auto logo = menu->logo()->getBounds(stage.get());
    EXPECT_EQ(logo.x, TILE);
    EXPECT_EQ(logo.y + logo.height, row.top - space);
    // The logo's top must fall on a whole pixel.
    EXPECT_EQ(logo.y, std::round(logo.y));
    EXPECT_EQ(menu->logo()->alpha(), 0);

    // A reference to the live object, so the checks after advance() see the same line grown from 1
    // pixel to the full width between the margins, its height unchanged.
    const auto& line = *menu->line();
    EXPECT_EQ(line.x(), TILE);
    EXPECT_EQ(line.y(), row.top - (std::floor(space / 2) + 1));
    EXPECT_EQ(line.quadHeight(), 1);
    EXPECT_EQ(line.quadWidth(), 1);
    EXPECT_FLOAT_EQ(line.alpha(), PageMenu::LINE_ALPHA);
    advance(PageMenu::CONTENT_DELAY + PageMenu::CONTENT_TIME);
    EXPECT_EQ(line.quadWidth(), STAGE_W - 2 * TILE);
    EXPECT_EQ(line.quadHeight(), 1);
    EXPECT_EQ(menu->logo()->alpha(), 1);
}

// The entries have finished fading after 3 seconds, and no time passes between the palette change
// and the check, so a colour that only changed on a later frame would fail.
TEST_F(PageMenuTest, APaletteChangeRecoloursTheEntriesAtOnce)
{
    show();
    advance(3);
    changePalette(1);
    for (std::size_t i = 0; i < menu->items().size(); ++i)
        EXPECT_EQ(menu->items()[i]->block()->colour(), static_cast<std::uint32_t>(PALETTE_1[i])) << i;
}

TEST_F(PageMenuTest, TheBackKeyIsLeftToTheSystemAndTheHeaderHides)
{
    // Recording starts before show(), because the header event is sent while the page is being put
    // up. The flag is cleared first so that a true value afterwards can only come from the page.
    const auto headers = record("headerEvent");
    services().useOSBackEvent = false;
    show();
    EXPECT_TRUE(services().useOSBackEvent);
    EXPECT_FALSE(menu->backButtonHandle());
    ASSERT_EQ(headers->size(), 1u);
    EXPECT_EQ((*headers)[0]["active"], false);
    EXPECT_EQ(menu->config["music"], "options");
    // The flag lives in services() and not in the page, so the test sets it back itself.
    services().useOSBackEvent = false;
}

// Steps to 0.05 seconds before WELCOME_DELAY and then 0.05 past it, which catches a notice that
// comes too early as well as one that is missing. Removing the page between the two steps must
// cancel the notice.
TEST_F(PageMenuTest, TheFirstPageOfARunWelcomesThePlayerBackHalfASecondLater)
{
    const struct {
        const char* name;
        bool firstRun;
        bool removedEarly;
        json store;
        bool sent;
    } cases[] = {
        {"first run", true, false, profiles({"ann", "Bob"}, 1), true},
        {"later page", false, false, profiles({"ann"}), false},
        {"left before the notice", true, true, profiles({"ann"}), false},
        {"no current profile", true, false, profiles({}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useProfiles(c.store);
        const auto events = record("notificationEvent");
        show({{"firstRun", c.firstRun}});
        advance(PageMenu::WELCOME_DELAY - 0.05);
        EXPECT_TRUE(events->empty());
        if (c.removedEarly)
            menu->removeFromParent();
        advance(0.1);
        // Stops the test on a wrong count, because front() below needs an element.
        ASSERT_EQ(events->size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The whole event is compared, so an extra or missing key fails too. The name is BOB
            // because this case's current index is 1.
            const json expected = {{"method", "add"},
                                   {"info",
                                    {{"label", "WELCOME BACK"},
                                     {"labelSub", "GOOD TO SEE YOU, BOB"},
                                     {"graphic", 8},
                                     {"tileColour", Helper::colour("greyPale")},
                                     {"tileLetter", -1},
                                     {"sound", ""}}}};
            EXPECT_EQ(events->front(), expected);
        }
        menu->removeFromParent();
    }
}

} // namespace
