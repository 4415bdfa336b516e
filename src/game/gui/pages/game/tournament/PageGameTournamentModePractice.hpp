// A practice game on a past tournament's grid: the grid, rules and time fetched once from the
// tournament service, then a game played as the tournament's was, offline and never entered.
#pragma once

#include "game/gui/pages/game/tournament/PageGameTournamentMode.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"

namespace glimmet {

class PageGameTournamentModePractice : public PageGameTournamentMode {
public:
    static constexpr const char* STEP = "grid";

    // Settings besides the game page's: tournament (the id of a closed tournament), grid (a
    // tournament-grid answer's tournament record from an earlier practice of the same grid, played
    // again without asking the service), date (the day of the scores page it came from, which
    // Back opens again). gameType is always "practice".
    PageGameTournamentModePractice(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    bool backButtonHandle() override;

protected:
    std::string stepAction(const std::string& step) const override;
    nlohmann::json stepFields(const std::string& step) const override;
    void stepArrived(const nlohmann::json& answer, const nlohmann::json& response) override;
    std::string refusalText(const std::string& code) const override;
    std::pair<std::string, nlohmann::json> backTarget() const override;

    nlohmann::json infoPanelParams() const override;
    std::optional<PanelData> getResultsPanelData() override;
    void gamePrepare(double delay = 0) override;
    void gameStart() override;
    void showResults() override;

private:
    // The tournament-grid answer's response against the screen and the tournament asked for.
    TournamentAnswer::Verdict check(const nlohmann::json& response) const;
    void gridArrived(const nlohmann::json& response);
    // The scores page's parameters that open it on the day this practice came from.
    nlohmann::json scoresParams() const;
};

} // namespace glimmet
