// The story mode's panel: its introduction first for a new player, its statistics once a game is played.
#pragma once

#include "game/gui/pages/modeSelect/GameModeInfo.hpp"

namespace glimmet {

class GameModeInfoStory : public GameModeInfo {
public:
    GameModeInfoStory(float x, float y, const nlohmann::json& config = nlohmann::json::object());
};

} // namespace glimmet
