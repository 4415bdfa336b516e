// The letter grid of one game on screen: the tile visuals over the session's records, the chain being
// formed, and the words it hands to the session and announces.
#pragma once

#include "core/GameSession.hpp"
#include "core/GridData.hpp"
#include "core/Placement.hpp"
#include "core/WordCheck.hpp"
#include "engine/animation/DelayedCall.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/templates/ViewItem.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {


class GridManager : public std::enable_shared_from_this<GridManager> {
public:
    // The visual of one record of the session's grid, in the same place of the same column.
    struct TileVisual {
        // Shown instead of the record's letter while the grid is hidden.
        int letterDummy = 0;
        // Only the records of the rows on screen have one.
        std::shared_ptr<Tile> item;
        bool deleted = false;
    };
    using Column = std::vector<TileVisual>;

    struct Dimensions {
        float width = 0;
        float height = 0;
    };

    struct ScrambleEntry {
        int col = 0;
        std::weak_ptr<Tile> tile;
    };

    static constexpr double PATCH_SPEED = 0.38;

    // layers: the page's layer map by number (ViewItem::layersId); tile visuals go to its "quads".
    // gridData: a fixed grid (tournament, tutorial), which never refills. displayRows -1 shows all rows.
    // The grid's session takes its seed from the game's rules stream.
    GridManager(float x, float y, const nlohmann::json& layers, nlohmann::json levelConfig,
                std::optional<core::GridColumns> gridData = std::nullopt, int displayRows = -1);
    ~GridManager();
    GridManager(const GridManager&) = delete;
    GridManager& operator=(const GridManager&) = delete;

    void setExtraWords(std::vector<std::string> words);
    void setExpectedWord(const std::string& word = "");
    // The dictionary that judges words; null goes back to the player's spelling dictionary.
    void setSpelling(std::shared_ptr<const core::SpellChecker> spelling);

    // The rules state of the game played on this grid; the page reads the score and statistics there.
    const std::shared_ptr<core::GameSession>& session() const { return m_session; }

    Dimensions getDimensions() const;
    void generateInitialLetters(bool useDummy = true);
    void scramble(bool scrambled, bool simpleReset = false);
    void scrambleKill();
    void gameStarted();
    // The record at a screen row of a column, when it has a visual; null otherwise (and logged).
    const core::TileRecord* getTileDetails(int column, int row) const;
    // The visual at a screen row of a column; null where getTileDetails finds no record.
    Tile* getTileVisual(int column, int row) const;
    std::string getWordData() const;
    // Accepted words, best first: value descending, then shorter, then alphabetical.
    std::vector<nlohmann::json> getCorrectWords() const;
    void destroyMe();

    // Record index of a screen row; negative for the empty top of a fixed-grid column that ran short.
    int rowConvert(int column, int row) const;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int rowsDisplay() const { return m_rowsDisplay; }
    float tileSize() const { return m_tileSize; }
    // The visuals, column by column, parallel to the session's records.
    const std::vector<Column>& columnList() const { return m_columnList; }
    const std::vector<core::Cell>& letters() const { return m_letters; }
    int releaseCount() const { return m_releaseCount; }
    bool isScrambled() const { return m_isScrambled; }
    bool scramblePending() const { return !m_tilesToScramble.empty(); }

private:
    const core::TileRecord& recordOf(int column, std::size_t index) const;
    void setupTiles();
    void patchColumn(int column, double speed = PATCH_SPEED, double delay = 0, bool useDummy = true);
    int getTileIndex(int column, int row) const;
    engine::Container* pageLayer(const std::string& name) const;
    void scrambleGroup();

    void onTileEvent(CustomEvent& event);
    void tilePress(core::Cell cell);
    void tileListAddToWord(const std::vector<core::Cell>& cells);
    void tileRelease(core::Cell cell);
    bool tileAddToWord(core::Cell cell);
    bool tileInWord(core::Cell cell) const;
    std::string tilePlacementCheck(core::Cell cell) const;
    void tilesReset(bool sound = false);
    void tilesSubmit();
    std::vector<int> tilesTakeOut(const std::vector<core::Cell>& positions);
    void tilesRemove(const std::vector<int>& columns);
    // The re-skinned tiles and their parts go to the top of their layers in the order they were re-skinned:
    // one pass over each layer for the whole word instead of one for every part.
    void raiseReskinned();
    void dropLeftTiles();
    static void playSound(const std::string& id, float volume);

    std::shared_ptr<ViewItem::Layers> m_layers;
    nlohmann::json m_layersId;
    std::shared_ptr<core::GameSession> m_session;
    core::LetterBag m_bag;

    std::vector<Column> m_columnList;
    int m_columns = 0;
    int m_rows = 0;
    int m_rowsDisplay = 0;
    float m_tileSize = 0;
    float m_baseX = 0;
    float m_baseY = 0;

    long long m_startTime = 0;
    std::vector<core::Cell> m_letters;
    int m_releaseCount = 0;

    // The tiles of the word just taken out, still on the page, to show the new ones.
    std::vector<std::shared_ptr<Tile>> m_leftTiles;
    // Kept between words so that a word allocates no lists of its own.
    std::vector<std::shared_ptr<engine::DisplayObject>> m_raisedTiles;
    std::vector<std::shared_ptr<engine::DisplayObject>> m_raisedParts;
    // One list for the grid's tiles, which are all of one size.
    std::shared_ptr<Tile::SpareParts> m_spares = std::make_shared<Tile::SpareParts>();

    std::vector<ScrambleEntry> m_tilesToScramble;
    bool m_isScrambled = true;
    std::weak_ptr<engine::DelayedCall> m_scrambleCall;
    // Owner of the pending scramble step: the step cannot outlive the grid.
    std::shared_ptr<const bool> m_lifetime = std::make_shared<const bool>(true);

    Services::Bus::SubscriptionId m_tileListener = 0;
};

} // namespace glimmet
