// Options page: where the palette rows go, the switches and the sound they govern, a language change
// and its failure, and a palette change recolouring the page.
#include "game/gui/pages/options/PageOptions.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Constants.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/data/TempFolder.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"
#include "game/gui/pages/options/DictionaryOverlay.hpp"
#include "game/gui/pages/options/OptionsItem.hpp"
#include "game/gui/pages/options/PaletteItem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::CookieManager;
using glimmet::DictionaryOverlay;
using glimmet::MemoryCookieStorage;
using glimmet::OptionsItem;
using glimmet::PageOptions;
using glimmet::services;
using glimmet::SpellingManager;
using nlohmann::json;

namespace {


// Checks the palette layout as plain arithmetic first, then drives a whole options page by tapping
// its rows. The fixture builds the page over a profile held in memory, word lists in a temporary
// folder, and recorders for sounds and page events. A tap may only send a page event, so the tests
// hand the recorded events back with forwardPageEvents() before they look at the result. Word
// lists load on the main task queue, which has to be idle before a test relies on the language in
// use.
TEST(PageOptionsLayout, PalettesFillColumnsOfRowsThenStripPagesOfFourColumns)
{
    // With a pitch of 20, a height of 85 holds four rows, so 11 palettes need three columns and
    // fit one page. A height of 45 holds two rows, hence six columns and two pages of four
    // columns. A height of 5 is raised to one row, hence 11 columns and three pages.
    const float top = 100, pitch = 20, left = 20, columnPitch = 70, stage = 320;
    const struct {
        float available;
        int rows, pages;
        bool throughStrip;
        // One palette is probed per case. Palette 9 with two rows to a column is in column 4, row
        // 1, the first column of the second page.
        int probe, column, row, page;
    } cases[] = {
        {85, 4, 1, false, 10, 2, 2, 0},
        {45, 2, 2, true, 9, 4, 1, 1},
        // No room for a whole row: a row to a column rather than none.
        {5, 1, 3, true, 10, 10, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("available " + std::to_string(c.available));
        const auto layout = PageOptions::paletteLayout(11, top, c.available, pitch, left, columnPitch, stage);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.pages, c.pages);
        EXPECT_EQ(layout.throughStrip, c.throughStrip);
        ASSERT_EQ(layout.spots.size(), 11u);
        EXPECT_EQ(layout.spots[0].x, left);
        EXPECT_EQ(layout.spots[0].y, top);
        const auto spot = layout.spots[c.probe];
        // Columns are counted across all pages, so the remainder gives the place within a page.
        // Column 4 on page 1 lies at 20 + 0 + 320 = 340, and column 10 on page 2 at 20 + 140 + 640
        // = 800.
        EXPECT_EQ(spot.x, left + static_cast<float>(c.column % 4) * columnPitch + static_cast<float>(c.page) * stage);
        EXPECT_EQ(spot.y, top + static_cast<float>(c.row) * pitch);
    }
}

// Everything the page reads from the shared services is put in place before it is built, and the
// base fixture's own set-up and tear-down enclose all of it.
class PageOptionsTest : public glimmet::testing::ToolkitFixture {
protected:
    static constexpr int TILE = 20;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["tileSize"] = TILE;
        services().gridInfo["dead-columns"] = 5;
        // Each text names its own id, so a test can tell from the panel's subtitle which of the
        // three messages is showing.
        for (const char* id : {"options-dictionary-change-start", "options-dictionary-change-end", "options-dictionary-change-error"})
            services().dictionary->addWord(id, std::string("text of ") + id);
        // "cat" in the first language, "chat" in the second; the third has no word list.
        m_assets.write("dictionaries/xx_A/xx_A_aff.aff", "SET UTF-8\n");
        // The first line of a .dic file is its number of entries; the words follow.
        m_assets.write("dictionaries/xx_A/xx_A_dic.dic", "1\ncat\n");
        m_assets.write("dictionaries/xx_B/xx_B_aff.aff", "SET UTF-8\n");
        m_assets.write("dictionaries/xx_B/xx_B_dic.dic", "1\nchat\n");
        // This language has an affix file and no .dic, so choosing it makes the load fail and
        // leads to the error message.
        m_assets.write("dictionaries/xx_C/xx_C_aff.aff", "SET UTF-8\n");
        // The path must be set before the first loadDictionary call below, which looks for its
        // files under it.
        glimmet::Assets::setFilePath("local", m_assets.path().string() + "/");
        services().languages = {{"xx_A", "Aa"}, {"xx_B", "Bb"}, {"xx_C", "Cc"}};
        services().links = {{"link", "web", "Site", "https://example.org/"}};
        services().sections.paletteRestrictions.reset();
        services().sections.paletteRestrictions.append_child("item").append_attribute("count") = 5;
        // The profile leaves out the colour marks switch on purpose for the tests: its default can
        // only be seen while the field is unset.
        services().cookie = std::make_shared<CookieManager>(
            "glimmet", false,
            std::make_shared<MemoryCookieStorage>(
                json{{"users", {{{"name", "ann"}, {"sfx", "1"}, {"music", "1"}, {"palette", "0"}}}}, {"userID", "0"}}));
        services().spelling = std::make_shared<SpellingManager>();
        services().spelling->loadDictionary("xx_A");
        // Waiting here means the page is built with xx_A already in use, so its row starts out as
        // the selected one.
        glimmet::engine::TaskQueue::main().waitIdle();
        // The sounds are registered before the page exists, because the page starts its music when
        // it opens.
        sounds = recordSounds({"SFX-Button", "music-options-1"});
        pageEvents = record("pageEvent");
        page = std::make_shared<PageOptions>(0, 0, json{{"width", STAGE_W}, {"height", STAGE_H}, {"music", "options"}});
        stage->addChild(page);
        run(2);
    }

