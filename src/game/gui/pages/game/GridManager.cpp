// GridManager: tile visuals over the session's columns, scrambles, and turning tile events into submitted words.
#include "game/gui/pages/game/GridManager.hpp"

#include "core/ColumnRefill.hpp"
#include "core/LevelConfig.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/SubmitEvent.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// The player's dictionary, looked up at each check: the language may change during a game, and a
// word checked while none is loaded is refused, at no cost.
class PlayerSpelling : public core::SpellChecker {
public:
    bool check(const std::string& lowerWord) const override
    {
        return services().spelling->checkWord(lowerWord);
    }
    bool ready() const override { return services().spelling->isLoaded(); }
};

// The award keywords; a word found is recorded for the player.
class AwardKeywords : public core::KeywordTest {
public:
    bool isKeyword(const std::string& lowerWord) override
    {
        return services().achievements->isHashedAchievement(lowerWord);
    }
};

// Game time from the juggler, not the wall clock: 2.5 seconds elapsed gives 2500. Only differences
// from m_startTime are handed to the session.
long long nowMilliseconds()
{
    return std::llround(services().juggler.elapsedTime() * 1000);
}

// A position of a "tileEvent"; anything but two whole numbers is no position.
std::optional<core::Cell> cellFrom(const nlohmann::json& pos)
{
    if (!pos.is_object())
        return std::nullopt;
    // A number such as 2.0 is refused too, as it is stored as a float. Whether the cell lies on
    // the grid is not checked here; getTileIndex does that when the tile is looked up.
    const auto column = pos.find("column");
    const auto row = pos.find("row");
    if (column == pos.end() || row == pos.end() || !column->is_number_integer() || !row->is_number_integer())
        return std::nullopt;
    return core::Cell{column->get<int>(), row->get<int>()};
}

} // namespace

GridManager::GridManager(float x, float y, const nlohmann::json& layers, nlohmann::json levelConfig,
                         std::optional<core::GridColumns> gridData, int displayRows)
    : m_layers(ViewItem::layerMap(layers))
    , m_layersId(layers)
    , m_bag(services().letters->bag())
    , m_tileSize(static_cast<float>(Helper::tileSize()))
    , m_baseX(x)
    , m_baseY(y)
{
    const int gridRows = Record::integer(services().gridInfo, "rows", 10);
    // A fixed grid brings its own size, with the first column's length taken as the row count. The
    // sizes must be read before gridData is moved into the setup below.
    if (gridData) {
        m_columns = static_cast<int>(gridData->size());
        m_rows = gridData->empty() ? 0 : static_cast<int>(gridData->front().size());
    } else {
        m_columns = Record::integer(services().gridInfo, "columns", 15);
        m_rows = gridRows;
    }
    m_rowsDisplay = displayRows != -1 ? displayRows : m_rows;
    // The rows on screen never exceed the configured row count: with 10 configured, a fixed grid
    // of 14 rows and displayRows -1 shows 10, while one of 4 rows shows 4.
    m_rowsDisplay = std::max(0, std::min(gridRows, m_rowsDisplay));

    core::GameSession::Setup setup;
    setup.levelConfig = std::move(levelConfig);
    setup.fixedGrid = std::move(gridData);
    setup.columns = m_columns;
    setup.rows = m_rows;
    setup.rowsShown = m_rowsDisplay;
    setup.bag = m_bag;
    // This takes one number from the rules stream. Dummy letters, fades and scramble picks draw
    // from the visuals stream instead, so they do not shift the numbers the rules get.
    setup.seed = services().random.rules().nextU64();
    m_session = std::make_shared<core::GameSession>(std::move(setup));
    m_session->setSpelling(std::make_shared<PlayerSpelling>());
    m_session->setKeywords(std::make_shared<AwardKeywords>());
    // Needs the session in place, since one visual entry is made for each of its records.
    setupTiles();

    // Removed in destroyMe, and again at destruction for a grid that was dropped without it.
    m_tileListener = services().bus.subscribe(events::TILE, [this](CustomEvent& event) { onTileEvent(event); }, m_lifetime);
}

GridManager::~GridManager()
{
    destroyMe();
}

// Can run twice: after the first time the listener id is 0 and the scramble and leftover lists are
// empty.
void GridManager::destroyMe()
{
    services().bus.unsubscribe(m_tileListener);
    m_tileListener = 0;
    scrambleKill();
    dropLeftTiles();
}

