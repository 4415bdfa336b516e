// The story game's results panel: judges the game against the level's goals and keeps the
// level's best passing score.
#pragma once

#include "game/gui/pages/game/LevelResults.hpp"

#include <string>

namespace glimmet {

class LevelResultsStory : public LevelResults {
public:
    // Settings besides the results panel's: level (1), levelListAutoScroll (0).
    LevelResultsStory(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    int level() const;
    // "fail", or on a pass that beat the stored score "first" or "improved".
    const std::string& passType() const { return m_passType; }

protected:
    void initContent() override;
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

private:
    void storeScore(long long points);

    std::string m_passType = "fail";
};

} // namespace glimmet
