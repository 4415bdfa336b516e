// Tests of the grid on screen: sizing, lookups, refills, scrambles, chains, and the words it hands its session and announces.
#include "game/Services.hpp"
#include "game/gui/pages/game/GridManager.hpp"

#include "core/KeywordDigest.hpp"
#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/display/QuickImage.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

const json RULES = {{"colours", 5},          {"minWordLength", 2}, {"maxWordLength", 6},
                    {"diagonals", false},    {"wordRepeat", true}, {"multipliers", false}};

// Fixed grids written as rows of letters, top row first; colour = column % 5.
core::GridColumns gridFromRows(const std::vector<std::string>& rows)
{
    core::GridColumns columns(rows.front().size());
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            columns[c].push_back({row[c] - 'a', static_cast<int>(c % 5), 1});
    return columns;
}

class WordList : public core::SpellChecker {
public:
    explicit WordList(std::set<std::string> words, bool all = false) : m_words(std::move(words)), m_all(all) {}
    bool check(const std::string& word) const override { return m_all || m_words.count(word) > 0; }

private:
    std::set<std::string> m_words;
    bool m_all;
};

class SoundLog : public SoundHandler::Output {
public:
    int play(const std::shared_ptr<glimmet::engine::SoundClip>& chunk, float, float, int) override
    {
        played.push_back(names.at(chunk.get()));
        return 0;
    }
    void stop(int) override {}
    std::map<const glimmet::engine::SoundClip*, std::string> names;
    std::vector<std::shared_ptr<glimmet::engine::SoundClip>> chunks;
    std::vector<std::string> played;
};

json cellRecord(int column, int row)
{
    return {{"column", column}, {"row", row}};
}

json press(int column, int row) { return {{"method", "press"}, {"pos", cellRecord(column, row)}}; }
json release(int column, int row) { return {{"method", "release"}, {"pos", cellRecord(column, row)}}; }
json reset() { return {{"method", "reset"}}; }
json move(const std::vector<std::pair<int, int>>& cells)
{
    json list = json::array();
    for (auto [column, row] : cells)
        list.push_back(cellRecord(column, row));
    return {{"method", "move"}, {"pos", list}};
}

class GridManagerTest : public testing::DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        services().gridInfo["columns"] = 4;
        services().gridInfo["rows"] = 3;
        services().random.seed(11);
        // Every dummy letter is a "z", so a tile shows its real letter exactly when it is not a z.
        useLetters(25);
        page = std::make_shared<ViewItem>(0, 0);
        stage->addChild(page);
        page->addLayer("quads", 0, 0);
        page->addLayer("graphics", 0, 0);

        m_sounds = std::make_shared<SoundLog>();
        auto sounds = m_sounds;
        services().sounds = std::make_shared<SoundHandler>(
            std::vector<std::string>{"SFX-TileSelect", "SFX-WordFail", "SFX-WordOK"},
            [sounds](const std::string& name) {
                auto chunk = std::make_shared<glimmet::engine::SoundClip>();
                sounds->chunks.push_back(chunk);
                sounds->names[chunk.get()] = name.substr(4);
                return chunk;
            },
            m_sounds);
        m_wordListener = services().bus.subscribe("wordEvent", [this](CustomEvent& event) { submitted.push_back(event.params); });
        services().logSinks.push_back([this](const std::string& line) { logged.push_back(line); });
    }

    void TearDown() override
    {
        services().bus.unsubscribe(m_wordListener);
        grid.reset();
        DisplayFixture::TearDown();
    }

    static void useLetters(int glyph) { services().letters = std::make_shared<LetterManager>(json(glyph), services().random.visuals()); }

    void make(json rules = RULES, std::optional<core::GridColumns> data = std::nullopt, int displayRows = -1,
              bool dummyLetters = false)
    {
        grid = std::make_shared<GridManager>(ORIGIN_X, ORIGIN_Y, page->layersId(), std::move(rules), std::move(data), displayRows);
        grid->setSpelling(std::make_shared<WordList>(std::set<std::string>{}, true));
        grid->generateInitialLetters(dummyLetters);
        grid->gameStarted();
    }

    static void send(const std::vector<json>& events)
    {
        for (const auto& params : events)
            Helper::stageEvent("tileEvent", params);
    }

    // Press the first cell, drag over the rest, lift, tap the last one: the usual way to submit.
    static void submit(const std::vector<std::pair<int, int>>& cells)
    {
        const auto [lastColumn, lastRow] = cells.back();
        send({press(cells.front().first, cells.front().second),
              move({cells.begin() + 1, cells.end()}),
              release(lastColumn, lastRow),
              press(lastColumn, lastRow),
              release(lastColumn, lastRow)});
    }

    std::vector<core::Cell> chain() const { return grid->letters(); }

    static int shownGlyph(const GridManager::TileVisual& info) { return info.item->letter(); }
    const core::GridColumns& records() const { return grid->session()->columns(); }

    std::vector<std::string> soundsHeard(bool withSelect = false) const
    {
        std::vector<std::string> heard;
        for (const auto& name : m_sounds->played)
            if (withSelect || name != "TileSelect")
                heard.push_back(name);
        return heard;
    }

    static constexpr float ORIGIN_X = 10;
    static constexpr float ORIGIN_Y = 20;

    std::shared_ptr<ViewItem> page;
    std::shared_ptr<GridManager> grid;
    std::vector<json> submitted;
    std::vector<std::string> logged;