// Leftover tiles are still children of their layer, because tilesTakeOut does not detach the ones
// it keeps. Clearing the list alone would leave them on screen.
void GridManager::dropLeftTiles()
{
    for (const auto& tile : m_leftTiles)
        tile->removeFromParent();
    m_leftTiles.clear();
}

void GridManager::setExtraWords(std::vector<std::string> words)
{
    m_session->setExtraWords(std::move(words));
}

void GridManager::setExpectedWord(const std::string& word)
{
    m_session->setExpectedWord(word);
}

void GridManager::setSpelling(std::shared_ptr<const core::SpellChecker> spelling)
{
    m_session->setSpelling(spelling ? std::move(spelling) : std::make_shared<PlayerSpelling>());
}

// The height counts the rows on screen, not the records: 15 columns, 12 records deep with 10
// shown, at a tile size of 40 measure 600 by 400.
GridManager::Dimensions GridManager::getDimensions() const
{
    return {m_tileSize * static_cast<float>(m_columns), m_tileSize * static_cast<float>(m_rowsDisplay)};
}

// There is no range check: the index must come from m_columnList, which has to stay as long as the
// session's columns. The reference points into the session, so do not keep it across a submit.
const core::TileRecord& GridManager::recordOf(int column, std::size_t index) const
{
    return m_session->columns()[static_cast<std::size_t>(column)][index];
}

// Only the dummy letters are drawn here. The item stays null until patchColumn finds the record
// within the rows on screen.
void GridManager::setupTiles()
{
    const auto& records = m_session->columns();
    m_columnList.assign(records.size(), {});
    for (std::size_t column = 0; column < records.size(); ++column)
        for (std::size_t row = 0; row < records[column].size(); ++row)
            m_columnList[column].push_back({m_bag.draw(services().random.visuals()), nullptr, false});
}

// Walks a column from its last record upwards, builds or reuses a tile where a record on screen
// has none, and sends every tile met to its row. Tiles that were already there are moved too,
// which closes the gaps a word leaves.
void GridManager::patchColumn(int column, double speed, double delay, bool useDummy)
{
    if (column < 0 || column >= m_columns)
        return;
    auto& list = m_columnList[static_cast<std::size_t>(column)];
    // Without speed and delay this is the first fill of the grid. Only then may the dummy letters
    // show; a tile that falls in later carries its record's letter even though useDummy defaults
    // to true.
    const bool atOnce = speed == 0 && delay == 0;
    const float spawnX = m_baseX + static_cast<float>(column) * m_tileSize;
    // New tiles start just above the grid, each one tile higher than the last, so they fall in
    // stacked in their final order: with m_baseY 100 and a size of 40 they start at 60, 20, -20.
    float spawnY = m_baseY - m_tileSize;
    engine::Container* quads = pageLayer("quads");
    for (int i = 0; i < m_rowsDisplay; ++i) {
        // The last record sits on the lowest row. With 12 records and 10 rows shown, i = 0 takes
        // record 11 for row 9 and i = 9 takes record 2 for row 0; records 0 and 1 stay without a
        // tile.
        const int index = static_cast<int>(list.size()) - 1 - i;
        // A fixed-grid column that has shrunk below the rows on screen ends here, and its top
        // cells stay empty.
        if (index < 0)
            break;
        auto& info = list[static_cast<std::size_t>(index)];
        if (!info.item) {
            const core::TileRecord& record = recordOf(column, static_cast<std::size_t>(index));
            const int shown = atOnce && useDummy ? info.letterDummy : record.letter;
            const bool reused = !m_leftTiles.empty();
            if (reused) {
                info.item = std::move(m_leftTiles.back());
                m_leftTiles.pop_back();
                info.item->reskin(shown, record.multiplier, record.colour, &m_raisedParts, engine::Point{spawnX, spawnY});
            } else {
                info.item = std::make_shared<Tile>(spawnX, spawnY,
                                                   nlohmann::json{{"layers", m_layersId}, {"multiplier", record.multiplier},
                                                                  {"colour", record.colour}, {"letter", shown},
                                                                  {"colourMark", true}});
                info.item->shareSpares(m_spares);
            }
            // On top, as a tile built now would be; one that is there already only changes place, with the
            // others of the word (raiseReskinned).
            if (quads && (!reused || info.item->parent() != quads))
                quads->addChild(info.item);
            // Reused tiles are only noted here; raiseReskinned moves them in one pass once all the
            // columns are patched, so whoever calls patchColumn must call it afterwards.
            if (quads && reused)
                m_raisedTiles.push_back(info.item);
            spawnY -= m_tileSize;
        }
        const double fadeDelay = atOnce ? services().random.visuals().next01() * 0.5 : -1;
        info.item->setPosition(column, m_rowsDisplay - 1 - i, speed, delay, fadeDelay, m_baseX, m_baseY);
    }
}

