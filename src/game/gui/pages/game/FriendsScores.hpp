// The friends tab of the game's panels: the friends' scores for the level as they arrive from the web.
#pragma once

#include "game/CustomEvent.hpp"
#include "game/gui/pages/generic/IntroBlock.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"

#include <nlohmann/json.hpp>

namespace glimmet {

class Panel;

class FriendsScores {
public:
    static constexpr const char* TAB_ID = "friends";

    explicit FriendsScores(Panel& panel);

    const StatisticList& statistics() const { return m_stats; }
    const IntroBlock& intro() const { return m_intro; }

    // Adds the friends tab to the panel's tabs when its configuration names one (friendsTabID).
    void addTab();
    // Pending, none, an error, or the scores paged by the panel's itemMax.
    void show(double delay);
    void clear();
    // An answer to a statistics request is kept, and shown at once while the tab is open.
    void apiLoadComplete(CustomEvent& event);

private:
    Panel& m_panel;
    IntroBlock m_intro;
    StatisticList m_stats;
    nlohmann::json m_data;
};

} // namespace glimmet