private:
    std::shared_ptr<SoundLog> m_sounds;
    Services::Bus::SubscriptionId m_wordListener = 0;
};

TEST_F(GridManagerTest, SizingFollowsTheGridInfoTheDataAndTheRowsToShow)
{
    struct Case {
        const char* name;
        std::optional<core::GridColumns> data;
        int displayRows;
        int columns, rows, rowsDisplay;
    };
    const std::vector<Case> cases = {
        {"random grid", std::nullopt, -1, 4, 3, 3},
        {"random grid, two rows shown", std::nullopt, 2, 4, 3, 2},
        {"fixed grid taller than the screen", gridFromRows({"ab", "cd", "ef", "gh", "ab"}), -1, 2, 5, 3},
        {"fixed grid shorter than the screen", gridFromRows({"abc", "def"}), -1, 3, 2, 2},
        {"more rows asked than the screen has", std::nullopt, 7, 4, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(RULES, c.data, c.displayRows);
        EXPECT_EQ(grid->columns(), c.columns);
        EXPECT_EQ(grid->rows(), c.rows);
        EXPECT_EQ(grid->rowsDisplay(), c.rowsDisplay);
        EXPECT_FLOAT_EQ(grid->getDimensions().width, TILE_SIZE * c.columns);
        EXPECT_FLOAT_EQ(grid->getDimensions().height, TILE_SIZE * c.rowsDisplay);
        // Only the bottom rowsDisplay records of a column get a visual, each at its own cell.
        for (const auto& column : grid->columnList()) {
            ASSERT_EQ(static_cast<int>(column.size()), c.rows);
            for (int index = 0; index < c.rows; ++index) {
                const int screenRow = index - (c.rows - c.rowsDisplay);
                const auto& info = column[static_cast<std::size_t>(index)];
                ASSERT_EQ(info.item != nullptr, screenRow >= 0) << "record " << index;
                if (info.item) {
                    EXPECT_FLOAT_EQ(info.item->y(), ORIGIN_Y + TILE_SIZE * static_cast<float>(screenRow));
                }
            }
        }
        grid.reset();
    }
}

TEST_F(GridManagerTest, RandomTilesTakeColoursOfTheRulesAndNoMultipliersWhenOff)
{
    services().gridInfo["columns"] = 15;
    services().gridInfo["rows"] = 10;
    json rules = RULES;
    rules["colours"] = 3;
    make(rules);
    std::set<int> colours;
    for (const auto& column : records())
        for (const auto& record : column) {
            colours.insert(record.colour);
            EXPECT_EQ(record.multiplier, 1);
        }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2}));
}