// The pointer is borrowed from m_layers. Null means that the page has no such layer, and callers
// then skip that layer's work.
engine::Container* GridManager::pageLayer(const std::string& name) const
{
    if (!m_layers)
        return nullptr;
    const auto found = m_layers->find(name);
    return found == m_layers->end() ? nullptr : found->second.get();
}

void GridManager::generateInitialLetters(bool useDummy)
{
    for (int column = 0; column < m_columns; ++column)
        patchColumn(column, 0, 0, useDummy);
    raiseReskinned();
}

// With 12 records and 10 rows shown, row 0 is record 2 and row 9 is record 11. With 3 records
// left, row 0 gives -7 and row 7 gives record 0. A column off the grid counts as empty.
int GridManager::rowConvert(int column, int row) const
{
    const int length = column >= 0 && column < m_columns ? static_cast<int>(m_columnList[static_cast<std::size_t>(column)].size()) : 0;
    return length - m_rowsDisplay + row;
}

int GridManager::getTileIndex(int column, int row) const
{
    if (column < 0 || column >= m_columns) {
        Helper::log("WEIRD COLUMN REFERENCE");
        return -1;
    }
    const auto& list = m_columnList[static_cast<std::size_t>(column)];
    const int index = rowConvert(column, row);
    // Rows outside the visible ones hold no visual, so they are no cell either.
    if (row < 0 || row >= m_rowsDisplay || index < 0 || index >= static_cast<int>(list.size()) ||
        !list[static_cast<std::size_t>(index)].item) {
        Helper::log("WEIRD TILE REFERENCE");
        return -1;
    }
    return index;
}

const core::TileRecord* GridManager::getTileDetails(int column, int row) const
{
    const int index = getTileIndex(column, row);
    return index < 0 ? nullptr : &recordOf(column, static_cast<std::size_t>(index));
}

// The grid owns the tile. Once a word is played, the same cell may hold another tile, so look it
// up again instead of keeping the pointer.
Tile* GridManager::getTileVisual(int column, int row) const
{
    const int index = getTileIndex(column, row);
    return index < 0 ? nullptr : m_columnList[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)].item.get();
}

// Emptying the list matters as much as removing the call: tilesTakeOut reuses tiles only while no
// scramble entries are left.
void GridManager::scrambleKill()
{
    if (auto call = m_scrambleCall.lock())
        services().juggler.remove(call);
    m_scrambleCall.reset();
    m_tilesToScramble.clear();
}

// A running scramble is stopped first, so two never work on the tiles at once. Then either the
// letters are replaced out of sight (simpleReset), or the tiles on screen are queued and switched
// group by group, the first group at once.
void GridManager::scramble(bool scrambled, bool simpleReset)
{
    scrambleKill();
    m_isScrambled = scrambled;
    if (simpleReset) {
        // Each tile keeps showing its old letter, now its dummy, until the new letters are revealed.
        for (std::size_t column = 0; column < m_columnList.size(); ++column)
            for (std::size_t index = 0; index < m_columnList[column].size(); ++index)
                if (m_columnList[column][index].item)
                    m_columnList[column][index].letterDummy = recordOf(static_cast<int>(column), index).letter;
        // Must come after the loop above, which saves the letters this call replaces.
        m_session->newLetters();
        return;
    }
    for (int column = 0; column < m_columns; ++column)
        for (const auto& info : m_columnList[static_cast<std::size_t>(column)])
            if (info.item)
                m_tilesToScramble.push_back({column, info.item});
    scrambleGroup();
}

