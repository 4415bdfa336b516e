// The tournament game's information panel: the rules tab and the tournament's day, title and a
// clock counting down to its close.
#pragma once

#include "game/gui/pages/game/LevelInfo.hpp"

#include <memory>

namespace glimmet {

class Clock;

class LevelInfoTournament : public LevelInfo {
public:
    static constexpr double CLOCK_FADE_TIME = 0.5;
    static constexpr double CLOCK_FADE_DELAY = 0.2;

    // Settings besides the information panel's: tournament (the service's tournament record, its
    // "seconds-left" counted to the panel's making), clock (true; false for a tournament that has
    // closed), backPage and backParams (Back's page: the mode select page at the tournaments).
    LevelInfoTournament(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    std::shared_ptr<Clock> clock() const { return m_clock; }

    // "title" in upper case, or the cycle's own title when the tournament has none.
    static std::string tournamentTitle(const nlohmann::json& tournament);
    // The tournament's day key as the configured tournament date text.
    static std::string tournamentDate(const nlohmann::json& tournament);

protected:
    void initContent() override;
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

private:
    const nlohmann::json& tournament() const;

    // Runs from the panel's making, so that its notices come whichever tab is shown; seen on the
    // "time" tab only. None without the clock setting.
    std::shared_ptr<Clock> m_clock;
};

} // namespace glimmet