TEST_F(GridManagerTest, LookupsConvertScreenRowsAndRefuseCellsWithoutATile)
{
    // Four records a column, three shown: the top record stays above the screen.
    make(RULES, gridFromRows({"ab", "cd", "ef", "gh"}));
    ASSERT_EQ(grid->rowsDisplay(), 3);
    EXPECT_EQ(grid->rowConvert(0, 0), 1);
    const auto* top = grid->getTileDetails(1, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->letter, 'd' - 'a');
    EXPECT_TRUE(logged.empty());

    struct Case {
        int column, row;
        const char* log;
    };
    for (const auto& c : std::vector<Case>{{2, 0, "WEIRD COLUMN REFERENCE"}, {-1, 0, "WEIRD COLUMN REFERENCE"},
                                           {0, 3, "WEIRD TILE REFERENCE"}, {0, -1, "WEIRD TILE REFERENCE"}}) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        logged.clear();
        EXPECT_EQ(grid->getTileDetails(c.column, c.row), nullptr);
        EXPECT_EQ(logged, std::vector<std::string>{c.log});
    }
}

TEST_F(GridManagerTest, AnAcceptedWordDropsTheTilesAboveAndNewOnesFallInAtTheTop)
{
    make();
    const auto before = grid->columnList()[1];
    const auto recordsBefore = records()[1];
    submit({{1, 1}, {1, 2}});
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(soundsHeard(), std::vector<std::string>{"WordOK"});

    const auto& column = grid->columnList()[1];
    ASSERT_EQ(column.size(), 3u);
    // The survivor keeps its record and visual, now on the bottom row.
    EXPECT_EQ(column[2].item, before[0].item);
    EXPECT_EQ(records()[1][2], recordsBefore[0]);
    for (int index : {0, 1}) {
        ASSERT_NE(column[static_cast<std::size_t>(index)].item, nullptr);
        EXPECT_LT(column[static_cast<std::size_t>(index)].item->y(), ORIGIN_Y) << "new tiles start above the grid";
    }
    // The word's own tiles come back as the new ones, showing the new records and nothing of the
    // old: no glyph, mark or link is left in the graphics layer beyond those of the tiles on show.
    EXPECT_EQ(std::set<Tile*>({column[0].item.get(), column[1].item.get()}),
              std::set<Tile*>({before[1].item.get(), before[2].item.get()}));
    int parts = 0;
    for (std::size_t c = 0; c < grid->columnList().size(); ++c)
        for (std::size_t index = 0; index < grid->columnList()[c].size(); ++index) {
            const Tile& tile = *grid->columnList()[c][index].item;
            EXPECT_EQ(shownGlyph(grid->columnList()[c][index]), records()[c][index].letter);
            EXPECT_EQ(tile.letterImage()->texture(), texture("letters", records()[c][index].letter));
            EXPECT_EQ(tile.multiplyBack() != nullptr, records()[c][index].multiplier != 1);
            EXPECT_FALSE(tile.isLinked);
            parts += 1 + (tile.multiplyBack() ? 2 : 0) + (tile.colourMark() ? 1 : 0);
        }
    EXPECT_EQ(page->layers->at("graphics")->numChildren(), parts);
    EXPECT_EQ(page->layers->at("quads")->numChildren(), 12);
    advance(1);
    for (int index = 0; index < 3; ++index)
        EXPECT_FLOAT_EQ(column[static_cast<std::size_t>(index)].item->y(), ORIGIN_Y + TILE_SIZE * static_cast<float>(index));
    EXPECT_TRUE(chain().empty());
    EXPECT_EQ(grid->releaseCount(), 0);
}

