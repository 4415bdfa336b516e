// The story game: one numbered challenge with its own rules and goals, and its attempts counted.
#pragma once

#include "game/gui/pages/game/PageGame.hpp"

namespace glimmet {

class PageGameStoryMode : public PageGame {
public:
    // Settings besides the game page's: level (from 1; 1), levelListAutoScroll (the challenge
    // list's page to return to; 0). gameType is always "story".
    PageGameStoryMode(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    bool backButtonHandle() override;

    int level() const;

protected:
    void setLevelConfig() override;
    void gameStart() override;
    std::optional<PanelData> getInfoPanelData(bool paused) override;
    std::optional<PanelData> getResultsPanelData() override;

private:
    // The level's name, quoted and upper case.
    std::string levelTitle() const;
};

} // namespace glimmet