    void TearDown() override
    {
        // No load may still be running when the page it reports to is released.
        glimmet::engine::TaskQueue::main().waitIdle();
        // The stage holds the page as well as the fixture does, so both have to let go before it
        // is destroyed.
        page->removeFromParent();
        page.reset();
        ToolkitFixture::TearDown();
    }

    std::shared_ptr<OptionsItem> row(const std::string& key, const std::string& value) const
    {
        // Switches are found by "cookieID" and languages by "id". With no match the result is
        // null, which tapRow cannot take.
        for (const auto& r : page->rows())
            if (glimmet::Record::text(r->config, key) == value)
                return r;
        return nullptr;
    }

    void tapRow(const std::shared_ptr<OptionsItem>& r)
    {
        // The bounds are taken in stage coordinates, so the tap lands in the middle of the row
        // however deeply it is nested.
        const auto box = r->getBounds(stage.get());
        tap(box.x + box.width / 2, box.y + box.height / 2);
    }

    // What the navigation does with the page events the page's parts send.
    void forwardPageEvents()
    {
        // The events are copied and the record cleared before any is handled. An event sent during
        // handling then stays in the record for the next call and cannot disturb this loop.
        const auto events = *pageEvents;
        pageEvents->clear();
        for (const auto& e : events)
            page->pageEventHandle(e);
    }

    // The folder lives as long as the fixture, because the tests load further languages from it
    // while they run.
    glimmet::test::TempFolder m_assets;
    std::shared_ptr<SoundLog> sounds;
    std::shared_ptr<std::vector<json>> pageEvents;
    std::shared_ptr<PageOptions> page;
};