TEST_F(GridManagerTest, AWordOverThreeColumnsPatchesEachOnceInTheOrderTheWordEnteredThem)
{
    make();
    submit({{2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}});
    ASSERT_EQ(submitted.size(), 1u);
    // New visuals go on top of the layer as they are placed, so their places there tell the order of the patches.
    auto newIds = [&](int column, int count) {
        std::vector<int> ids;
        for (int index = 0; index < count; ++index)
            ids.push_back(page->layers->at("quads")->childIndex(
                grid->columnList()[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)].item.get()));
        return ids;
    };
    const auto second = newIds(2, 1);
    const auto first = newIds(1, 2);
    const auto third = newIds(0, 2);
    EXPECT_LT(second.back(), *std::min_element(first.begin(), first.end()));
    EXPECT_LT(*std::max_element(first.begin(), first.end()), *std::min_element(third.begin(), third.end()));
    for (const auto& column : grid->columnList())
        EXPECT_EQ(column.size(), 3u);

    // The tops of both layers hold the new tiles and their parts exactly as placing them one by one
    // leaves them: column by column, each from the bottom up, a tile's parts in the order a new tile adds them.
    std::vector<const engine::DisplayObject*> tiles;
    std::vector<const engine::DisplayObject*> parts;
    for (const auto& [column, index] : {std::pair{2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}) {
        const Tile& tile = *grid->columnList()[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)].item;
        tiles.push_back(&tile);
        for (const auto& part : {tile.multiplyBack(), tile.multiplyNumber(), tile.letterImage(), tile.colourMark()})
            if (part)
                parts.push_back(part.get());
    }
    const auto top = [](const engine::Container& layer, std::size_t count) {
        std::vector<const engine::DisplayObject*> last;
        for (auto it = layer.children().end() - static_cast<std::ptrdiff_t>(count); it != layer.children().end(); ++it)
            last.push_back(it->get());
        return last;
    };
    EXPECT_EQ(top(*page->layers->at("quads"), tiles.size()), tiles);
    EXPECT_EQ(top(*page->layers->at("graphics"), parts.size()), parts);
}

TEST_F(GridManagerTest, AFixedGridNeverRefillsAndItsEmptyCellsCannotBeChosen)
{
    make(RULES, gridFromRows({"cat", "dog", "bee"}));
    submit({{0, 1}, {1, 1}, {2, 1}});
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]["info"]["word"], "dog");
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(grid->columnList()[static_cast<std::size_t>(column)].size(), 2u);
        EXPECT_EQ(records()[static_cast<std::size_t>(column)].size(), 2u);
        EXPECT_EQ(grid->getTileDetails(column, 0), nullptr);
        ASSERT_NE(grid->getTileDetails(column, 1), nullptr);
        EXPECT_EQ(grid->getTileDetails(column, 1)->letter, "cat"[column] - 'a');
    }
    send({press(0, 0)});
    EXPECT_TRUE(chain().empty());
    send({press(0, 1), move({{0, 0}})});
    EXPECT_EQ(chain(), (std::vector<core::Cell>{{0, 1}}));
}

class ScrambleTest : public GridManagerTest {
protected:
    void SetUp() override
    {
        GridManagerTest::SetUp();
        services().gridInfo["rows"] = 4;
        make(RULES, gridFromRows({"abcd", "efgh", "ijkl", "mnop"}), -1, true);
    }

    // How many tiles on screen show their real letter (the others show the dummy z).
    int showingReal() const
    {
        int count = 0;
        for (std::size_t c = 0; c < grid->columnList().size(); ++c)
            for (std::size_t r = 0; r < grid->columnList()[c].size(); ++r)
                count += shownGlyph(grid->columnList()[c][r]) == records()[c][r].letter;
        return count;
    }
};

TEST_F(ScrambleTest, LettersSwitchTenAtATimeAndANewScrambleCancelsThePendingOne)
{
    ASSERT_EQ(showingReal(), 0);
    grid->scramble(false);
    EXPECT_FALSE(grid->isScrambled());
    EXPECT_EQ(showingReal(), 10);
    advance(0.021);
    EXPECT_EQ(showingReal(), 16);

    // A hide cancelled after its first group leaves the tiles it has not reached as they are.
    grid->scramble(true);
    EXPECT_EQ(showingReal(), 6);
    grid->scrambleKill();
    advance(1);
    EXPECT_EQ(showingReal(), 6);

    // A reveal started while a hide is pending stops the hide: in the end every letter shows.
    grid->scramble(true);
    grid->scramble(false);
    for (int frame = 0; frame < 5; ++frame)
        advance(0.021);
    EXPECT_EQ(showingReal(), 16);
    EXPECT_FALSE(grid->scramblePending());

    // Thirty tiles: the cancelled scramble's step would make a second group run in the same frame.
    services().gridInfo["rows"] = 5;
    make(RULES, gridFromRows({"abcdef", "ghijkl", "mnopqr", "stuvwx", "abcdef"}), -1, true);
    grid->scramble(true);
    grid->scramble(false);
    advance(0.021);
    EXPECT_EQ(showingReal(), 20);
    EXPECT_TRUE(grid->scramblePending());
}

