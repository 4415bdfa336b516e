// The time trial's information panel: the player's best scores, ranked, and the rules.
#pragma once

#include "game/gui/pages/game/LevelInfo.hpp"

#include <optional>

namespace glimmet {

class LevelInfoTimeTrial : public LevelInfo {
public:
    LevelInfoTimeTrial(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The stored best-scores list ranked for display: {date (converted), rank, suffix ("" or "="),
    // score} for each entry with a positive score; equal scores share a rank.
    static nlohmann::json processScores(const nlohmann::json& list);
    // Whether a best-scores list holds a scored game.
    static bool hasScores(const nlohmann::json& list);
    // The player's stored best-scores list: a placeholder, then the games by rank.
    static nlohmann::json storedScores();
    // The score of a list entry, when it holds one.
    static std::optional<long long> entryScore(const nlohmann::json& entry);

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;
};

} // namespace glimmet
