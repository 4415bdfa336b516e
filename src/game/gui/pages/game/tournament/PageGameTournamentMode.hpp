// The tournament game: a game on the service's grid and rules, wrapped in three requests to the
// tournament service: fetch the tournament, open an entry, save the entry.
#pragma once

#include "game/gui/pages/game/PageGame.hpp"

#include <string>
#include <utility>

namespace glimmet {

class PageGameTournamentMode : public PageGame {
public:
    static constexpr double OPENING_DELAY = 0.3;
    static constexpr double REQUEST_DELAY = 0.3;
    static constexpr double STEP_DELAY = 0.5;
    static constexpr double ERROR_DELAY = 0.6;

    // The game page's settings; gameType is always "tournament".
    PageGameTournamentMode(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void apiLoadComplete(CustomEvent& event) override;
    void apiLoadError(CustomEvent& event) override;

    // The tournament record of the "info" answer; null until it has arrived.
    const nlohmann::json& gameInfo() const { return m_gameInfo; }
    // The whole "enter" answer; null until the entry is saved.
    const nlohmann::json& resultsInfo() const { return m_resultsInfo; }
    long long entryID() const { return m_entryID; }
    // "info", "init" or "enter": the step last requested, which Retry repeats.
    const std::string& currentStatus() const { return m_currentStatus; }
    bool redirectOnTimeError() const { return m_redirectOnTimeError; }

protected:
    // For a game of another type on a tournament's grid, asking the service its own steps.
    PageGameTournamentMode(float x, float y, const nlohmann::json& config, const std::string& gameType);

    // Shows the fetching panel of the step, then asks the service.
    void request(const std::string& step, double delay = 0);
    // The steps' actions, own fields and answers; a step of another page's own goes to these hooks.
    virtual std::string stepAction(const std::string& step) const;
    virtual nlohmann::json stepFields(const std::string& step) const;
    virtual void stepArrived(const nlohmann::json& answer, const nlohmann::json& response);
    // The error text for a code other than "OK".
    virtual std::string refusalText(const std::string& code) const;
    // Where the error panel's Back leads: {page, params}.
    virtual std::pair<std::string, nlohmann::json> backTarget() const;
    // The information panel's settings: its title, width and the tournament record.
    virtual nlohmann::json infoPanelParams() const;
    // Takes a checked tournament record with its grid and builds the game on it.
    void tournamentArrived(const nlohmann::json& record);
    void addErrorPanel(const std::string& textId, bool retry = false, double delay = ERROR_DELAY);

    void setLevelConfig() override;
    std::optional<PanelData> getInfoPanelData(bool paused) override;
    std::optional<PanelData> getResultsPanelData() override;
    void gamePrepare(double delay = 0) override;
    void gameStart() override;
    void showResults() override;
    void buttonClick(const std::string& action) override;

private:
    void issue(const std::string& step);
    void infoArrived(const nlohmann::json& response);
    void initArrived(const nlohmann::json& response);
    void enterArrived(const nlohmann::json& answer, const nlohmann::json& response);
    // The tournament record with "seconds-left" counted down to now.
    nlohmann::json tournamentNow() const;

    nlohmann::json m_gameInfo;
    nlohmann::json m_resultsInfo;
    long long m_entryID = 0;
    std::string m_currentStatus;
    // An answer is taken once, and only for the step asked.
    bool m_awaiting = false;
    bool m_redirectOnTimeError = true;
    // The frame clock's time when the tournament arrived, for the clock of a later panel.
    double m_infoTime = 0;
};

} // namespace glimmet