TEST_F(PageOptionsTest, SwitchesFlipTheProfileFieldAndTheSoundFollows)
{
    const auto sfx = row("cookieID", "sfx");
    const auto music = row("cookieID", "music");
    const auto marks = row("cookieID", glimmet::Constants::COLOUR_MARKS_SWITCH);
    ASSERT_TRUE(sfx && music && marks);
    EXPECT_TRUE(sfx->selected());
    EXPECT_TRUE(marks->selected()) << "colour marks are on for a profile that never set them";
    EXPECT_EQ(services().sounds->musicPlaying(), "music-options-1");

    // The steps share one page and run in order, each starting from the state the last one left.
    // Every switch goes off and then on again.
    const struct {
        std::shared_ptr<OptionsItem> item;
        const char* stored;
        // Switching the effects off is silent and switching them on is heard, so the press sound
        // must follow the new setting and not the old one.
        bool buttonHeard;
        const char* playing;
    } steps[] = {
        {sfx, "0", false, "music-options-1"},
        {sfx, "1", true, "music-options-1"},
        {music, "0", true, ""},
        {music, "1", true, "music-options-1"},
        {marks, "0", true, "music-options-1"},
        {marks, "1", true, "music-options-1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(glimmet::Record::text(s.item->config, "cookieID") + " to " + s.stored);
        // The log is emptied so that only this tap's sound is counted, not one from an earlier
        // step.
        sounds->played.clear();
        tapRow(s.item);
        forwardPageEvents();
        EXPECT_EQ(services().cookie->getUserData(glimmet::Record::text(s.item->config, "cookieID")), s.stored);
        EXPECT_EQ(s.item->selected(), std::string(s.stored) == "1");
        // The mark on the row's first tile has to agree with the stored value, or the player would
        // see the wrong state.
        EXPECT_EQ(s.item->tiles().front()->letterImage()->visible(), s.item->selected());
        bool heard = false;
        for (const auto& sound : sounds->played)
            heard = heard || sound.id == "Button";
        EXPECT_EQ(heard, s.buttonHeard);
        EXPECT_EQ(services().sounds->musicPlaying(), s.playing);
    }
}

TEST_F(PageOptionsTest, ALanguageLoadsBehindThePanelOrTheOldOneStays)
{
    // The two words prove which list is really loaded: after the change to xx_B "chat" is accepted
    // and "cat" is not, while the failed change to xx_C leaves it the other way round.
    const struct {
        const char* language;
        const char* subtitle;
        const char* kept;
        const char* accepted;
        const char* refused;
    } cases[] = {
        {"xx_B", "options-dictionary-change-end", "xx_B", "chat", "cat"},
        {"xx_C", "options-dictionary-change-error", "xx_A", "cat", "chat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The first case ends with xx_B in use, so each case loads xx_A again and builds a new
        // page whose marks start from it.
        services().spelling->loadDictionary("xx_A");
        glimmet::engine::TaskQueue::main().waitIdle();
        page->removeFromParent();
        page = std::make_shared<PageOptions>(0, 0, json{{"width", STAGE_W}, {"height", STAGE_H}});
        stage->addChild(page);
        run(2);
        // Events from opening the page are dropped, so that the counts below cover the taps alone.
        pageEvents->clear();

        // The language already in use does nothing.
        tapRow(row("id", "xx_A"));
        EXPECT_TRUE(pageEvents->empty());

        tapRow(row("id", c.language));
        ASSERT_EQ(pageEvents->size(), 1u);
        EXPECT_EQ((*pageEvents)[0], (json{{"method", "dictionaryChange"}, {"language", c.language}}));
        forwardPageEvents();
        ASSERT_TRUE(page->dictionaryPanel());
        EXPECT_TRUE(page->blocker);
        EXPECT_EQ(page->dictionaryPanel()->titleTwo()->text(), "TEXT OF OPTIONS-DICTIONARY-CHANGE-START");

        // Nothing under the panel takes presses while it stands.
        tapRow(row("cookieID", "sfx"));
        EXPECT_EQ(services().cookie->getUserData("sfx"), "1");

        // The result is read straight after the queue is idle, with no further time run, so the
        // subtitle must have changed by the time the load is reported.
        run(1.5);
        glimmet::engine::TaskQueue::main().waitIdle();
        EXPECT_EQ(page->dictionaryPanel()->titleTwo()->text(), glimmet::Helper::toUpper(std::string("text of ") + c.subtitle));
        // The wait covers the longer of the stays, the one after an error, with a little to spare,
        // so the same line serves both cases.
        run(DictionaryOverlay::ERROR_WAIT + 0.1);
        // A single event also shows that the tap under the panel sent nothing, as the record was
        // last cleared when the change was forwarded.
        ASSERT_EQ(pageEvents->size(), 1u);
        // Completion is sent after a failure too, carrying the language that stays in use. The
        // page closes the panel and moves the mark in the same way for both outcomes.
        EXPECT_EQ((*pageEvents)[0], (json{{"method", "dictionaryChangeComplete"}, {"language", c.kept}}));
        forwardPageEvents();
        EXPECT_FALSE(page->dictionaryPanel());
        EXPECT_FALSE(page->blocker);
        for (const char* id : {"xx_A", "xx_B", "xx_C"})
            EXPECT_EQ(row("id", id)->selected(), std::string(id) == c.kept) << id;
        EXPECT_EQ(services().cookie->getUserData("language"), c.kept);
        EXPECT_TRUE(services().spelling->checkWord(c.accepted));
        EXPECT_FALSE(services().spelling->checkWord(c.refused));
    }
}

TEST_F(PageOptionsTest, APaletteRowMovesTheMarkAndRecoloursThePage)
{
    ASSERT_EQ(page->paletteRows().size(), 2u);
    const auto first = page->paletteRows()[0];
    const auto second = page->paletteRows()[1];
    EXPECT_TRUE(first->selected());
    EXPECT_FALSE(second->selected());
    // Each row shows its own palette whatever the current one.
    EXPECT_EQ(second->tiles()[3]->backColour, static_cast<std::uint32_t>(PALETTE_1[3]));

    const auto sfx = row("cookieID", "sfx");
    // The row keeps an index into the palette and not a colour value, which is why the same index
    // is looked up in both palettes below.
    const int colour = glimmet::Record::integer(sfx->config, "colour");
    EXPECT_EQ(sfx->title()->colour(), static_cast<std::uint32_t>(PALETTE_0[colour]));

    const auto box = second->getBounds(stage.get());
    tap(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_EQ(services().palettes->getCurrentPalette(), 1);
    EXPECT_EQ(services().cookie->getUserData("palette"), "1");
    EXPECT_FALSE(first->selected());
    EXPECT_TRUE(second->selected());
    EXPECT_EQ(sfx->title()->colour(), static_cast<std::uint32_t>(PALETTE_1[colour]));
    EXPECT_EQ(sfx->tiles().front()->backColour, static_cast<std::uint32_t>(PALETTE_1[colour]));
    // The first row goes on showing its own palette after the change, so the recolouring must pass
    // over the swatches of the palette rows.
    EXPECT_EQ(first->tiles()[3]->backColour, static_cast<std::uint32_t>(PALETTE_0[3]));
}

// Flushes score a bonus: a palette whose five tile colours run together for a colour-blind player
// says so in its row, after its swatches.
TEST_F(PageOptionsTest, APaletteWhoseTileColoursRunTogetherForColourBlindPlayersIsMarked)
{
    // The icon is registered for this test only and erased at the end, since the services are
    // shared with the other tests.
    services().icons["colour-unsafe"] = 118;
    const struct {
        const char* name;
        json colours;
        bool marked;
    } cases[] = {{"five colours apart for every eye", {0x23687F, 0xD24544, 0x2D8C5C, 0x945DB1, 0xDB7927, 0x34495E}, false},
                 {"five dark reds", PALETTE_0, true},
                 {"violet and blue alike without green cones", {0x6C4F9E, 0xC2477E, 0x2D6A9F, 0xD1603D, 0x3F7F6B}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is built without a page, so its palette need not be among those the game has
        // loaded.
        auto item = std::make_shared<glimmet::PaletteItem>(
            0, 0, json{{"info", {{"name", "Palette 9"}, {"colours", c.colours}, {"id", 9}}}, {"width", 200}, {"height", 20}});
        stage->addChild(item);
        const auto& tiles = item->tiles();
        // There is one tile per colour, and a marked palette has one more at the end.
        ASSERT_EQ(tiles.size(), c.colours.size() + (c.marked ? 1 : 0));
        // The last tile tells the cases apart: it carries the icon when the palette is marked and
        // otherwise is a plain swatch with letter -1.
        EXPECT_EQ(glimmet::Record::integer(tiles.back()->config, "letter"), c.marked ? 118 : -1);
        EXPECT_EQ(tiles.back()->config["showBack"], !c.marked);
        item->removeFromParent();
    }
    services().icons.erase("colour-unsafe");
}

} // namespace
