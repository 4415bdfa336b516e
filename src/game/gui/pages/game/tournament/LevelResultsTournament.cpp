// LevelResultsTournament: the title and share texts from the entry's place, the buttons, the records.
#include "game/gui/pages/game/tournament/LevelResultsTournament.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"

namespace glimmet {

// Builds the panel that closes a tournament game from the service's answer to the saved entry. The
// constructor takes the place out of that answer once and uses it for both the title and the share
// text, then adds the buttons. placing() reads the answer without needing a panel, and
// initContent() handles the high scores before the base class sets up the content.
LevelResultsTournament::LevelResultsTournament(float x, float y, const nlohmann::json& given)
    : LevelResults(x, y, given)
{
    defineDefaults({{"results", nlohmann::json::object()}});
    const std::string place = placing(config["results"]);
    std::string title = Helper::word("tournament-complete", true);
    // Without a readable position the place is empty, and the title just loses its XXX.
    Helper::replaceAll(title, "XXX", Helper::toUpper(place));
    config["title"] = title;

    const long long points = score();
    shareData = makeShareData("share-tournament",
                              {{"rank", place}, {"score", std::to_string(points) + " " + Helper::getUnits(points, "points", false)}});

    const nlohmann::json colour = config["colour"];
    addButtonRecord(PanelButtons::page("game-button-back", "back", "play", {{"autoScroll", Helper::gameModeLookup("tournament")}}, colour));
    addButtonRecord(PanelButtons::page("tournament-info-button-results", "cup", "play-tournament-scores", nlohmann::json::object(),
                                       colour, true));
}

std::string LevelResultsTournament::placing(const nlohmann::json& results)
{
    const nlohmann::json response = Record::has(results, "response") ? results["response"] : nlohmann::json::object();
    const auto& tournament = TournamentAnswer::tournament(response);
    const nlohmann::json entry = Record::has(tournament, "entry") ? tournament["entry"] : nlohmann::json::object();
    const auto position = TournamentAnswer::wholeNumber(entry, "position");
    if (!position)
        return {};
    // A position of 3 with the suffix "=" gives "3rd="; with no suffix it stays "3rd".
    return Helper::getPlacingSuffix(static_cast<long>(*position)) + Record::text(entry, "suffix");
}

void LevelResultsTournament::initContent()
{
    processHighScores();
    LevelResults::initContent();
}

} // namespace glimmet