TEST_F(ScrambleTest, AReplayDrawsNewLettersBehindTheOldOnesUntilTheNextReveal)
{
    grid->scramble(false);
    advance(0.021);
    std::vector<int> oldLetters;
    for (const auto& column : records())
        for (const auto& record : column)
            oldLetters.push_back(record.letter);

    grid->scramble(true, true);
    advance(0.021);
    std::size_t i = 0;
    for (std::size_t c = 0; c < records().size(); ++c)
        for (std::size_t r = 0; r < records()[c].size(); ++r) {
            const auto& info = grid->columnList()[c][r];
            EXPECT_EQ(records()[c][r].letter, 25);
            EXPECT_EQ(info.letterDummy, oldLetters[i]);
            EXPECT_EQ(shownGlyph(info), oldLetters[i]) << "the screen keeps the old letters";
            ++i;
        }
    grid->scramble(false);
    advance(0.021);
    for (const auto& column : grid->columnList())
        for (const auto& info : column)
            EXPECT_EQ(shownGlyph(info), 25);
}

TEST_F(GridManagerTest, AWordIsReadFromTheRecordsWhileTheScreenShowsDummyLetters)
{
    make(RULES, gridFromRows({"cat", "dog", "bee"}), -1, true);
    ASSERT_EQ(shownGlyph(grid->columnList()[0][2]), 25);
    submit({{0, 2}, {1, 2}});
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]["info"]["word"], "be");
}

TEST_F(GridManagerTest, SelectionFollowsPressesDragsAndReleases)
{
    struct Case {
        const char* name;
        bool diagonals;
        std::vector<json> events;
        std::vector<core::Cell> chain;
        std::vector<std::string> words;
        std::vector<std::string> sounds;
        int releaseCount;
    };
    const std::vector<Case> cases = {
        {"drag, lift and tap the last tile submits", false,
         {press(0, 0), move({{1, 0}, {2, 0}}), release(2, 0), press(2, 0), release(2, 0)}, {}, {"cat"}, {"WordOK"}, 0},
        {"tapping any tile of a lifted chain submits it", false,
         {press(0, 0), move({{1, 0}, {2, 0}}), release(2, 0), press(0, 0), release(0, 0)}, {}, {"cat"}, {"WordOK"}, 0},
        {"lifting alone never submits", false,
         {press(0, 0), move({{1, 0}}), release(1, 0)}, {{0, 0}, {1, 0}}, {}, {}, 1},
        {"a tapped single tile is dropped without a sound", false,
         {press(0, 0), release(0, 0), press(0, 0), release(0, 0)}, {}, {}, {}, 0},
        {"after a drag that ended off the grid the first tap only arms the chain", false,
         {press(0, 0), move({{1, 0}}), press(1, 0), release(1, 0)}, {{0, 0}, {1, 0}}, {}, {}, 1},
        {"and the second tap submits", false,
         {press(0, 0), move({{1, 0}}), press(1, 0), release(1, 0), press(1, 0), release(1, 0)}, {}, {"ca"}, {"WordOK"}, 0},
        {"a tap next to the chain extends it and disarms it", false,
         {press(0, 0), release(0, 0), press(1, 0)}, {{0, 0}, {1, 0}}, {}, {}, 0},
        {"a tap away from the chain starts a new one silently", false,
         {press(0, 0), move({{1, 0}}), release(1, 0), press(0, 2)}, {{0, 2}}, {}, {}, 0},
        {"without diagonals a diagonal step is skipped until a side neighbour comes", false,
         {press(0, 0), move({{1, 1}, {0, 1}})}, {{0, 0}, {0, 1}}, {}, {}, 0},
        {"with diagonals the diagonal step joins", true,
         {press(0, 0), move({{1, 1}, {2, 2}})}, {{0, 0}, {1, 1}, {2, 2}}, {}, {}, 0},
        {"cells already chosen and cells out of reach are skipped in a drag", false,
         {press(0, 0), move({{1, 0}, {0, 0}, {2, 2}, {2, 0}})}, {{0, 0}, {1, 0}, {2, 0}}, {}, {}, 0},
        {"a press on a chosen tile changes nothing", false,
         {press(0, 0), move({{1, 0}}), press(0, 0)}, {{0, 0}, {1, 0}}, {}, {}, 0},
        {"reset drops the chain silently", false, {press(0, 0), move({{1, 0}}), reset()}, {}, {}, {}, 0},
        {"a release on an empty chain changes nothing", false, {release(0, 0)}, {}, {}, {}, 0},
        {"events without usable positions are ignored", false,
         {{{"method", "press"}}, {{"method", "move"}, {"pos", json::array()}}, {{"method", "release"}, {"pos", "0,0"}},
          {{"method", "press"}, {"pos", {{"column", "a"}, {"row", 0}}}}, {{"method", "move"}, {"pos", {1, 2}}}, json::array()},
         {}, {}, {}, 0},
        {"cells outside the grid never join", false,
         {press(-1, 0), press(3, 0), press(0, 3), press(0, 0), move({{-1, 0}, {0, -1}})}, {{0, 0}}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json rules = RULES;
        rules["diagonals"] = c.diagonals;
        make(rules, gridFromRows({"cat", "dog", "bee"}));
        submitted.clear();
        const auto heardBefore = soundsHeard().size();
        send(c.events);
        EXPECT_EQ(chain(), c.chain);
        std::vector<std::string> words;
        for (const auto& params : submitted)
            words.push_back(params["info"]["word"]);
        EXPECT_EQ(words, c.words);
        const auto heard = soundsHeard();
        EXPECT_EQ(std::vector<std::string>(heard.begin() + static_cast<std::ptrdiff_t>(heardBefore), heard.end()), c.sounds);
        EXPECT_EQ(grid->releaseCount(), c.releaseCount);
        // Exactly the tiles of the chain are shown linked.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                if (const auto* tile = grid->getTileVisual(column, row)) {
                    EXPECT_EQ(tile->isLinked, core::Placement::contains(c.chain, {column, row}))
                        << column << "," << row;
                }
        grid.reset();
    }
}