// Switches up to SCRAMBLE_COUNT tiles picked at random, then books itself again until the list is
// empty. If the count were 10, 25 tiles would take three steps. An entry whose tile is gone still
// uses up a turn.
void GridManager::scrambleGroup()
{
    for (int n = 0; n < Constants::SCRAMBLE_COUNT && !m_tilesToScramble.empty(); ++n) {
        const auto pick = static_cast<std::size_t>(services().random.visuals().nextInt(static_cast<int>(m_tilesToScramble.size())));
        const ScrambleEntry entry = m_tilesToScramble[pick];
        m_tilesToScramble.erase(m_tilesToScramble.begin() + static_cast<std::ptrdiff_t>(pick));
        // Found again by its visual: a word played since the scramble began may have moved the record.
        auto tile = entry.tile.lock();
        // Searching the entry's own column is enough, because tiles are not reused in other
        // columns while scramble entries remain.
        const auto& list = m_columnList[static_cast<std::size_t>(entry.col)];
        const auto found = std::find_if(list.begin(), list.end(), [&](const TileVisual& info) { return tile && info.item == tile; });
        if (found == list.end())
            continue;
        const auto index = static_cast<std::size_t>(found - list.begin());
        tile->switchLetterVisual(m_isScrambled ? found->letterDummy : recordOf(entry.col, index).letter);
    }
    if (!m_tilesToScramble.empty())
        m_scrambleCall = services().juggler.delayCall([this] { scrambleGroup(); }, Constants::SCRAMBLE_SPEED, m_lifetime);
}

void GridManager::gameStarted()
{
    m_startTime = nowMilliseconds();
    m_session->restart();
}

std::string GridManager::getWordData() const
{
    return m_session->wordData();
}

std::vector<nlohmann::json> GridManager::getCorrectWords() const
{
    return m_session->correctWords();
}

void GridManager::onTileEvent(CustomEvent& event)
{
    // A listener of the word this event submits may let go of the grid; it stays until the event ends.
    auto keepAlive = weak_from_this().lock();
    const std::string method = event.method();
    const auto pos = event.params.is_object() ? event.params.find("pos") : event.params.end();
    const bool hasPos = event.params.is_object() && pos != event.params.end();
    if (method == events::method::PRESS || method == events::method::RELEASE) {
        const auto cell = hasPos ? cellFrom(*pos) : std::nullopt;
        if (!cell)
            return;
        if (method == events::method::PRESS)
            tilePress(*cell);
        else
            tileRelease(*cell);
    } else if (method == events::method::MOVE) {
        if (!hasPos || !pos->is_array() || pos->empty())
            return;
        // Entries that are no position are left out, and the rest of the move still counts.
        std::vector<core::Cell> cells;
        for (const auto& entry : *pos)
            if (auto cell = cellFrom(entry))
                cells.push_back(*cell);
        tileListAddToWord(cells);
    } else if (method == events::method::RESET) {
        tilesReset();
    }
}

// A press on a tile of the chain changes nothing; its release decides. A tile that links on
// extends the chain, and one that does not drops the chain and is tried as the start of a new one.
void GridManager::tilePress(core::Cell cell)
{
    if (tileInWord(cell))
        return;
    if (!m_letters.empty() && tileAddToWord(cell))
        return;
    if (!m_letters.empty())
        tilesReset();
    tileAddToWord(cell);
}

// The cells are tried in order, each against the chain as it stands by then, so a refused cell
// does not stop the later ones.
void GridManager::tileListAddToWord(const std::vector<core::Cell>& cells)
{
    for (const auto& cell : cells)
        tileAddToWord(cell);
}

// The first release after a tile was added only arms the chain by setting the count to 1; a second
// one on a tile of the chain submits. Drag over A, B and C and let go, then tap C: the word goes
// in. Adding a tile in between sets the count back to 0.
void GridManager::tileRelease(core::Cell cell)
{
    if (m_releaseCount == 1 && tileInWord(cell))
        tilesSubmit();
    else if (!m_letters.empty())
        m_releaseCount = 1;
    else
        tilesReset();
}

bool GridManager::tileInWord(core::Cell cell) const
{
    return core::Placement::contains(m_letters, cell);
}

std::string GridManager::tilePlacementCheck(core::Cell cell) const
{
    return core::Placement::linkCode(m_letters, cell, core::LevelConfig::isOn(m_session->levelConfig(), "diagonals"));
}

// All the refusals come before the first change, so a cell that is already used, does not link or
// has no tile leaves the chain and the release count as they were.
bool GridManager::tileAddToWord(core::Cell cell)
{
    if (tileInWord(cell))
        return false;
    const std::string code = tilePlacementCheck(cell);
    if (code.empty())
        return false;
    Tile* tile = getTileVisual(cell.column, cell.row);
    if (!tile)
        return false;
    m_letters.push_back(cell);
    tile->linkMe(true, code);
    playSound("TileSelect", 0.1f);
    m_releaseCount = 0;
    return true;
}

// Finds the tiles by their screen cells, so it must run while the chain's tiles are still in those
// places, not after a word has been taken out.
void GridManager::tilesReset(bool sound)
{
    for (const auto& cell : m_letters)
        if (Tile* tile = getTileVisual(cell.column, cell.row))
            tile->linkMe(false);
    m_letters.clear();
    m_releaseCount = 0;
    if (sound)
        playSound("WordFail", 0.3f);
}

