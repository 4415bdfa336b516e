// The time trial's information panel: the player's best scores, ranked, and the rules.
#pragma once

#include "game/gui/pages/game/LevelInfo.hpp"

namespace glimmet {

class LevelInfoTimeTrial : public LevelInfo {
public:
    LevelInfoTimeTrial(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The stored best-scores list ranked for display: {date (converted), rank, suffix ("" or "="),
    // score} for each entry with a positive score; equal scores share a rank.
    static nlohmann::json processScores(const nlohmann::json& list);
    // Whether a best-scores list holds a scored game.
    static bool hasScores(const nlohmann::json& list);

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;
};

} // namespace glimmet