TEST_F(GridManagerTest, AChainLinksEachTileTowardsThePreviousOne)
{
    json rules = RULES;
    rules["diagonals"] = true;
    make(rules, gridFromRows({"cat", "dog", "bee"}));
    send({press(1, 1), move({{2, 1}, {2, 2}, {1, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 1}})});
    // (2,1) is already chosen, so the last step is skipped.
    const std::vector<std::pair<core::Cell, int>> links = {
        {{1, 1}, -1}, {{2, 1}, 0}, {{2, 2}, 1}, {{1, 2}, 0}, {{0, 1}, 3}, {{0, 0}, 1}, {{1, 0}, 0},
    };
    ASSERT_EQ(chain().size(), links.size());
    for (const auto& [cell, frame] : links) {
        SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
        const auto link = grid->getTileVisual(cell.column, cell.row)->linkImage();
        EXPECT_EQ(link != nullptr, frame >= 0);
        if (link) {
            EXPECT_EQ(link->texture(), texture("links", frame));
        }
    }
    EXPECT_EQ(soundsHeard(true), std::vector<std::string>(links.size(), "TileSelect"));
}

class WordCheckTest : public GridManagerTest {
protected:
    void SetUp() override
    {
        GridManagerTest::SetUp();
        services().gridInfo["columns"] = 6;
        // Every letter is an "a": a chain of n tiles spells n a's, and refills keep it so.
        useLetters(0);
    }
};

