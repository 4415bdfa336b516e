// The time trial: a timed game on a random grid with the default rules, against the player's own
// best scores.
#pragma once

#include "game/gui/pages/game/PageGame.hpp"

namespace glimmet {

class PageGameTimeTrialMode : public PageGame {
public:
    // The game page's settings; gameType is always "timetrial".
    PageGameTimeTrialMode(float x, float y, const nlohmann::json& config = nlohmann::json::object());

protected:
    void setLevelConfig() override;
    std::optional<PanelData> getInfoPanelData(bool paused) override;
    std::optional<PanelData> getResultsPanelData() override;
};

} // namespace glimmet
