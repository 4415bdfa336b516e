// The story game's information panel: the level's goals (met or not, when paused) and its rules.
#pragma once

#include "game/gui/pages/game/LevelInfo.hpp"

namespace glimmet {

class LevelInfoStory : public LevelInfo {
public:
    static constexpr int GOALS_PER_PAGE = 3;

    // Settings besides the information panel's: level (1), levelListAutoScroll (0).
    LevelInfoStory(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    int level() const;

    // The statistic box settings of a level's goals, in order; with the state, each shows whether
    // the goal checker finds it met.
    static nlohmann::json goalBoxes(const nlohmann::json& levelConfig, bool withState);

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;
};

} // namespace glimmet