TEST_F(WordCheckTest, LengthSpellingRepeatsExtraWordsAndKeywordsDecideTheVerdict)
{
    struct Case {
        const char* name;
        json rules;
        std::set<std::string> known;
        std::vector<std::string> extra;
        std::vector<int> lengths;
        std::vector<std::string> errors;
        std::vector<int> ids;
    };
    const json strict = {{"minWordLength", 3}, {"maxWordLength", 5}, {"wordRepeat", false}};
    const json repeats = {{"minWordLength", 3}, {"maxWordLength", 5}, {"wordRepeat", true}};
    const std::set<std::string> all = {"aa", "aaa", "aaaa", "aaaaa", "aaaaaa"};
    const std::vector<Case> cases = {
        {"the length bounds are inclusive", repeats, all, {}, {2, 3, 5, 6}, {"short", "", "", "long"}, {-1, 0, 1, -1}},
        {"a repeat is refused and not recorded", strict, all, {}, {3, 3, 4}, {"", "repeat", ""}, {0, -1, 1}},
        {"repeats pass when the rules allow them", repeats, all, {}, {3, 3}, {"", ""}, {0, 1}},
        {"a misspelt word is recorded every time and is never a repeat", strict, {}, {}, {3, 3}, {"spelling", "spelling"}, {0, 1}},
        {"an extra word needs no dictionary but keeps the other rules", strict, {}, {"aaa", "aaaaaa"}, {3, 3, 6},
         {"", "repeat", "long"}, {0, -1, -1}},
        {"a keyword needs no dictionary but keeps the other rules", strict, {}, {}, {4, 4}, {"", "repeat"}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.rules);
        grid->setSpelling(std::make_shared<WordList>(c.known));
        grid->setExtraWords(c.extra);
        if (std::string(c.name).find("keyword") != std::string::npos) {
            services().config["achievement-list-keywords"] = "keyword";
            services().config["achievement-keyword-salt"] = "salt";
            pugi::xml_document awards;
            awards.append_child("item").append_attribute("cat") = "keyword";
            awards.child("item").append_attribute("value") = core::KeywordDigest::of("aaaa", "salt").c_str();
            services().sections.achievements.reset(awards);
            services().achievements = std::make_shared<AchievementList>();
            services().achievements->init();
        }
        submitted.clear();
        for (int length : c.lengths) {
            std::vector<std::pair<int, int>> cells;
            for (int column = 0; column < length; ++column)
                cells.push_back({column, 2});
            submit(cells);
        }
        ASSERT_EQ(submitted.size(), c.lengths.size());
        std::size_t recorded = 0;
        for (std::size_t i = 0; i < submitted.size(); ++i) {
            const auto& info = submitted[i]["info"];
            EXPECT_EQ(info["error"], c.errors[i]) << "submission " << i;
            EXPECT_EQ(info["result"], c.errors[i].empty()) << "submission " << i;
            EXPECT_EQ(submitted[i]["id"], c.ids[i]) << "submission " << i;
            EXPECT_EQ(info["word"], std::string(static_cast<std::size_t>(c.lengths[i]), 'a'));
            recorded += c.ids[i] >= 0;
        }
        EXPECT_EQ(grid->session()->words().size(), recorded);
        EXPECT_TRUE(chain().empty()) << "accepted words are removed, refused ones dropped";
        grid.reset();
    }
}

TEST_F(WordCheckTest, WhileThePlayersDictionaryIsNotLoadedAWordIsRefusedAtNoCost)
{
    make();
    grid->setSpelling(nullptr);
    services().spelling = std::make_shared<SpellingManager>();
    std::vector<json> scores;
    const auto values = services().bus.subscribe("scoreEvent", [&](CustomEvent& event) { scores.push_back(event.params); });
    submit({{0, 2}, {1, 2}, {2, 2}});
    services().bus.unsubscribe(values);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]["info"]["error"], "dictionary");
    EXPECT_EQ(submitted[0]["id"], -1);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(grid->session()->score(), 0);
}

TEST_F(WordCheckTest, OnlyTheExpectedWordCanBeSubmitted)
{
    make();
    grid->setExpectedWord("aaaa");
    submit({{0, 2}, {1, 2}, {2, 2}});
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(chain().size(), 3u) << "the chain stays for the player to extend";
    EXPECT_TRUE(soundsHeard().empty());
    send({move({{3, 2}}), release(3, 2), press(3, 2), release(3, 2)});
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]["info"]["word"], "aaaa");
}

