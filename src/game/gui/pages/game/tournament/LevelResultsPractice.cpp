// LevelResultsPractice: the title from the score's place in the ranking, the buttons, the records.
#include "game/gui/pages/game/tournament/LevelResultsPractice.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"

namespace glimmet {

LevelResultsPractice::LevelResultsPractice(float x, float y, const nlohmann::json& given)
    : LevelResults(x, y, given)
{
    defineDefaults({{"ranking", nlohmann::json::array()}, {"again", nlohmann::json::object()}, {"back", nlohmann::json::object()}});
    // The page checked the ranking when the grid arrived; one that is not there places the score alone.
    m_placing = TournamentPlacing::place(score(), TournamentPlacing::readRanking(config["ranking"]).value_or(
                                                      std::vector<TournamentPlacing::Standing>{}));
    std::string title = Helper::word("practice-complete", true);
    Helper::replaceAll(title, "XXX", Helper::toUpper(m_placing.ordinal()));
    Helper::replaceAll(title, "YYY", std::to_string(m_placing.of));
    config["title"] = title;

    const nlohmann::json colour = config["colour"];
    addButtonRecord(PanelButtons::page("game-button-back", "back", "play-tournament-scores", config["back"], colour));
    addButtonRecord(PanelButtons::page("game-button-retry", "retry", "play-tournament-practice", config["again"], colour, true));
}

void LevelResultsPractice::initContent()
{
    processHighScores();
    LevelResults::initContent();
}

} // namespace glimmet
