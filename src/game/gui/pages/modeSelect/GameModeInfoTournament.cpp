// GameModeInfoTournament: fetching, shown and failed states, the button sets, the "info" and
// "entry" tabs, and the clock whose warning removes Play and whose end asks again.
#include "game/gui/pages/modeSelect/GameModeInfoTournament.hpp"

#include "engine/log/Log.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/CookieManager.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Clock.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/TabItem.hpp"

namespace glimmet {

namespace {

// Runs a panel whose contents wait for the tournament service. The first time it is shown it sends
// a request, and the answer leads to showTournament(), showFailed() or, for a tournament already
// over, retry(). retry() puts the panel back into its fetching state and asks again after a pause.
// m_waiting marks that an answer is expected, m_currentButtons names the button set on show, and
// m_tournament is filled while a tournament is shown. The clock's events later take Play away and
// start the next round.
constexpr const char* REQUEST_ID = "info";
constexpr double BUTTON_FADE = 0.5;
constexpr double TAB_FADE = 0.6;
constexpr double TAB_FADE_DELAY = 0.2;
constexpr double CLOCK_FADE = 0.5;
constexpr double CLOCK_FADE_DELAY = 0.2;

nlohmann::json tab(const std::string& id, const std::string& titleId)
{
    return {{"id", id}, {"title", Helper::word(titleId, true)}};
}

} // namespace

GameModeInfoTournament::GameModeInfoTournament(float left, float top, const nlohmann::json& itemConfig)
    : GameModeInfo(left, top, itemConfig)
{
    // A panel that is not enabled keeps its coming-soon button and never asks.
    if (!enabled())
        return;
    // No buttons and no tabs until the tournament is known.
    setButtonList(nlohmann::json::array());
    config["body"] = Helper::word("tournament-fetch-info", true);
    config["apiListen"] = true;
}

void GameModeInfoTournament::init()
{
    GameModeInfo::init();
    if (!enabled())
        return;
    addListener(events::CLOCK, [this](CustomEvent& event) {
        // There is no clock before the first good answer or after retry() has disposed of it, so
        // clock events are ignored then.
        if (!m_clock)
            return;
        // The "active-entered" set has the results button alone, so switching to it is what
        // removes Play.
        if (event.method() == events::method::WARNING)
            showButtons("active-entered");
        else if (event.method() == events::method::END)
            retry();
    });
    addListener(events::TOURNAMENT_INFO, [this](CustomEvent& event) {
        // Acts only while the failed state's button is up. retry() clears m_currentButtons, so a
        // second event straight after the first does nothing.
        if (event.method() == events::method::RETRY && m_currentButtons == "api-fail")
            retry();
    });
}

void GameModeInfoTournament::showHideComplete(bool show)
{
    GameModeInfo::showHideComplete(show);
    // The panel can be shown many times, but showing it asks once; later requests come from
    // retry().
    if (show && enabled() && !m_asked) {
        m_asked = true;
        getTournamentInfo();
    }
}

void GameModeInfoTournament::getTournamentInfo()
{
    // Set before the request goes out, because an answer that finds it false is dropped.
    m_waiting = true;
    nlohmann::json fields = {{"fullData", 0}};
    services().api->apiLoad(REQUEST_ID, "tournament-info", fields);
}

void GameModeInfoTournament::apiLoadComplete(CustomEvent& event)
{
    // Answers to other requests are told apart by id. After retry() a late answer is dropped too,
    // until getTournamentInfo() runs again.
    if (Record::text(event.params, "id") != REQUEST_ID || !m_waiting)
        return;
    m_waiting = false;
    std::string error;
    const auto response = TournamentRecord::response(Record::has(event.params, "data") ? event.params["data"] : nlohmann::json(), error);
    // The record is read only if the outer answer was accepted, so the reason for the first
    // failure stays in error for the warning below.
    const auto tournament = response ? TournamentRecord::read(response->value("tournament", nlohmann::json()), error) : std::nullopt;
    if (!tournament) {
        // The service broke the protocol: worth a warning, unlike a service out of reach.
        engine::Log::warning("tournament panel: the answer cannot be shown: " + error);
        showFailed();
        return;
    }
    // A finished tournament is not shown, as its clock would have nothing to count; the panel goes
    // back to fetching.
    if (tournament->secondsLeft <= 0) {
        retry();
        return;
    }
    showTournament(*tournament, *response);
}

void GameModeInfoTournament::apiLoadError(CustomEvent& event)
{
    if (Record::text(event.params, "id") != REQUEST_ID || !m_waiting)
        return;
    m_waiting = false;
    Helper::log("tournament panel: the request failed (" + Record::text(event.params, "subType") + ")");
    showFailed();
}

void GameModeInfoTournament::showTournament(const TournamentRecord& tournament, const nlohmann::json& response)
{
    if (const auto text = bodyText())
        text->setText("");
    m_tournament = tournament;
    const nlohmann::json user = response.value("user", nlohmann::json());
    if (user.is_object() && user.contains("results"))
        services().cookie->updateTournamentWins(user["results"]);

    // Play needs more time left than tournament.time. If that is 120, then 121 seconds left offers
    // Play but 120 does not. The clock below warns at the same value, so Play goes when the
    // warning comes.
    showButtons(tournament.userStatus == TournamentRecord::NOT_ENTERED && tournament.secondsLeft > tournament.time
                    ? "active-not-entered"
                    : "active-entered");

    const auto about = tab("about", "mode-title-about");
    const auto info = tab("info", "mode-title-info");
    const auto games = CookieManager::counterValue(modeRecords().value("games", nlohmann::json()));
    // A player who has entered sees the entry first. Otherwise more than one game played puts
    // "info" first, and with none or one "about" leads.
    if (tournament.userStatus == TournamentRecord::ENTERED)
        tabs().setRecords(nlohmann::json::array({tab("entry", "mode-title-entry"), info}));
    else if (games && *games > 1)
        tabs().setRecords(nlohmann::json::array({info, about}));
    else
        tabs().setRecords(nlohmann::json::array({about, info}));
    // retry() sets the band back to 0, so it is opened to one tab row here, before the content
    // position is worked out.
    setBandHeight(TabController::rowHeight());
    setContentPosition();

    const int colour = Record::integer(config, "colour");
    // Stands two item steps down, below rows 0 and 1 that the "info" tab fills with date and
    // cycle. Its colour wraps within five: a panel colour of 4 gives (4 + 3) % 5 = 2.
    m_clock = std::make_shared<Clock>(xPos(), yPos() + 2 * itemSpaceY(),
                                      nlohmann::json{{"layers", layersId()},
                                                     {"seconds", tournament.secondsLeft},
                                                     {"warning", tournament.time},
                                                     {"colour", (colour + 3) % 5},
                                                     {"width", itemWidth()},
                                                     {"height", itemHeight()}});
    // Starts invisible, since "info" may not be the first tab; tabContentShow() fades it in with
    // that tab.
    m_clock->setAlpha(0);
    addChild(m_clock);
    carry(m_clock);

    // Comes after the clock and m_tournament are set, because the content of the "info" tab uses
    // both.
    tabs().build();
    for (const auto& item : tabs().items())
        Fade::in(item, TAB_FADE, TAB_FADE_DELAY);
}

void GameModeInfoTournament::showFailed()
{
    m_tournament.reset();
    // The fetching text is hidden here, while showTournament() empties it. retry() undoes both by
    // setting the text and its visibility again.
    if (const auto text = bodyText())
        text->setVisible(false);
    setContentPosition();
    m_intro.show("api-load-error-subtitle", "api-load-error", Assets::iconFor("error"));
    // The name also opens the way for the retry listener in init(), which checks for it.
    showButtons("api-fail");
}

nlohmann::json GameModeInfoTournament::buttonSet(const std::string& set) const
{
    const nlohmann::json colour = config["colour"];
    const nlohmann::json results = {{"colour", colour},
                                    {"label", Helper::word("tournament-info-button-results", true)},
                                    {"icon", Assets::iconFor("scores")},
                                    {"iconAlign", "left"},
                                    {"event", events::PAGE},
                                    {"actions", {{"method", events::method::CHANGE}, {"page", "play-tournament-scores"}}}};
    if (set == "active-entered")
        return nlohmann::json::array({results});
    if (set == "active-not-entered")
        return nlohmann::json::array({results,
                                      {{"colour", colour},
                                       {"label", Helper::word("tournament-info-button-play", true)},
                                       {"icon", Assets::iconFor("play")},
                                       {"iconAlign", "right"},
                                       {"action", "play"}}});
    // Reached for "api-fail" and for every other name not matched above. The button does not call
    // retry() directly: it posts a TOURNAMENT_INFO event that the listener in init() picks up.
    return nlohmann::json::array({{{"colour", colour},
                                   {"label", Helper::word("tournament-info-button-retry", true)},
                                   {"icon", Assets::iconFor("retry")},
                                   {"iconAlign", "right"},
                                   {"event", events::TOURNAMENT_INFO},
                                   {"actions", {{"method", events::method::RETRY}}}}});
}

void GameModeInfoTournament::showButtons(const std::string& set)
{
    // Without this, a clock warning for a player who already has the "active-entered" set would
    // rebuild the same button and fade it in again.
    if (set == m_currentButtons)
        return;
    removeButtons();
    m_currentButtons = set;
    setButtonList(buttonSet(set));
    addButtons(0);
    for (const auto& button : buttons())
        Fade::in(button, BUTTON_FADE);
}

// Reached from the clock's end, from an answer with no time left and from the retry button, so it
// clears whatever either the shown or the failed state may have left.
void GameModeInfoTournament::retry()
{
    m_waiting = false;
    m_tournament.reset();
    removeButtons();
    // Forgetting the name matters: the next answer may ask for the same set, and showButtons()
    // would skip it with no buttons on the panel.
    m_currentButtons.clear();
    tabs().remove();
    tabs().forgetCurrent();
    tabs().setRecords(nlohmann::json::array());
    m_stats.clear();
    m_intro.remove();
    dispose(m_clock);
    setBandHeight(0);
    if (const auto text = bodyText()) {
        text->setText(Helper::word("tournament-fetch-info", true));
        text->setVisible(true);
        // A tween still running on the text could change the alpha again after it is set to 1.
        services().juggler.removeTweens(text);
        text->setAlpha(1);
    }
    // Drops a request still waiting for its delay, so two retries in quick succession send one
    // request. The owner passed below is what this call finds it by.
    services().juggler.removeDelayedCalls(weak_from_this());
    services().juggler.delayCall([this] { getTournamentInfo(); }, RETRY_DELAY, weak_from_this());
}

void GameModeInfoTournament::tabContentShow(const std::string& id, double delay)
{
    const int colour = Record::integer(config, "colour");
    // Both own tabs need the tournament. showTournament() fills m_tournament and creates m_clock
    // before it builds the tabs, so the clock is there when it is faded in below.
    if (id == "info" && m_tournament) {
        const auto format = Helper::getConfig("date-display-tournament");
        const std::string date = Helper::toUpper(Helper::convertDate(Helper::tournamentDateToString(m_tournament->date),
                                                                      format.is_string() ? format.get<std::string>() : ""));
        const nlohmann::json right = {{"layout", "right"}};
        m_stats.add(0, colour + 1, "icon-calendar", date, "", delay, right);
        // The cycle number is part of the icon's name: cycle 2 uses "icon-cycle-2".
        m_stats.add(1, colour + 2, "icon-cycle-" + std::to_string(m_tournament->cycle), m_tournament->displayTitle(), "",
                    delay, right);
        // The clock follows the rows by 0.2 s on top of the tab's own delay.
        Fade::retarget(m_clock, 1, CLOCK_FADE, delay + CLOCK_FADE_DELAY);
    } else if (id == "entry" && m_tournament && m_tournament->entry) {
        const auto& entry = *m_tournament->entry;
        m_stats.add(0, colour + 1, "", Helper::word("stat-short-rank", true),
                    Helper::toUpper(Helper::getPlacingSuffix(static_cast<long>(entry.position)) + entry.suffix), delay);
        m_stats.add(1, colour + 2, std::to_string(entry.score), Helper::getUnits(entry.score, "points"), "", delay);
        m_stats.add(2, colour + 3, std::to_string(entry.words), Helper::getUnits(entry.words, "words"), "", delay);
    }
    GameModeInfo::tabContentShow(id, delay);
}

void GameModeInfoTournament::tabCleanup()
{
    // Both tabs fill m_stats, which the base class clears only for "statistics", so it is done
    // here.
    if (currentTab() == "info" || currentTab() == "entry") {
        m_stats.clear();
        hideClock();
    }
    GameModeInfo::tabCleanup();
}

void GameModeInfoTournament::hideClock()
{
    // Leaving a tab can happen before a clock exists.
    if (!m_clock)
        return;
    // The fade has to go first, or it would bring the clock back after the alpha is set to 0. The
    // clock is hidden and not disposed of, because its warning and end events are still needed
    // under the other tabs.
    services().juggler.removeTweens(m_clock);
    m_clock->setAlpha(0);
}

} // namespace glimmet