TEST_F(GridManagerTest, TheWordsOfAGameGiveTheWordDataAndTheSortedCorrectWords)
{
    services().gridInfo["columns"] = 5;
    make(RULES, gridFromRows({"zebra", "dogsx", "antxx"}));
    grid->setSpelling(std::make_shared<WordList>(std::set<std::string>{"zebra", "dogs", "ant"}));
    EXPECT_EQ(grid->getWordData(), "");
    advance(2);
    grid->gameStarted();
    advance(5.23);
    submit({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    advance(1);
    submit({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    submit({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    submit({{0, 2}, {1, 2}, {2, 2}});
    // The top row went first, so the second row's tiles are then the first records of their columns.
    EXPECT_EQ(grid->getWordData(), "5230:zebra:1:0:0:1:0:2:0:3:0:4:0,"
                                   "6230:dogsx:0:0:0:1:0:2:0:3:0:4:0,"
                                   "6230:dogs:1:0:0:1:0:2:0:3:0,"
                                   "6230:ant:1:0:0:1:0:2:0");

    // The values are the session's own: a score event from elsewhere changes none of them.
    Helper::stageEvent("scoreEvent", {{"method", "submit"}, {"id", 2}, {"value", 99}});
    std::vector<std::pair<std::string, long long>> order;
    for (const auto& record : grid->getCorrectWords())
        order.emplace_back(record["word"], record["value"]);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, long long>>{{"zebra", 12}, {"dogs", 7}, {"ant", 3}}));
    EXPECT_EQ(grid->session()->words()[1].score.value, -12) << "the misspelt dogsx costs its letters";

    grid->gameStarted();
    EXPECT_EQ(grid->getWordData(), "");
}

TEST_F(GridManagerTest, EveryRecordedWordIsScoredAndAnnouncedAfterItsWordWithNoWordBarBuilt)
{
    json rules = RULES;
    rules["multipliers"] = true;
    rules["minWordLength"] = 3;
    rules["bonusFlush"] = true;
    rules["minFlushLength"] = 3;
    auto data = gridFromRows({"cat", "dog", "bee"});
    data[1][1].multiplier = 2;
    for (auto& column : data)
        column[1].colour = 4;
    make(rules, data);
    grid->setSpelling(std::make_shared<WordList>(std::set<std::string>{"dog"}));
    std::vector<std::string> order;
    std::vector<json> scores;
    const auto words = services().bus.subscribe("wordEvent", [&](CustomEvent&) { order.push_back("word"); });
    const auto values = services().bus.subscribe("scoreEvent", [&](CustomEvent& event) {
        order.push_back("score");
        scores.push_back(event.params);
    });
    submit({{0, 1}, {1, 1}, {2, 1}});
    // The top row has fallen into the middle one: "ca" is too short, "bee" misspelt.
    submit({{0, 1}, {1, 1}});
    submit({{0, 2}, {1, 2}, {2, 2}});
    services().bus.unsubscribe(words);
    services().bus.unsubscribe(values);

    EXPECT_EQ(order, (std::vector<std::string>{"word", "score", "word", "word", "score"}));
    ASSERT_EQ(scores.size(), 2u);
    // d, o and g are worth 2, 1 and 3; the doubled o doubles the word, one colour adds the flush.
    EXPECT_EQ(scores[0], (json{{"method", "submit"}, {"value", 27}, {"word", "dog"}, {"multipliers", {1, 2, 1}},
                               {"colours", {4, 4, 4}}, {"flush", true}, {"id", 0}}));
    EXPECT_EQ(scores[1], (json{{"method", "submit"}, {"value", -5}, {"word", "bee"}, {"multipliers", {1, 1, 1}},
                               {"colours", {0, 1, 2}}, {"flush", false}, {"id", 1}}));
    EXPECT_EQ(grid->session()->score(), 22);
}

TEST_F(GridManagerTest, TheGridHearsTheBusOnlyUntilDestroyMeOrItsEnd)
{
    make();
    grid->destroyMe();
    send({press(0, 0)});
    EXPECT_TRUE(chain().empty());

    make();
    std::weak_ptr<GridManager> weak = grid;
    grid.reset();
    EXPECT_TRUE(weak.expired());
    send({press(0, 0), release(0, 0)});
}

TEST_F(GridManagerTest, AWordListenerMayLetGoOfTheGrid)
{
    make();
    const auto id = services().bus.subscribe("wordEvent", [this](CustomEvent&) { grid.reset(); });
    submit({{0, 2}, {1, 2}});
    services().bus.unsubscribe(id);
    EXPECT_EQ(grid, nullptr);
    ASSERT_EQ(submitted.size(), 1u);
}

} // namespace
} // namespace glimmet
