// PageGameTournamentModeScores: fetching the days and a day's results, the panels' places and
// moves, the caveat of a running tournament and its refetch, and answers that are late or broken.
#include "game/gui/pages/game/tournament/PageGameTournamentModeScores.hpp"

#include "engine/animation/Transitions.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/game/tournament/results/TournamentResults.hpp"
#include "game/gui/pages/game/tournament/results/TournamentResultsPanel.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"
#include "game/gui/pages/generic/PreloadPanel.hpp"
#include "game/gui/pages/generic/calendar/Calendar.hpp"

#include <cmath>
#include <utility>

namespace glimmet {

namespace {

// Shows tournament results by day, with a calendar to choose the day and a results panel beside
// it. init() fetches the list of days, which creates the calendar in the middle; choosing a day
// slides it left and fetches that day's results for the right-hand side. fetch() clears the old
// results and queues request(), and apiLoadComplete() passes the answer on if m_awaiting and
// m_currentDate still want it. Delayed steps hang on two tokens, m_pending and m_refetch, which
// are replaced to cancel them. The caveat can also set a timer that fetches the results again.
constexpr double REQUEST_DELAY = 0.3;
constexpr double OPEN_DELAY = 0.3;
constexpr double PANEL_AFTER_FADE = 0.5;
constexpr double CALENDAR_DELAY = 0.3;
constexpr double CALENDAR_SLIDE_TIME = 1;
// The request adds its own 0.3, so it goes out 1.05 seconds after the choice, just after the
// 1-second slide has ended.
constexpr double FETCH_AFTER_SLIDE = 0.75;
constexpr double ERROR_DELAY = 0.6;
constexpr double CAVEAT_IN = 0.7;
constexpr double CAVEAT_OUT = 0.5;

nlohmann::json backToModes()
{
    return {{"autoScroll", Helper::gameModeLookup("tournament")}};
}

nlohmann::json scoresPageKeys(const nlohmann::json& given)
{
    auto keys = menuPageKeys(given, "header-tournament-scores", "play", backToModes());
    keys["apiListen"] = true;
    return keys;
}

void removeFromPage(const std::shared_ptr<engine::DisplayObject>& part)
{
    if (part)
        part->removeFromParent();
}

} // namespace

PageGameTournamentModeScores::PageGameTournamentModeScores(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, scoresPageKeys(given)))
    , m_pending(std::make_shared<int>(0))
    , m_refetch(std::make_shared<int>(0))
{
}

int PageGameTournamentModeScores::panelColour() const
{
    // One step on from the page's base colour in a cycle of five: 3 gives 4, and 4 gives 0.
    return (Record::integer(config, "baseColour") + 1) % 5;
}

float PageGameTournamentModeScores::panelWidth() const
{
    // Seven calendar columns plus a margin on both sides. The column is rounded before it is
    // multiplied, as in the gridWidth given to the calendar, so the sum matches: a tile of 50
    // gives 7 * 35 + 2 * 30 = 305.
    return 7 * std::round(0.7f * Helper::tileLength()) + 2 * std::round(0.6f * Helper::tileLength());
}

float PageGameTournamentModeScores::panelHeight() const
{
    // The same tile of 50 gives 110 + 7 * 25 + 60 = 345; the results panel uses these measures
    // too, so the two panels line up.
    return std::round(2.2f * Helper::tileLength()) + 7 * std::round(0.5f * Helper::tileLength()) + 2 * std::round(0.6f * Helper::tileLength());
}

// Two full panels and three equal gaps share the screen. At 1000 wide with panels of 305 the gap
// is 130, so the left panel starts at 130 and the right one at 565. The width argument centres
// something narrower on the same spot: 240 wide on the right starts at 598.
float PageGameTournamentModeScores::placeX(Place place, float width) const
{
    const float screen = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float p = panelWidth();
    const float gap = (screen - 2 * p) / 3;
    switch (place) {
    case Place::Left:
        return std::round(gap + p / 2 - width / 2);
    case Place::Right:
        return std::round(2 * gap + 1.5f * p - width / 2);
    case Place::Centre:
        break;
    }
    return std::round((screen - width) / 2);
}

float PageGameTournamentModeScores::panelY() const
{
    return std::round(headerHeight + (contentHeight - panelHeight()) / 2);
}

