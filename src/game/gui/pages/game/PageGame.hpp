// The page on which one game is played: grid, bars, panels, the game clock, pause and replay, and
// the game session the grid plays into. The base of the mode pages, which supply the rules and the panels.
#pragma once

#include "core/GameSession.hpp"
#include "core/GridData.hpp"
#include "game/gui/pages/generic/StockPage.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::engine {
class RepeatingTimer;
}

namespace glimmet {

class GridManager;
class LevelCountdown;
class Overlay;
class QuickQuad;
class ScoreBoard;
class TouchManager;
class WordBar;

class PageGame : public StockPage {
public:
    using PanelMaker = std::function<std::shared_ptr<Overlay>(float x, float y, const nlohmann::json& config)>;
    struct PanelData {
        PanelMaker make;
        nlohmann::json params = nlohmann::json::object();
    };

    static constexpr double INFO_PANEL_DELAY = 0.8;
    static constexpr double COUNTDOWN_REMOVE_DELAY = 0.7;
    static constexpr int HURRY_UP_TIME = 10;
    static constexpr int HURRY_UP_GRAPHIC = 10;
    static constexpr float TICK_VOLUME = 0.1f;

    // Settings besides the page template's: gameType ("none"), startWithDummyLetters (true),
    // extraWords (words the game accepts beyond the dictionary), music ("game").
    PageGame(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    bool backButtonHandle() override;
    void appEventStateChange(bool active) override;

    // gameStatistics completed with the session's score and its sorted correct words.
    nlohmann::json statistics() const;
    // The after-game review of the board as it stands: best (the best-scoring words on it, up to
    // Constants::BEST_WORDS_SHOWN, each {word, colours, multipliers, value, found}), missed (the
    // best of them the player did not find, or null) and misspelt (each misspelt word once,
    // {word, colours, value}, in the order played). No best words without a word list.
    nlohmann::json review() const;
    long long getFinalScore() const;
    // The grid's word data string.
    std::string getFullScoreData() const;
    // Takes a grid data string as the fixed grid of the next build; false (and no fixed grid) when
    // the text is not a complete grid.
    bool parseGridData(const std::string& data);

    const std::string& gameType() const { return m_gameType; }
    const nlohmann::json& levelConfig() const { return m_levelConfig; }
    // The session's statistics record; an empty record before the grid is built.
    nlohmann::json gameStatistics() const;
    bool isPaused() const { return m_isPaused; }
    bool clockRunning() const;
    float gridX() const { return m_gridX; }
    float gridY() const { return m_gridY; }
    const std::optional<core::GridColumns>& gridData() const { return m_gridData; }
    // The layer map the bars draw into, by number: the overlay layers and the page's "interface".
    int layersSecondary() const;

    std::shared_ptr<GridManager> grid() const { return m_grid; }
    std::shared_ptr<core::GameSession> session() const { return m_session; }
    std::shared_ptr<TouchManager> toucher() const { return m_toucher; }
    std::shared_ptr<ScoreBoard> scoreBoard() const { return m_scoreBoard; }
    std::shared_ptr<WordBar> wordBar() const { return m_wordBar; }
    std::shared_ptr<LevelCountdown> countdown() const { return m_countdown; }
    std::shared_ptr<Overlay> info() const { return m_info; }
    std::shared_ptr<Overlay> results() const { return m_results; }
    // Above, below, left and right of the grid.
    const std::vector<std::shared_ptr<QuickQuad>>& masks() const { return m_masks; }

protected:
    // Mode hooks.
    virtual void setLevelConfig();
    virtual void calculateGridPosition();
    virtual void initFirstContent();
    virtual std::optional<PanelData> getInfoPanelData(bool paused);
    virtual std::optional<PanelData> getResultsPanelData();
    virtual void gamePrepare(double delay = 0);
    virtual void gameStart();
    virtual void showResults();

    void buttonClick(const std::string& action) override;

    void showInfoPanel(double delay, bool paused = true);
    void removeInfoPanel();
    // "" unless the game was launched for Facebook.
    std::string setFacebookTabID(const std::string& id) const;
    // allowed: [column, row] pairs; empty allows every cell.
    void toucherControl(bool on, const nlohmann::json& allowed = nlohmann::json::array(), bool drag = true);

    void gamePause();
    void gameResume();
    void gameOver();
    void gameRestart();

    float stageW() const;
    float stageH() const;

    nlohmann::json m_levelConfig = nlohmann::json::object();
    std::optional<core::GridColumns> m_gridData;
    int m_gridDisplayRows = -1;
    float m_gridX = 0;
    float m_gridY = 0;

private:
    void addMasks();
    void clockTick();
    void hurryUp();
    template <class T>
    static void removeItem(std::shared_ptr<T>& item);

    std::string m_gameType;
    std::shared_ptr<GridManager> m_grid;
    // Shared with the grid, which plays the words into it.
    std::shared_ptr<core::GameSession> m_session;
    std::shared_ptr<TouchManager> m_toucher;
    std::shared_ptr<ScoreBoard> m_scoreBoard;
    std::shared_ptr<WordBar> m_wordBar;
    std::shared_ptr<LevelCountdown> m_countdown;
    std::shared_ptr<Overlay> m_info;
    std::shared_ptr<Overlay> m_results;
    std::vector<std::shared_ptr<QuickQuad>> m_masks;
    std::shared_ptr<engine::RepeatingTimer> m_gameTimer;
    // Records name a layer map by the number of an item that holds it; this one holds the bars' map.
    std::shared_ptr<ViewItem> m_secondaryHolder;
    bool m_isPaused = true;
    // Between game start and game over, paused or not.
    bool m_inGame = false;
};

} // namespace glimmet
