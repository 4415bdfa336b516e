// PageGameTournamentMode: the fetching and error panels, the requests of the three steps and what
// their answers let through, the clock's notices before the game, and the tournament's rules.
#include "game/gui/pages/game/tournament/PageGameTournamentMode.hpp"

#include "core/LevelConfig.hpp"
#include "engine/log/Log.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"
#include "game/gui/pages/game/tournament/LevelInfoTournament.hpp"
#include "game/gui/pages/game/tournament/LevelResultsTournament.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"
#include "game/gui/pages/generic/PreloadPanel.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Runs a tournament game as three requests that take turns with the base game page. init() asks
// for "info", whose record sets up the base page; gamePrepare() asks for "init" to open an entry
// before the count-in; showResults() asks for "enter" before the results appear. m_currentStatus
// names the step, and m_awaiting lets one answer through for it. The overrides hold the base page
// back, and the answer handlers release it by calling the PageGame versions directly.
constexpr double PRELOADER_FADE_DELAY = 0.5;
constexpr double ERROR_PRELOADER_FADE_DELAY = 0.2;

} // namespace

PageGameTournamentMode::PageGameTournamentMode(float x, float y, const nlohmann::json& given)
    : PageGameTournamentMode(x, y, given, "tournament")
{
}

PageGameTournamentMode::PageGameTournamentMode(float x, float y, const nlohmann::json& given, const std::string& gameType)
    : PageGame(x, y, withKeys(given, {{"gameType", gameType}, {"apiListen", true}}))
{
}

// Steps other than "init" and "enter" fall through to the "info" action, so a page with its own
// steps has to override this.
std::string PageGameTournamentMode::stepAction(const std::string& step) const
{
    if (step == "init")
        return "tournament-entry-init";
    if (step == "enter")
        return "tournament-entry-save";
    return "tournament-info";
}

std::pair<std::string, nlohmann::json> PageGameTournamentMode::backTarget() const
{
    return {"play", {{"autoScroll", Helper::gameModeLookup("tournament")}}};
}

void PageGameTournamentMode::init()
{
    // The game page's own set-up waits for the tournament: its grid and rules come with it.
    addListener(events::CLOCK, [this](CustomEvent& event) {
        // gameStart() clears the flag, so a clock notice can bring up an error only before play
        // starts.
        if (!m_redirectOnTimeError)
            return;
        if (event.method() == events::method::END)
            addErrorPanel("tournament-info-error-closed", false, 0);
        else if (event.method() == events::method::WARNING)
            addErrorPanel("tournament-info-error-time", false, 0);
    });
    request("info", OPENING_DELAY);
}

void PageGameTournamentMode::request(const std::string& step, double delay)
{
    // The step is stored before the call is queued because Retry and the answer handlers read it.
    // Clearing m_awaiting drops a late answer to an earlier request until issue() sets it again.
    m_currentStatus = step;
    m_awaiting = false;
    preloaderRemove();
    const float t = static_cast<float>(Helper::tileSize());
    // With 5 dead columns and tiles of 40, the panel is 240 wide and 54 high; on a stage 480 wide
    // it starts at x 120.
    const float width = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * t;
    const float height = std::round(1.35f * t);
    preload = std::make_shared<PreloadPanel>(std::round((stageW() - width) / 2), std::round((stageH() - height) / 2),
                                             nlohmann::json{{"layers", layersId()},
                                                            {"title", Helper::word("preloader-title", true)},
                                                            {"titleTwo", Helper::word("tournament-fetch-" + step, true)},
                                                            {"width", width},
                                                            {"height", height},
                                                            {"delay", delay}});
    (*layers)["items"]->addChild(preload);
    // The opening request goes out after 0.3 + 0.3 = 0.6 seconds, the later ones after 0.3. The
    // lambda holds a bare this, so the weak pointer is passed along to tie the call to the page's
    // life without prolonging it.
    services().juggler.delayCall([this, step] { issue(step); }, REQUEST_DELAY + delay, weak_from_this());
}

void PageGameTournamentMode::issue(const std::string& step)
{
    if (!services().api) {
        engine::Log::error("tournament: no connection to the tournament service was set up");
        addErrorPanel("api-load-error", true);
        return;
    }
    nlohmann::json fields = stepFields(step);
    // Set before the call, so that an answer delivered from inside apiLoad() would still be
    // accepted.
    m_awaiting = true;
    services().api->apiLoad(step, stepAction(step), fields);
}