void PageGameTournamentModeScores::init()
{
    addListener(events::CALENDAR, [this](CustomEvent& event) { calendarEvent(event); });
    addListener(events::CAVEAT, [this](CustomEvent& event) {
        // A time that cannot be read or is out of range becomes 0, which plans no refetch.
        const auto time = TournamentResults::wholeNumber(event.params.value("time", nlohmann::json()), 0,
                                                         TournamentResults::SECONDS_LEFT_MAX);
        showCaveat(Record::isTrue(event.params, "show"), time.value_or(0));
    });

    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float height = Record::real(config, "height", static_cast<float>(services().stageHeight));
    const float border = Record::real(services().gridInfo, "borderY");
    m_caveat = std::make_shared<QuickText>(0, height - std::round(border + Helper::tileLength()), Helper::word("tournament-caveat", true),
                                           nlohmann::json{{"style", services().styles->styleRecord("generic", "caveat")},
                                                          {"width", width}, {"height", Helper::tileLength()}, {"alpha", 0}});
    (*layers)["text"]->addChild(m_caveat);

    fetch(LIST, OPEN_DELAY);
}

void PageGameTournamentModeScores::fetch(const std::string& type, double delay)
{
    preloaderRemove();
    const float width = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * Helper::tileLength();
    const float height = std::round(1.35f * Helper::tileLength());
    const float screenHeight = Record::real(config, "height", static_cast<float>(services().stageHeight));
    // The list's notice sits in the middle, where the calendar will appear; a day's notice sits on
    // the right, where its results will.
    preload = std::make_shared<PreloadPanel>(placeX(type == LIST ? Place::Centre : Place::Right, width),
                                             std::round((screenHeight - height) / 2),
                                             nlohmann::json{{"layers", layersId()},
                                                            {"width", width},
                                                            {"height", height},
                                                            {"title", Helper::word("preloader-title", true)},
                                                            {"titleTwo", Helper::word("tournament-fetch-" + type, true)},
                                                            {"colour", panelColour()},
                                                            {"useMaskedLayers", false}});
    (*layers)["items"]->addChild(preload);

    // What the page showed goes before the new call is queued. cancelPending() has to come before
    // delayCall(), or it would cancel the very call made here. It also drops the refetch timer,
    // which showCaveat() leaves alone when the caveat is already hidden.
    removeResults();
    removeErrorPanel();
    cancelPending();
    showCaveat(false, 0);

    m_apiLast = type;
    // An answer to a request made before this fetch is no longer wanted.
    m_awaiting.clear();
    services().juggler.delayCall([this, type] { request(type); }, REQUEST_DELAY + delay, m_pending);
}

void PageGameTournamentModeScores::request(const std::string& type)
{
    // The day is read when the request goes out, not when it was queued.
    nlohmann::json fields = nlohmann::json::object();
    if (type == RESULTS)
        fields["date"] = m_currentDate;
    m_awaiting = type;
    services().api->apiLoad(type, "tournament-" + type, fields);
}

// Delayed calls take a token as their owner and lapse when it is gone. New tokens release the old
// ones and serve the calls made from now on.
void PageGameTournamentModeScores::cancelPending()
{
    m_pending = std::make_shared<int>(0);
    m_refetch = std::make_shared<int>(0);
}

void PageGameTournamentModeScores::removeResults()
{
    removeFromPage(m_results);
    m_results.reset();
}

void PageGameTournamentModeScores::apiLoadComplete(CustomEvent& event)
{
    const std::string id = Record::text(event.params, "id");
    // m_awaiting is empty when nothing is wanted, so without the first test an answer lacking an
    // id would match it.
    if (id.empty() || id != m_awaiting)
        return;
    const nlohmann::json data = Record::has(event.params, "data") ? event.params["data"] : nlohmann::json::object();
    const nlohmann::json response = Record::has(data, "response") ? data["response"] : nlohmann::json();
    // An answer for another day than the one now wanted changes nothing: a quick change of day
    // must never show the day before.
    if (id == RESULTS && Record::has(response, "date") && response["date"] != m_currentDate)
        return;
    // Cleared only after the date test above: an answer for the wrong day leaves the wait open for
    // the right one.
    m_awaiting.clear();
    cancelPending();
    if (const std::string code = Record::asText(data.value("code", nlohmann::json())); code != "OK") {
        Helper::log("tournament scores: the service answered '" + code + "' to '" + id + "'");
        return;
    }
    if (id == LIST)
        listArrived(response);
    else
        resultsArrived(response);
}

