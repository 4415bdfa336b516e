// The tournament's panel of the mode select page: asks the service for the current tournament,
// shows its date, title, time left and the player's entry, and offers Play while a game still fits.
#pragma once

#include "game/gui/pages/game/tournament/TournamentRecord.hpp"
#include "game/gui/pages/modeSelect/GameModeInfo.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace glimmet {

class Clock;

class GameModeInfoTournament : public GameModeInfo {
public:
    // Seconds between a retry's reset and the next request.
    static constexpr double RETRY_DELAY = 1;

    GameModeInfoTournament(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void showHideComplete(bool show) override;
    void apiLoadComplete(CustomEvent& event) override;
    void apiLoadError(CustomEvent& event) override;

    // The last good answer's tournament, while it is shown.
    const std::optional<TournamentRecord>& tournamentData() const { return m_tournament; }
    int userStatus() const { return m_tournament ? m_tournament->userStatus : TournamentRecord::NOT_ENTERED; }
    std::shared_ptr<Clock> clock() const { return m_clock; }
    // "active-entered", "active-not-entered", "api-fail", or "" while fetching.
    const std::string& currentButtons() const { return m_currentButtons; }

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

private:
    void getTournamentInfo();
    void showTournament(const TournamentRecord& tournament, const nlohmann::json& response);
    void showFailed();
    void showButtons(const std::string& set);
    // Takes everything of the last answer away, shows the fetching text, and asks again after the delay.
    void retry();
    void hideClock();
    nlohmann::json buttonSet(const std::string& set) const;

    std::optional<TournamentRecord> m_tournament;
    std::shared_ptr<Clock> m_clock;
    std::string m_currentButtons;
    bool m_asked = false;
    // True between a request and its answer: answers at any other time are not this panel's.
    bool m_waiting = false;
};

} // namespace glimmet
