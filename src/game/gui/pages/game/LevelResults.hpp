// The panel after a game: its statistics, its correct words, the share button, and the player's
// best counts.
#pragma once

#include "game/gui/pages/game/FriendsScores.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class GenericListItem;

class LevelResults : public Panel {
public:
    static constexpr int NO_STAR_ICON = 42;
    // The win or lose sound of a finished game.
    static constexpr float RESULT_VOLUME = 0.2f;

    static constexpr const char* BEST_TAB_ID = "best";

    // Settings besides the panel's: levelConfig, stats (the game's statistics, with score and
    // wordlist), gameType, delay (0), review (PageGame::review, when the options switch is on:
    // a tab of the board's best words and suggestions for the misspelt words).
    LevelResults(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void apiLoadComplete(CustomEvent& event) override;

    // The mode's verdict.
    std::string result;
    int resultsIcon = NO_STAR_ICON;
    // When set, the score item carries a share button sending it.
    nlohmann::json shareData;
    std::vector<std::shared_ptr<GenericListItem>> resultItems;

    // The statistics with "average-word-length" and "percentage-correct" worked out.
    static nlohmann::json completeStats(const nlohmann::json& stats);

    const nlohmann::json& gameStats() const;
    const nlohmann::json& levelConfig() const;
    std::string gameType() const;
    long long score() const;
    // Correct or misspelt words to list.
    bool hasWords() const;
    const nlohmann::json& review() const;
    // One list per misspelt word of the review; null until the worker has worked them out.
    const nlohmann::json& suggestions() const { return m_suggestions; }

    const StatisticList& statistics() const { return m_stats; }
    const FriendsScores& friends() const { return m_friends; }

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

    void addResults(double delay);
    void addWords(double delay);
    void addBestWords(double delay);
    void suggestionsReady(std::vector<std::vector<std::string>> lists);
    // Stores the game's letters, words and flushes where they beat the best, then compares awards.
    virtual void processHighScores();

    // A share record of type "game_" + game type from the texts prefix + "-caption", "-title" and
    // "-description" with their {key} placeholders filled.
    nlohmann::json makeShareData(const std::string& prefix, const nlohmann::json& values) const;

    StatisticList m_stats{*this};

private:
    FriendsScores m_friends{*this};
    nlohmann::json m_suggestions;
};

} // namespace glimmet
