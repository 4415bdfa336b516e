// GridManager: building and refilling columns, scrambles, and turning tile events into submitted words.
#include "game/gui/pages/game/GridManager.hpp"

#include "core/ColumnRefill.hpp"
#include "core/LetterTable.hpp"
#include "core/LevelConfig.hpp"
#include "core/WordData.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/GameRandom.hpp"
#include "game/Record.hpp"
#include "game/apps/Framework.hpp"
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
// word checked while none is loaded is refused.
class PlayerSpelling : public core::SpellChecker {
public:
    bool check(const std::string& lowerWord) const override
    {
        return Assets::spelling && Assets::spelling->checkWord(lowerWord);
    }
};

long long nowMilliseconds()
{
    return std::llround(Framework::juggler().elapsedTime() * 1000);
}

// A position of a "tileEvent"; anything but two whole numbers is no position.
std::optional<core::Cell> cellFrom(const nlohmann::json& pos)
{
    if (!pos.is_object())
        return std::nullopt;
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
    , m_levelConfig(std::move(levelConfig))
    , m_gridData(std::move(gridData))
    , m_bag(Assets::letters ? Assets::letters->bag() : core::LetterBag())
    , m_rules(GameRandom::streams().rules().nextU64())
    , m_source(m_bag, m_rules)
    , m_spelling(std::make_shared<PlayerSpelling>())
    , m_tileSize(static_cast<float>(Helper::tileSize()))
    , m_baseX(x)
    , m_baseY(y)
{
    const int gridRows = Record::integer(Helper::gridInfo, "rows", 10);
    if (m_gridData) {
        m_columns = static_cast<int>(m_gridData->size());
        m_rows = m_gridData->empty() ? 0 : static_cast<int>(m_gridData->front().size());
    } else {
        m_columns = Record::integer(Helper::gridInfo, "columns", 15);
        m_rows = gridRows;
    }
    m_rowsDisplay = displayRows != -1 ? displayRows : m_rows;
    m_rowsDisplay = std::max(0, std::min(gridRows, m_rowsDisplay));
    setupTiles();

    // Removed in destroyMe, and again at destruction for a grid that was dropped without it.
    m_tileListener = Helper::bus().subscribe("tileEvent", [this](CustomEvent& event) { onTileEvent(event); }, m_lifetime);
    m_scoreListener = Helper::bus().subscribe("scoreEvent", [this](CustomEvent& event) { onScoreEvent(event); }, m_lifetime);
}

GridManager::~GridManager()
{
    destroyMe();
}

void GridManager::destroyMe()
{
    Helper::bus().unsubscribe(m_tileListener);
    Helper::bus().unsubscribe(m_scoreListener);
    m_tileListener = m_scoreListener = 0;
    scrambleKill();
}

void GridManager::setSpelling(std::shared_ptr<const core::SpellChecker> spelling)
{
    m_spelling = spelling ? std::move(spelling) : std::make_shared<PlayerSpelling>();
}

GridManager::Dimensions GridManager::getDimensions() const
{
    return {m_tileSize * static_cast<float>(m_columns), m_tileSize * static_cast<float>(m_rowsDisplay)};
}

GridManager::TileInfo GridManager::getNewTileInfo(int column, int row)
{
    TileInfo info;
    const bool fromData = column != -1 && row != -1 && m_gridData && column < static_cast<int>(m_gridData->size()) &&
                          row < static_cast<int>((*m_gridData)[static_cast<std::size_t>(column)].size());
    const core::TileRecord record = fromData ? (*m_gridData)[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]
                                             : m_source.newTile(m_levelConfig);
    info.letter = record.letter;
    info.colour = record.colour;
    info.multiplier = record.multiplier;
    info.letterDummy = m_bag.draw(GameRandom::streams().visuals());
    return info;
}

void GridManager::setupTiles()
{
    m_columnList.assign(static_cast<std::size_t>(m_columns), {});
    for (int column = 0; column < m_columns; ++column) {
        auto& list = m_columnList[static_cast<std::size_t>(column)];
        // A fixed column shorter than the first holds only what the data gives it.
        const int count = m_gridData ? std::min(m_rows, static_cast<int>((*m_gridData)[static_cast<std::size_t>(column)].size()))
                                     : m_rows;
        for (int row = 0; row < count; ++row)
            list.push_back(getNewTileInfo(column, row));
    }
}

void GridManager::patchColumn(int column, double speed, double delay, bool useDummy)
{
    if (column < 0 || column >= m_columns)
        return;
    auto& list = m_columnList[static_cast<std::size_t>(column)];

    const std::size_t removed = core::ColumnRefill::removeDeleted(list, [](const TileInfo& info) { return info.deleted; });
    if (!m_gridData)
        for (std::size_t i = 0; i < removed; ++i)
            list.insert(list.begin(), getNewTileInfo());

    const bool atOnce = speed == 0 && delay == 0;
    const float spawnX = m_baseX + static_cast<float>(column) * m_tileSize;
    float spawnY = m_baseY - m_tileSize;
    engine::Container* quads = quadsLayer();
    for (int i = 0; i < m_rowsDisplay; ++i) {
        const int index = static_cast<int>(list.size()) - 1 - i;
        if (index < 0)
            break;
        auto& info = list[static_cast<std::size_t>(index)];
        if (!info.item) {
            const int shown = atOnce && useDummy ? info.letterDummy : info.letter;
            info.item = std::make_shared<Tile>(spawnX, spawnY,
                                               nlohmann::json{{"layers", m_layersId}, {"multiplier", info.multiplier},
                                                              {"colour", info.colour}, {"letter", shown}});
            if (quads)
                quads->addChild(info.item);
            spawnY -= m_tileSize;
        }
        const double fadeDelay = atOnce ? GameRandom::streams().visuals().next01() * 0.5 : -1;
        info.item->setPosition(column, m_rowsDisplay - 1 - i, speed, delay, fadeDelay, m_baseX, m_baseY);
    }
}

engine::Container* GridManager::quadsLayer() const
{
    if (!m_layers)
        return nullptr;
    const auto found = m_layers->find("quads");
    return found == m_layers->end() ? nullptr : found->second.get();
}

void GridManager::generateInitialLetters(bool useDummy)
{
    for (int column = 0; column < m_columns; ++column)
        patchColumn(column, 0, 0, useDummy);
}

int GridManager::rowConvert(int column, int row) const
{
    const int length = column >= 0 && column < m_columns ? static_cast<int>(m_columnList[static_cast<std::size_t>(column)].size()) : 0;
    return length - m_rowsDisplay + row;
}

GridManager::TileInfo* GridManager::getTileAt(int column, int row)
{
    if (column < 0 || column >= m_columns) {
        Helper::log("WEIRD COLUMN REFERENCE");
        return nullptr;
    }
    auto& list = m_columnList[static_cast<std::size_t>(column)];
    const int index = rowConvert(column, row);
    // Rows outside the visible ones hold no visual, so they are no cell either.
    if (row < 0 || row >= m_rowsDisplay || index < 0 || index >= static_cast<int>(list.size()) ||
        !list[static_cast<std::size_t>(index)].item) {
        Helper::log("WEIRD TILE REFERENCE");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

const GridManager::TileInfo* GridManager::getTileDetails(int column, int row) const
{
    return const_cast<GridManager*>(this)->getTileAt(column, row);
}

void GridManager::scrambleKill()
{
    if (auto call = m_scrambleCall.lock())
        Framework::juggler().remove(call);
    m_scrambleCall.reset();
    m_tilesToScramble.clear();
}

void GridManager::scramble(bool scrambled, bool simpleReset)
{
    scrambleKill();
    m_isScrambled = scrambled;
    if (simpleReset) {
        // New letters are rules: they are drawn at once in grid order, never in the visual scramble's
        // order. Each tile keeps showing its old letter, now its dummy, until the letters are revealed.
        for (auto& column : m_columnList)
            for (auto& info : column)
                if (info.item) {
                    info.letterDummy = info.letter;
                    info.letter = m_bag.draw(m_rules);
                }
        return;
    }
    for (int column = 0; column < m_columns; ++column)
        for (const auto& info : m_columnList[static_cast<std::size_t>(column)])
            if (info.item)
                m_tilesToScramble.push_back({column, info.item});
    scrambleGroup();
}

void GridManager::scrambleGroup()
{
    for (int n = 0; n < Constants::SCRAMBLE_COUNT && !m_tilesToScramble.empty(); ++n) {
        const auto pick = static_cast<std::size_t>(GameRandom::streams().visuals().nextInt(static_cast<int>(m_tilesToScramble.size())));
        const ScrambleEntry entry = m_tilesToScramble[pick];
        m_tilesToScramble.erase(m_tilesToScramble.begin() + static_cast<std::ptrdiff_t>(pick));
        // Found again by its visual: a word played since the scramble began may have moved the record.
        auto tile = entry.tile.lock();
        auto& list = m_columnList[static_cast<std::size_t>(entry.col)];
        auto found = std::find_if(list.begin(), list.end(), [&](const TileInfo& info) { return tile && info.item == tile; });
        if (found == list.end())
            continue;
        tile->switchLetterVisual(m_isScrambled ? found->letterDummy : found->letter);
    }
    if (!m_tilesToScramble.empty())
        m_scrambleCall = Framework::juggler().delayCall([this] { scrambleGroup(); }, Constants::SCRAMBLE_SPEED, m_lifetime);
}

void GridManager::gameStarted()
{
    m_startTime = nowMilliseconds();
    m_words.clear();
}

std::string GridManager::getWordData() const
{
    std::vector<core::WordEntry> entries;
    for (const auto& record : m_words) {
        core::WordEntry entry;
        entry.time = static_cast<long long>(Record::number(record, "time"));
        entry.word = Record::text(record, "word");
        entry.accepted = Record::isTrue(record, "result");
        for (const auto& position : record["positions"])
            entry.positions.push_back({Record::integer(position, "x"), Record::integer(position, "y")});
        entries.push_back(std::move(entry));
    }
    return core::WordData::write(entries);
}

std::vector<nlohmann::json> GridManager::getCorrectWords() const
{
    std::vector<nlohmann::json> correct;
    std::copy_if(m_words.begin(), m_words.end(), std::back_inserter(correct),
                 [](const nlohmann::json& record) { return Record::isTrue(record, "result"); });
    std::stable_sort(correct.begin(), correct.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const double valueA = Record::number(a, "value");
        const double valueB = Record::number(b, "value");
        if (valueA != valueB)
            return valueA > valueB;
        const std::string wordA = Record::text(a, "word");
        const std::string wordB = Record::text(b, "word");
        if (wordA.size() != wordB.size())
            return wordA.size() < wordB.size();
        return wordA < wordB;
    });
    return correct;
}

void GridManager::onScoreEvent(CustomEvent& event)
{
    if (event.method() != "submit")
        return;
    const auto id = event.params.find("id");
    if (id == event.params.end() || !id->is_number_integer())
        return;
    const long long index = id->get<long long>();
    if (index < 0 || index >= static_cast<long long>(m_words.size()))
        return;
    m_words[static_cast<std::size_t>(index)]["value"] = Record::number(event.params, "value");
}

void GridManager::onTileEvent(CustomEvent& event)
{
    // A listener of the word this event submits may let go of the grid; it stays until the event ends.
    auto keepAlive = weak_from_this().lock();
    const std::string method = event.method();
    const auto pos = event.params.is_object() ? event.params.find("pos") : event.params.end();
    const bool hasPos = event.params.is_object() && pos != event.params.end();
    if (method == "press" || method == "release") {
        const auto cell = hasPos ? cellFrom(*pos) : std::nullopt;
        if (!cell)
            return;
        if (method == "press")
            tilePress(*cell);
        else
            tileRelease(*cell);
    } else if (method == "move") {
        if (!hasPos || !pos->is_array() || pos->empty())
            return;
        std::vector<core::Cell> cells;
        for (const auto& entry : *pos)
            if (auto cell = cellFrom(entry))
                cells.push_back(*cell);
        tileListAddToWord(cells);
    } else if (method == "reset") {
        tilesReset();
    }
}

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

void GridManager::tileListAddToWord(const std::vector<core::Cell>& cells)
{
    for (const auto& cell : cells)
        tileAddToWord(cell);
}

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
    return core::Placement::linkCode(m_letters, cell, core::LevelConfig::isOn(m_levelConfig, "diagonals"));
}

bool GridManager::tileAddToWord(core::Cell cell)
{
    if (tileInWord(cell))
        return false;
    const std::string code = tilePlacementCheck(cell);
    if (code.empty())
        return false;
    TileInfo* info = getTileAt(cell.column, cell.row);
    if (!info)
        return false;
    m_letters.push_back(cell);
    info->item->linkMe(true, code);
    playSound("TileSelect", 0.1f);
    m_releaseCount = 0;
    return true;
}

void GridManager::tilesReset(bool sound)
{
    for (const auto& cell : m_letters)
        if (TileInfo* info = getTileAt(cell.column, cell.row))
            info->item->linkMe(false);
    m_letters.clear();
    m_releaseCount = 0;
    if (sound)
        playSound("WordFail", 0.3f);
}

nlohmann::json GridManager::tilesToWord()
{
    std::string word;
    auto colours = nlohmann::json::array();
    auto multipliers = nlohmann::json::array();
    auto positions = nlohmann::json::array();
    for (const auto& cell : m_letters) {
        const TileInfo* info = getTileAt(cell.column, cell.row);
        if (!info)
            continue;
        // The word is what the player sees: while the grid is hidden that is the dummy letters.
        word += core::LetterTable::name(Record::integer(info->item->config, "letter", -1));
        colours.push_back(info->colour);
        multipliers.push_back(info->multiplier);
        positions.push_back({{"x", cell.column}, {"y", rowConvert(cell.column, cell.row)}});
    }
    word = Helper::toLower(word);

    std::vector<std::string> accepted;
    for (const auto& record : m_words)
        if (Record::isTrue(record, "result"))
            accepted.push_back(Record::text(record, "word"));
    const int count = static_cast<int>(m_letters.size());
    // The keyword test records the find, so it runs only for a word of an allowed length.
    const bool lengthOk = count >= core::LevelConfig::number(m_levelConfig, "minWordLength") &&
                          count <= core::LevelConfig::number(m_levelConfig, "maxWordLength");
    const bool keyword = lengthOk && Helper::achievements && Helper::achievements->isHashedAchievement(word);
    const core::WordVerdict verdict =
        core::WordCheck::check(word, count, m_levelConfig, keyword, m_extraWords, *m_spelling, accepted);
    return {{"result", verdict.result}, {"error", verdict.error}, {"word", word},
            {"colours", colours},       {"multipliers", multipliers},
            {"positions", positions},   {"value", 0},
            {"time", nowMilliseconds() - m_startTime}};
}

void GridManager::tilesSubmit()
{
    if (m_letters.size() < 2) {
        tilesReset();
        return;
    }
    nlohmann::json record = tilesToWord();
    if (!m_expectedWord.empty() && Record::text(record, "word") != m_expectedWord)
        return;
    const std::string error = Record::text(record, "error");
    int id = -1;
    if (error.empty() || error == "spelling") {
        id = static_cast<int>(m_words.size());
        m_words.push_back(record);
    }
    const bool accepted = Record::isTrue(record, "result");
    Helper::stageEvent("wordEvent", {{"method", "submit"}, {"info", std::move(record)}, {"id", id}});
    if (accepted)
        tilesRemove();
    else
        tilesReset(true);
}

void GridManager::tilesRemove()
{
    std::vector<int> noted;
    for (const auto& cell : m_letters) {
        TileInfo* info = getTileAt(cell.column, cell.row);
        if (!info)
            continue;
        info->item->removeFromParent();
        info->item.reset();
        info->deleted = true;
        if (std::find(noted.begin(), noted.end(), cell.column) == noted.end())
            noted.push_back(cell.column);
    }
    for (int column : noted)
        patchColumn(column);
    playSound("WordOK", 0.5f);
    m_letters.clear();
    m_releaseCount = 0;
}

void GridManager::playSound(const std::string& id, float volume)
{
    if (Assets::sounds)
        Assets::sounds->playSound(id, volume);
}

} // namespace glimmet
