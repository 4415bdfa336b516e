// The panel of one game mode on the mode select page: title, tabs with its introduction and the
// player's statistics for the mode, and the button that plays it.
#pragma once

#include "game/gui/pages/generic/IntroBlock.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"

#include <string>

namespace glimmet {

class GameModeInfo : public Panel {
public:
    // Settings besides the panel's: mode (the mode id), enabled (true: a play button; false: the
    // disabled "coming soon" one). Panels are moved as pages of a list, so they draw without masked
    // layers.
    GameModeInfo(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    std::string mode() const;
    bool enabled() const;

    // The current profile's game-records group, kept from construction; an empty record without one.
    nlohmann::json records;

    const StatisticList& statistics() const { return m_stats; }
    const IntroBlock& intro() const { return m_intro; }

protected:
    // The records of this panel's own mode.
    nlohmann::json modeRecords() const;
    void setupButtons();
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

    IntroBlock m_intro{*this};
    StatisticList m_stats{*this};
};

} // namespace glimmet