void PageGameTournamentModeScores::listArrived(const nlohmann::json& response)
{
    if (!Record::has(response, "items") || !response["items"].is_array()) {
        Helper::log("tournament scores: the list of days is not a list");
        loadFailed();
        return;
    }
    preloaderFadeRemove(0);
    // The list is copied into the lambda because response is a reference that cannot be relied on
    // when the call runs half a second later.
    services().juggler.delayCall([this, days = response["items"]] { createCalendar(days); }, PANEL_AFTER_FADE, m_pending);
}

void PageGameTournamentModeScores::createCalendar(const nlohmann::json& days)
{
    // Removing the old calendar first keeps a repeated list from leaving two on the page. The flag
    // has to agree with the place given below, since the next choice of a day reads it to decide
    // on the slide.
    removeFromPage(m_calendar);
    m_calendarInMiddle = true;
    m_calendar = std::make_shared<Calendar>(placeX(Place::Centre, panelWidth()), panelY(),
                                            nlohmann::json{{"layers", layersId()},
                                                           {"dateList", days},
                                                           {"date", Record::text(config, "date")},
                                                           {"titleTwo", Helper::word("calendar-title-tournament", true)},
                                                           {"colour", panelColour()},
                                                           {"gridWidth", std::round(0.7f * Helper::tileLength())},
                                                           {"gridHeight", std::round(0.5f * Helper::tileLength())},
                                                           {"width", panelWidth()},
                                                           {"height", panelHeight()},
                                                           {"delay", CALENDAR_DELAY}});
    (*layers)["items"]->addChild(m_calendar);
}

void PageGameTournamentModeScores::resultsArrived(const nlohmann::json& response)
{
    // The date is compared again here because apiLoadComplete() lets an answer without a date
    // pass.
    auto results = TournamentResults::parse(response);
    if (!results || results->date != m_currentDate) {
        Helper::log("tournament scores: the results of " + m_currentDate + " could not be read");
        loadFailed();
        return;
    }
    if (Record::has(response, "user") && Record::has(response["user"], "results"))
        services().cookie->updateTournamentWins(response["user"]["results"]);
    preloaderFadeRemove(0);
    services().juggler.delayCall([this, shown = std::move(*results)] { showResults(shown); }, PANEL_AFTER_FADE, m_pending);
}

void PageGameTournamentModeScores::showResults(const TournamentResults& results)
{
    removeResults();
    const auto format = Helper::getConfig("date-display-tournament-results");
    const std::string title = Helper::convertDate(Helper::tournamentDateToString(results.date),
                                                  format.is_string() ? format.get<std::string>() : std::string());
    m_results = std::make_shared<TournamentResultsPanel>(placeX(Place::Right, panelWidth()), panelY(),
                                                         nlohmann::json{{"layers", layersId()},
                                                                        {"title", title},
                                                                        {"titleTwo", Helper::word("tournament-scores-panel-title", true)},
                                                                        {"colour", panelColour()},
                                                                        {"width", panelWidth()},
                                                                        {"height", panelHeight()},
                                                                        {"practise", services().cookie->switchedOn(Constants::PRACTICE_SWITCH)}},
                                                         results);
    (*layers)["items"]->addChild(m_results);
}

void PageGameTournamentModeScores::apiLoadError(CustomEvent& event)
{
    const std::string id = Record::text(event.params, "id");
    // A failure of a request that is no longer wanted must not put an error over a newer one.
    if (id.empty() || id != m_awaiting)
        return;
    Helper::log("tournament scores: the '" + id + "' request failed (" + Record::text(event.params, "subType") + ")");
    m_awaiting.clear();
    cancelPending();
    loadFailed();
}

void PageGameTournamentModeScores::loadFailed()
{
    preloaderRemove();
    const int colour = panelColour();
    nlohmann::json buttons = nlohmann::json::array();
    buttons.push_back({{"label", Helper::word("game-button-back", true)},
                       {"icon", Assets::iconFor("back")},
                       {"colour", colour},
                       {"event", events::PAGE},
                       {"actions", {{"method", events::method::CHANGE}, {"page", "play"}, {"params", backToModes()}}}});
    buttons.push_back({{"label", Helper::word("game-button-retry", true)},
                       {"icon", Assets::iconFor("retry")},
                       {"iconAlign", "right"},
                       {"colour", colour},
                       {"action", RETRY_ACTION}});
    showErrorPanel({{"width", panelWidth()},
                    {"height", panelHeight()},
                    {"useMaskedLayers", false},
                    {"colour", colour},
                    {"title", Helper::word("api-load-error-title", true)},
                    {"errorTitle", "api-load-error-subtitle"},
                    {"errorBody", "api-load-error"},
                    {"buttons", buttons}},
                   ERROR_DELAY);
}

