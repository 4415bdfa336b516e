// The panel of one day's tournament results: a tab per tournament, the player's place in the
// subtitle, three ranked rows to a page with cups for the first three.
#pragma once

#include "game/gui/pages/game/tournament/results/TournamentResults.hpp"
#include "game/gui/pages/generic/IntroBlock.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"

#include <string>

namespace glimmet {

class TournamentResultsPanel : public Panel {
public:
    static constexpr const char* TAB_PREFIX = "tournament-results-";
    static constexpr int ROWS_PER_PAGE = 3;
    // The action of the Practise button, for the page.
    static constexpr const char* PRACTISE_ACTION = "practise";

    // Settings besides the panel's: title (the day), colour, width, height, delay, practise (a
    // Practise button, on the tab of a tournament that has closed). The last tournament's tab
    // shows first.
    TournamentResultsPanel(float x, float y, const nlohmann::json& config, TournamentResults results);

    // The tournament of the tab shown, when it can be practised: closed, and named by its id.
    const TournamentResults::Tournament* practisable() const;

    const TournamentResults& results() const { return m_results; }
    const StatisticList& rows() const { return m_rows; }
    const IntroBlock& intro() const { return m_intro; }

    // The subtitle of a tournament's tab: the player's place when ranked, the count of entries,
    // and "*" while it runs.
    static std::string subtitle(const TournamentResults::Tournament& tournament);
    // A tab's title: the first word of the cycle's title.
    static std::string tabTitle(long long cycle);

protected:
    void initContent() override;
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

private:
    void addRows(const TournamentResults::Tournament& tournament, double delay);

    TournamentResults m_results;
    // The index of the tournament whose tab shows; the count of tournaments before any does.
    std::size_t m_shown = 0;
    StatisticList m_rows{*this};
    IntroBlock m_intro{*this};
};

} // namespace glimmet
