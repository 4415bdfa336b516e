// PageGameTournamentModePractice: the one request for the grid and what its answer lets through,
// the practice panels, and a game that ends with its results instead of an entry.
#include "game/gui/pages/game/tournament/PageGameTournamentModePractice.hpp"

#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/gui/pages/game/tournament/LevelResultsPractice.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"

namespace glimmet {

namespace {

// Turns the tournament game into a practice game by cutting out its entry steps. One "grid"
// request, or a record handed over in the settings, leads through check() to the inherited
// tournamentArrived(), which builds the game. After that gamePrepare() and showResults() call the
// PageGame versions directly, so the "init" and "enter" requests are not sent. The date in the
// settings travels along so that Back reopens the scores page on the same day.
constexpr const char* SCORES_PAGE = "play-tournament-scores";

} // namespace

PageGameTournamentModePractice::PageGameTournamentModePractice(float x, float y, const nlohmann::json& given)
    : PageGameTournamentMode(x, y, given, Constants::PRACTICE_GROUP)
{
}

void PageGameTournamentModePractice::init()
{
    // A grid played a moment ago comes along: the same game again needs no service.
    if (Record::has(config, "grid")) {
        // The record is wrapped like a service response, so one check serves both sources. If it
        // fails, the grid is fetched as usual.
        const nlohmann::json kept = {{"tournament", config["grid"]}};
        if (check(kept).ok()) {
            tournamentArrived(config["grid"]);
            return;
        }
    }
    request(STEP, OPENING_DELAY);
}

TournamentAnswer::Verdict PageGameTournamentModePractice::check(const nlohmann::json& response) const
{
    const TournamentAnswer::GridShape shape{Record::integer(services().gridInfo, "columns"),
                                            Record::integer(services().gridInfo, "rows")};
    // Without a whole number in the settings, -1 is passed as the id asked for.
    return TournamentAnswer::readGrid(response, shape, TournamentAnswer::wholeNumber(config, "tournament").value_or(-1));
}

std::string PageGameTournamentModePractice::stepAction(const std::string&) const
{
    return "tournament-grid";
}

nlohmann::json PageGameTournamentModePractice::stepFields(const std::string&) const
{
    return {{"tournament", TournamentAnswer::wholeNumber(config, "tournament").value_or(0)}};
}

void PageGameTournamentModePractice::stepArrived(const nlohmann::json&, const nlohmann::json& response)
{
    gridArrived(response);
}

void PageGameTournamentModePractice::gridArrived(const nlohmann::json& response)
{
    if (const auto verdict = check(response); !verdict.ok()) {
        addErrorPanel(verdict.error, verdict.retry);
        return;
    }
    tournamentArrived(TournamentAnswer::tournament(response));
}

std::string PageGameTournamentModePractice::refusalText(const std::string& code) const
{
    return code == "tournament-open" ? TournamentAnswer::STILL_OPEN : TournamentAnswer::REFUSAL;
}

nlohmann::json PageGameTournamentModePractice::scoresParams() const
{
    const std::string date = Record::text(config, "date");
    // Without a date the page gets no parameter at all, rather than an empty one.
    return date.empty() ? nlohmann::json::object() : nlohmann::json{{"date", date}};
}

std::pair<std::string, nlohmann::json> PageGameTournamentModePractice::backTarget() const
{
    return {SCORES_PAGE, scoresParams()};
}

bool PageGameTournamentModePractice::backButtonHandle()
{
    // The same target as backTarget(), so Back on the error panel and this handler lead to one
    // place.
    redirect(SCORES_PAGE, scoresParams());
    return true;
}

nlohmann::json PageGameTournamentModePractice::infoPanelParams() const
{
    // The tournament's parameters are kept, its record included, and the practice ones are set
    // over them.
    nlohmann::json params = PageGameTournamentMode::infoPanelParams();
    params["title"] = Helper::word("mode-title-practice", true);
    params["clock"] = false;
    params["backPage"] = SCORES_PAGE;
    params["backParams"] = scoresParams();
    return params;
}

std::optional<PageGame::PanelData> PageGameTournamentModePractice::getResultsPanelData()
{
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) {
        return std::make_shared<LevelResultsPractice>(x, y, settings);
    };
    // Playing again gets the full record under "grid", which lets init() start the next game
    // without a request; the id goes along because check() hands it to readGrid() with the record.
    nlohmann::json again = scoresParams();
    again["tournament"] = gameInfo().value("id", nlohmann::json());
    again["grid"] = gameInfo();
    data.params = {{"ranking", gameInfo().value("ranking", nlohmann::json::array())}, {"again", again}, {"back", scoresParams()}};
    return data;
}

void PageGameTournamentModePractice::gamePrepare(double delay)
{
    // Nothing is entered: Play counts straight in.
    PageGame::gamePrepare(delay);
}

void PageGameTournamentModePractice::gameStart()
{
    // A profile made before practice games existed has no practice records yet; made now, they
    // count this game as the first.
    services().cookie->addGameRecords(gameType());
    PageGameTournamentMode::gameStart();
}

// A practice game is not entered, so the results follow at once with nothing to save.
void PageGameTournamentModePractice::showResults()
{
    PageGame::showResults();
}

} // namespace glimmet