nlohmann::json PageGameTournamentMode::stepFields(const std::string& step) const
{
    nlohmann::json fields = nlohmann::json::object();
    if (step == "info") {
        fields["fullData"] = 1;
        return fields;
    }
    // value() throws on JSON that is not an object, and m_gameInfo is null until the record
    // arrives.
    fields["tournament"] = m_gameInfo.is_object() ? m_gameInfo.value("id", nlohmann::json()) : nlohmann::json();
    if (step == "init") {
        // A profile without a language plays in the first configured one, which the dictionary then holds.
        const auto language = services().cookie->getUserData("language");
        fields["dictionary"] = language.is_string() && !language.get<std::string>().empty() ? language.get<std::string>()
                                                                                          : services().spelling->getCurrentLanuage();
    } else {
        fields["entry"] = m_entryID;
        // Exactly what the session decided: the service replays these words on its grid.
        fields["score"] = getFinalScore();
        fields["scoreData"] = getFullScoreData();
    }
    return fields;
}

void PageGameTournamentMode::apiLoadComplete(CustomEvent& event)
{
    // An answer counts only while one is awaited and only under the current step's name; a
    // duplicate or a leftover from an earlier step is dropped.
    if (!m_awaiting || Record::text(event.params, "id") != m_currentStatus)
        return;
    m_awaiting = false;
    preloaderFadeRemove(PRELOADER_FADE_DELAY);
    const nlohmann::json answer = Record::has(event.params, "data") ? event.params["data"] : nlohmann::json::object();
    const std::string code = Record::text(answer, "code");
    // An answer without a code is treated as unreadable and can be retried; a code other than OK
    // is a decision of the service and gets Back alone.
    if (code.empty()) {
        engine::Log::warning("tournament: the answer to " + m_currentStatus + " is no answer envelope");
        addErrorPanel(TournamentAnswer::UNREADABLE, true);
        return;
    }
    if (code != "OK") {
        engine::Log::warning("tournament: the service answered " + code + " to " + m_currentStatus);
        // With nothing on screen a refused save would pass for a saved entry, and a refused fetch
        // for a game that hangs; asking again would only be refused again.
        addErrorPanel(refusalText(code));
        return;
    }
    stepArrived(answer, Record::has(answer, "response") ? answer["response"] : nlohmann::json::object());
}

void PageGameTournamentMode::stepArrived(const nlohmann::json& answer, const nlohmann::json& response)
{
    if (m_currentStatus == "info")
        infoArrived(response);
    else if (m_currentStatus == "init")
        initArrived(response);
    else
        enterArrived(answer, response);
}

std::string PageGameTournamentMode::refusalText(const std::string&) const
{
    return m_currentStatus == "enter" ? TournamentAnswer::NOT_SAVED : TournamentAnswer::REFUSAL;
}

void PageGameTournamentMode::apiLoadError(CustomEvent& event)
{
    if (!m_awaiting || Record::text(event.params, "id") != m_currentStatus)
        return;
    m_awaiting = false;
    engine::Log::warning("tournament: " + m_currentStatus + " failed: " + Record::text(event.params, "subType"));
    addErrorPanel("api-load-error", true);
}

void PageGameTournamentMode::infoArrived(const nlohmann::json& response)
{
    const TournamentAnswer::GridShape shape{Record::integer(services().gridInfo, "columns"),
                                            Record::integer(services().gridInfo, "rows")};
    if (const auto verdict = TournamentAnswer::readInfo(response, shape); !verdict.ok()) {
        addErrorPanel(verdict.error, verdict.retry);
        return;
    }
    tournamentArrived(TournamentAnswer::tournament(response));
}

void PageGameTournamentMode::tournamentArrived(const nlohmann::json& record)
{
    // Callers pass a record only after its check succeeded, so the grid is read as a string
    // without a test here. The record and its arrival time are stored first because the level
    // rules and the information panel are derived from them.
    m_gameInfo = record;
    m_infoTime = services().juggler.elapsedTime();
    parseGridData(m_gameInfo["grid"].get<std::string>());
    PageGame::init();
}

void PageGameTournamentMode::initArrived(const nlohmann::json& response)
{
    const auto id = TournamentAnswer::wholeNumber(m_gameInfo, "id");
    if (const auto verdict = TournamentAnswer::readInit(response, id.value_or(-1)); !verdict.ok()) {
        addErrorPanel(verdict.error, verdict.retry);
        return;
    }
    // 0 stands for no entry, which gamePrepare() tests.
    m_entryID = TournamentAnswer::wholeNumber(TournamentAnswer::tournament(response), "entry-id").value_or(0);
    // The base version has to be named: this class's gamePrepare() would return at once, since the
    // step is no longer "info".
    services().juggler.delayCall([this] { PageGame::gamePrepare(); }, STEP_DELAY, weak_from_this());
}

