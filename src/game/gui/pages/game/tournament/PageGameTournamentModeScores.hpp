// The tournament scores page: the days with tournaments on a calendar, and the picked day's
// results beside it, fetched from the tournament service.
#pragma once

#include "engine/display/Point.hpp"
#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <string>

namespace glimmet {

class Calendar;
class QuickText;
class TournamentResultsPanel;
struct TournamentResults;

class PageGameTournamentModeScores : public StockPage {
public:
    // Where a panel of the page stands across the screen.
    enum class Place { Centre, Left, Right };

    static constexpr const char* LIST = "list";
    static constexpr const char* RESULTS = "results";
    static constexpr const char* RETRY_ACTION = "retry-api-call";

    // Settings besides the page's: date (a day key: the calendar opens on that day when it has
    // tournaments, as on coming back from a practice of one of them).
    PageGameTournamentModeScores(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The size of the calendar, the results panel and the error panel.
    float panelWidth() const;
    float panelHeight() const;
    // The left edge of a panel of that width at that place; panels stand in the content area
    // below the header, the fetching panel in the middle of the screen.
    float placeX(Place place, float width) const;
    float panelY() const;

    const std::string& currentDate() const { return m_currentDate; }
    const std::string& apiLast() const { return m_apiLast; }
    bool calendarInMiddle() const { return m_calendarInMiddle; }
    std::shared_ptr<Calendar> calendar() const { return m_calendar; }
    std::shared_ptr<TournamentResultsPanel> resultsPanel() const { return m_results; }
    std::shared_ptr<QuickText> caveat() const { return m_caveat; }
    bool caveatShown() const { return m_caveatShown; }

    void init() override;
    void apiLoadComplete(CustomEvent& event) override;
    void apiLoadError(CustomEvent& event) override;
    engine::Point getErrorPanelPosition(const nlohmann::json& params) const override;
    void destroy() override;

protected:
    void buttonClick(const std::string& action) override;

private:
    void fetch(const std::string& type, double delay);
    void request(const std::string& type);
    void cancelPending();
    void removeResults();
    void listArrived(const nlohmann::json& response);
    void resultsArrived(const nlohmann::json& response);
    void showResults(const TournamentResults& results);
    void createCalendar(const nlohmann::json& days);
    void calendarEvent(CustomEvent& event);
    void slideCalendar(Place place);
    void showCaveat(bool show, long long time);
    void loadFailed();
    int panelColour() const;

    std::string m_currentDate;
    std::string m_apiLast;
    // The request whose answer the page waits for: "" while none is out, so late answers of an
    // earlier request are let go.
    std::string m_awaiting;
    bool m_calendarInMiddle = true;
    bool m_caveatShown = false;
    std::shared_ptr<Calendar> m_calendar;
    std::shared_ptr<TournamentResultsPanel> m_results;
    std::shared_ptr<QuickText> m_caveat;
    // Owners of the page's delayed calls: a new owner cancels every call of the old one.
    std::shared_ptr<int> m_pending;
    std::shared_ptr<int> m_refetch;
};

} // namespace glimmet
