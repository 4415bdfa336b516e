// The time trial's panel: its best scores first once the player has one, else its introduction and
// a note that there are no scores yet.
#pragma once

#include "game/gui/pages/modeSelect/GameModeInfo.hpp"

namespace glimmet {

class GameModeInfoTimeTrial : public GameModeInfo {
public:
    GameModeInfoTimeTrial(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // Whether the records' first best score is above 0.
    static bool hasBestScore(const nlohmann::json& records);

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;
};

} // namespace glimmet