void PageGameTournamentMode::enterArrived(const nlohmann::json& answer, const nlohmann::json& response)
{
    // Two checks follow the envelope's own OK: the response has to be readable, and its
    // entry-saved field has to be OK as well.
    if (const auto verdict = TournamentAnswer::readEnter(response); !verdict.ok()) {
        addErrorPanel(verdict.error, verdict.retry);
        return;
    }
    if (Record::text(response, "entry-saved") != "OK") {
        engine::Log::warning("tournament: the entry was not saved");
        addErrorPanel(TournamentAnswer::NOT_SAVED);
        return;
    }
    // The whole answer is kept, not just the response, because LevelResultsTournament::placing()
    // looks up "response" itself.
    m_resultsInfo = answer;
    // Calling the override here would send "enter" again instead of showing the panel.
    services().juggler.delayCall([this] { PageGame::showResults(); }, STEP_DELAY, weak_from_this());
}

void PageGameTournamentMode::addErrorPanel(const std::string& textId, bool retry, double delay)
{
    // An answer already asked for must not act on the page behind the error panel, as when the
    // clock runs out during a fetch.
    m_awaiting = false;
    preloaderFadeRemove(ERROR_PRELOADER_FADE_DELAY);
    removeInfoPanel();
    const nlohmann::json colour = Record::integer(config, "baseColour");
    const auto [backPage, backParams] = backTarget();
    nlohmann::json buttons = nlohmann::json::array({PanelButtons::page("game-button-back", "back", backPage, backParams, colour)});
    if (retry)
        buttons.push_back(PanelButtons::action("game-button-retry", "retry", "retry-api-call", colour, true));
    showErrorPanel({{"title", Helper::word("api-load-error-title", true)},
                    {"errorTitle", "api-load-error-subtitle"},
                    {"errorBody", textId},
                    {"colour", colour},
                    {"buttons", buttons}},
                   delay);
}

void PageGameTournamentMode::buttonClick(const std::string& action)
{
    if (action == "retry-api-call") {
        // Retry repeats the step last requested, so a failed save is sent again without another
        // game being played.
        removeErrorPanel();
        request(m_currentStatus);
        return;
    }
    PageGame::buttonClick(action);
}

void PageGameTournamentMode::setLevelConfig()
{
    // The tournament's own params are combined with the default level settings; a time that is
    // missing or not a whole number counts as 0.
    m_levelConfig = core::LevelConfig::fromParams(services().levels->getSpecialLevelInfo("defaults"),
                                                  Record::text(m_gameInfo, "params"),
                                                  static_cast<double>(TournamentAnswer::wholeNumber(m_gameInfo, "time").value_or(0)));
}

nlohmann::json PageGameTournamentMode::tournamentNow() const
{
    nlohmann::json record = m_gameInfo;
    const auto left = TournamentAnswer::wholeNumber(m_gameInfo, "seconds-left").value_or(0);
    // Counted in whole seconds gone: 90 left on arrival at 12.0 is 82 at 20.7, since 8.7 is
    // floored to 8. Past the end the result stays at 0.
    const auto gone = static_cast<long long>(std::floor(services().juggler.elapsedTime() - m_infoTime));
    record["seconds-left"] = std::max(0LL, left - gone);
    return record;
}

std::optional<PageGame::PanelData> PageGameTournamentMode::getInfoPanelData(bool)
{
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) {
        return std::make_shared<LevelInfoTournament>(x, y, settings);
    };
    data.params = infoPanelParams();
    return data;
}

nlohmann::json PageGameTournamentMode::infoPanelParams() const
{
    // As wide as the other modes' panels: the rules' wordings need the room.
    const float t = static_cast<float>(Helper::tileSize());
    return {{"title", Helper::word("mode-title-tournament", true)},
            {"width", std::round(static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 3) * t)},
            {"tournament", tournamentNow()}};
}

std::optional<PageGame::PanelData> PageGameTournamentMode::getResultsPanelData()
{
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) {
        return std::make_shared<LevelResultsTournament>(x, y, settings);
    };
    data.params = {{"results", m_resultsInfo}};
    return data;
}

// After the first press the step is "init", so a second Play cannot open another entry. If opening
// fails, Retry goes through request() and not through here.
void PageGameTournamentMode::gamePrepare(double)
{
    // Play asks the service for an entry; the count-in starts when it is open.
    if (m_currentStatus != "info" || m_entryID != 0)
        return;
    removeInfoPanel();
    request("init");
}

void PageGameTournamentMode::gameStart()
{
    m_redirectOnTimeError = false;
    PageGame::gameStart();
}

// The base page's results are held back until the entry is saved; enterArrived() shows them.
void PageGameTournamentMode::showResults()
{
    request("enter");
}

} // namespace glimmet