void GridManager::tilesSubmit()
{
    // Tapping a single tile twice ends here: it is unlinked without a sound, and the session is
    // not asked.
    if (m_letters.size() < 2) {
        tilesReset();
        return;
    }
    std::vector<core::Cell> positions;
    positions.reserve(m_letters.size());
    // The chain holds screen rows but the session counts records: with 12 records and 10 rows
    // shown, row 9 is handed over as 11.
    for (const auto& cell : m_letters)
        positions.push_back({cell.column, rowConvert(cell.column, cell.row)});
    // On "expected" nothing is reset, the release count included, so another tap on the chain
    // submits it again.
    const core::SubmitResult result = m_session->submit(positions, nowMilliseconds() - m_startTime);
    // The chain stays for the player to extend towards the word the game waits for.
    if (result.reason == "expected")
        return;
    if (result.reason == "chain") {
        Helper::log("grid: the session refused a chain the grid had built; this is a bug");
        tilesReset(true);
        return;
    }
    // The session has already taken the word's tiles out; the visuals follow before anyone hears of it.
    const std::vector<int> patched = result.accepted() ? tilesTakeOut(result.entry.positions) : std::vector<int>{};

    // The chain is still in m_letters while these events go out; tilesRemove or tilesReset clears
    // it afterwards.
    SubmitEvent::stage(events::WORD, result);
    if (result.recorded())
        SubmitEvent::stage(events::SCORE, result);
    if (result.accepted())
        tilesRemove(patched);
    else
        tilesReset(true);
}

// Takes record indices, not screen rows, and returns each column touched once, for tilesRemove to
// patch. On return the visuals are again as many as the session's records, but the new ones have
// no tile yet.
std::vector<int> GridManager::tilesTakeOut(const std::vector<core::Cell>& positions)
{
    std::vector<int> columns;
    // The tiles of the word come back at the top of the columns as the new ones (tilesRemove), unless a
    // scramble still reaches for them: it must find them gone, as it always has.
    const bool reuse = m_tilesToScramble.empty() && pageLayer("quads");
    for (const auto& cell : positions) {
        // Entries are only marked in this loop and erased in the next. Erasing at once would shift
        // the rest of the column: with 3 and 5 to go, taking out 3 would turn 5 into 4.
        auto& info = m_columnList[static_cast<std::size_t>(cell.column)][static_cast<std::size_t>(cell.row)];
        if (info.item && reuse)
            m_leftTiles.push_back(std::move(info.item));
        else if (info.item)
            info.item->removeFromParent();
        info.item.reset();
        info.deleted = true;
        if (std::find(columns.begin(), columns.end(), cell.column) == columns.end())
            columns.push_back(cell.column);
    }
    for (const int column : columns) {
        auto& list = m_columnList[static_cast<std::size_t>(column)];
        core::ColumnRefill::removeDeleted(list, [](const TileVisual& info) { return info.deleted; });
        // New records came in at the top of a random grid's column: as many visuals to come with them.
        const std::size_t records = m_session->columns()[static_cast<std::size_t>(column)].size();
        while (list.size() < records)
            list.insert(list.begin(), TileVisual{m_bag.draw(services().random.visuals()), nullptr, false});
    }
    return columns;
}

void GridManager::raiseReskinned()
{
    if (engine::Container* quads = pageLayer("quads"))
        quads->raiseChildren(m_raisedTiles);
    if (engine::Container* graphics = pageLayer("graphics"))
        graphics->raiseChildren(m_raisedParts);
    // Emptied even when a layer is absent, so that the lists do not hold on to tiles or carry them
    // into the next word.
    m_raisedTiles.clear();
    m_raisedParts.clear();
}

void GridManager::tilesRemove(const std::vector<int>& columns)
{
    // All columns are patched before the leftovers are dropped, since a tile from one column may
    // come back in another.
    for (const int column : columns)
        patchColumn(column);
    raiseReskinned();
    // A fixed grid's columns only shrink: what was not needed again goes.
    dropLeftTiles();
    playSound("WordOK", 0.5f);
    // The chain is cleared without unlinking through tilesReset, because its cells now show other
    // tiles.
    m_letters.clear();
    m_releaseCount = 0;
}

void GridManager::playSound(const std::string& id, float volume)
{
    services().sounds->playSound(id, volume);
}

} // namespace glimmet