// The error takes the place of whatever failed to load, so an error about a day's results leaves
// the calendar free for choosing another.
engine::Point PageGameTournamentModeScores::getErrorPanelPosition(const nlohmann::json& params) const
{
    return {placeX(m_apiLast == RESULTS ? Place::Right : Place::Centre, Record::real(params, "width")), panelY()};
}

void PageGameTournamentModeScores::buttonClick(const std::string& action)
{
    if (action == TournamentResultsPanel::PRACTISE_ACTION) {
        // No panel or no tournament to practise on makes the press do nothing. The date goes along
        // so that the practice game's Back can reopen this day.
        if (const auto* tournament = m_results ? m_results->practisable() : nullptr)
            redirect("play-tournament-practice", {{"tournament", tournament->id}, {"date", m_currentDate}});
        return;
    }
    if (action != RETRY_ACTION)
        return;
    removeErrorPanel();
    fetch(m_apiLast == RESULTS ? RESULTS : LIST, 0);
}

void PageGameTournamentModeScores::calendarEvent(CustomEvent& event)
{
    if (event.method() == events::method::SET) {
        const std::string date = Record::text(event.params, "date");
        double wait = 0;
        // Only a choice made from the middle waits for the slide; with the calendar already on the
        // left the fetch starts without extra delay.
        if (m_calendarInMiddle) {
            slideCalendar(Place::Left);
            wait = FETCH_AFTER_SLIDE;
        }
        // Choosing the current day again fetches nothing. RESET clears m_currentDate, so the same
        // day can be fetched after it.
        if (date != m_currentDate) {
            m_currentDate = date;
            fetch(RESULTS, wait);
        }
    } else if (event.method() == events::method::RESET) {
        if (!m_calendarInMiddle)
            slideCalendar(Place::Centre);
        // Going back to no chosen day undoes the day's fetch however far it has come: a queued
        // call, an awaited answer, its notice or its error.
        removeResults();
        cancelPending();
        showCaveat(false, 0);
        m_currentDate.clear();
        m_awaiting.clear();
        preloaderRemove();
        // A failed fetch of the day before has nothing left to retry.
        removeErrorPanel();
    }
}

void PageGameTournamentModeScores::slideCalendar(Place place)
{
    // Set at once rather than when the slide ends, so a second choice during the slide does not
    // start it again.
    m_calendarInMiddle = place == Place::Centre;
    if (!m_calendar)
        return;
    // A slide still under way is stopped first, as when RESET comes during the move to the left;
    // two tweens would both write x.
    services().juggler.removeTweens(m_calendar);
    services().juggler.tween(m_calendar, CALENDAR_SLIDE_TIME, engine::Transitions::EASE_IN_OUT_QUAD)
        ->animate(m_calendar, &Calendar::x, [](Calendar& panel, float value) { panel.setX(value); },
                  placeX(place, panelWidth()));
}

void PageGameTournamentModeScores::showCaveat(bool show, long long time)
{
    // A repeated call with the same state returns here, so the fade and a running refetch timer
    // are left as they are.
    if (show == m_caveatShown)
        return;
    m_caveatShown = show;
    Fade::retarget(m_caveat, show ? 1.0f : 0.0f, show ? CAVEAT_IN : CAVEAT_OUT);
    // The new token cancels an earlier timer. With 120 seconds left the refetch starts after 121;
    // fetch() then hides the caveat, and another CAVEAT event can bring it back.
    m_refetch = std::make_shared<int>(0);
    // The running tournament's final results replace the provisional ones once it has closed.
    if (time > 0)
        services().juggler.delayCall([this] { fetch(RESULTS, 0); }, static_cast<double>(time) + 1, m_refetch);
}

void PageGameTournamentModeScores::destroy()
{
    // The delayed calls capture a bare this, so the tokens go first, before the parts those calls
    // use are released.
    m_pending.reset();
    m_refetch.reset();
    if (m_calendar)
        services().juggler.removeTweens(m_calendar);
    m_calendar.reset();
    m_results.reset();
    m_caveat.reset();
    StockPage::destroy();
}

} // namespace glimmet
