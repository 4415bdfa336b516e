// The panel before a game and while it is paused: the mode's tabs, the rules tab and the
// Back/Play or Resume/Quit buttons.
#pragma once

#include "game/gui/pages/game/FriendsScores.hpp"
#include "game/gui/pages/generic/IntroBlock.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"

#include <string>
#include <vector>

namespace glimmet {

class LevelInfo : public Panel {
public:
    // Settings besides the panel's: levelConfig (the level's rules), paused (false), stats (the
    // game so far, when paused), gameType, delay (0).
    LevelInfo(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void apiLoadComplete(CustomEvent& event) override;

    bool paused() const;
    const nlohmann::json& levelConfig() const;

    // The rules the rules tab shows for a level, in display order; the word length limit only
    // when the level changes it.
    static std::vector<std::string> settingIds(const nlohmann::json& levelConfig);

    const StatisticList& statistics() const { return m_stats; }
    const IntroBlock& intro() const { return m_intro; }
    const FriendsScores& friends() const { return m_friends; }

protected:
    // Back (changing to the mode's page) and Play before a game, Resume and Quit when paused.
    void addInfoButtons(const std::string& backPage, const nlohmann::json& backParams);
    void addSettings(double delay);

    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

    IntroBlock m_intro{*this};
    StatisticList m_stats{*this};

private:
    FriendsScores m_friends{*this};
};

} // namespace glimmet
