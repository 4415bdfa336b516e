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

    // Settings besides the panel's: levelConfig, stats (the game's statistics, with score and
    // wordlist), gameType, delay (0).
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
    bool hasWords() const;

    const StatisticList& statistics() const { return m_stats; }
    const FriendsScores& friends() const { return m_friends; }

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

    void addResults(double delay);
    void addWords(double delay);
    // Stores the game's letters, words and flushes where they beat the best, then compares awards.
    virtual void processHighScores();

    // A share record of type "game_" + game type from the texts prefix + "-caption", "-title" and
    // "-description" with their {key} placeholders filled.
    nlohmann::json makeShareData(const std::string& prefix, const nlohmann::json& values) const;

    StatisticList m_stats{*this};

private:
    FriendsScores m_friends{*this};
};

} // namespace glimmet
