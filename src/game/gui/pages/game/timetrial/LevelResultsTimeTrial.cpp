// LevelResultsTimeTrial: where the new score enters the best scores, the title and sharing that
// follow from it, and the stored list.
#include "game/gui/pages/game/timetrial/LevelResultsTimeTrial.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"
#include "game/gui/pages/game/timetrial/LevelInfoTimeTrial.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace glimmet {

namespace {

// The size of the list when the configuration does not give one.
constexpr int DEFAULT_MAX_SCORES = 10;

// A fractional setting is cut, not rounded: 7.9 allows 7 games.
int maxScores()
{
    const auto value = Helper::getConfig("timetrial-max-scores");
    return value.is_number() ? static_cast<int>(value.get<double>()) : DEFAULT_MAX_SCORES;
}

std::string placingText(const LevelResultsTimeTrial::Placing& placing)
{
    return Helper::getPlacingSuffix(placing.rank) + placing.suffix;
}

} // namespace

// Places the score against the list as it stood before this game; the game itself is stored later,
// in initContent(). The title, sound, sharing and height all follow from whether the placing has a
// rank.
LevelResultsTimeTrial::LevelResultsTimeTrial(float x, float y, const nlohmann::json& given)
    : LevelResults(x, y, given)
{
    const long long points = score();
    m_placing = calculateResult(LevelInfoTimeTrial::storedScores(), points, maxScores());
    const bool placed = m_placing.rank > 0;
    // The place as text, such as "2=" for a tie at second, or empty when the score did not make
    // the list.
    result = placed ? std::to_string(m_placing.rank) + m_placing.suffix : "";
    services().sounds->playSound(placed ? "Win" : "Lose", RESULT_VOLUME);

    if (placed) {
        std::string title = Helper::word("timetrial-highscores", true);
        Helper::replaceAll(title, "XXX", Helper::toUpper(placingText(m_placing)));
        config["title"] = title;
        shareData = makeShareData("share-timetrial", {{"rank", placingText(m_placing)},
                                                      {"score", std::to_string(points) + Helper::getUnits(points, "points", false)}});
    } else {
        config["title"] = Helper::word("timetrial-fail", true);
        config["titleTwo"] = Helper::word("timetrial-fail-subtitle", true);
        // Makes the panel a quarter of a tile taller when it carries the failure subtitle, 16
        // units for tiles of 64.
        config["height"] = panelHeight() + std::round(0.25f * static_cast<float>(Helper::tileSize()));
    }

    const nlohmann::json colour = config["colour"];
    addButtonRecord(PanelButtons::page("game-button-back", "back", "play",
                                            {{"autoScroll", Helper::gameModeLookup("timetrial")}}, colour));
    addButtonRecord(PanelButtons::action("game-button-play-again", "play", "retry", colour, true));
}

// Finds the first slot that is free, unreadable or holds a lower score, then steps back over equal
// scores to share their rank. With 500, 400, 400, 300 stored, a new 400 passes the first three,
// stops at slot 4 and steps back twice, giving "2=". If the list already holds max games and none
// is lower, the rank stays 0, even when the score equals the last one.
LevelResultsTimeTrial::Placing LevelResultsTimeTrial::calculateResult(const nlohmann::json& list, long long score, int max)
{
    Placing placing;
    if (score <= 0)
        return placing;
    for (int p = 1; p <= max; ++p) {
        const auto index = static_cast<std::size_t>(p);
        const bool open = !list.is_array() || index >= list.size();
        const auto entry = open ? std::nullopt : LevelInfoTimeTrial::entryScore(list[index]);
        if (!open && entry && score <= *entry)
            continue;
        placing.rank = p;
        // Slots below p were passed over because they hold a score, so indexing them is valid.
        // When the list is not an array, p is 1 and this loop does not run.
        for (int q = p - 1; q >= 1; --q)
            if (LevelInfoTimeTrial::entryScore(list[static_cast<std::size_t>(q)]) == score) {
                --placing.rank;
                placing.suffix = "=";
            }
        break;
    }
    return placing;
}

nlohmann::json LevelResultsTimeTrial::insertScore(const nlohmann::json& list, long long score, const std::string& date, int rank, int max)
{
    // A list that is not one (a damaged store) starts again from the placeholder.
    nlohmann::json updated = list.is_array() && !list.empty() ? list : nlohmann::json::array({""});
    // Keeps the position behind the placeholder and no further than the end. Rank 2 puts a new 400
    // at index 2, ahead of the equal scores already there; a rank past the end appends.
    const auto at = std::min(static_cast<std::size_t>(std::max(rank, 1)), updated.size());
    const nlohmann::json game = {{"score", score}, {"date", date}};
    updated.insert(updated.begin() + static_cast<std::ptrdiff_t>(at), game);
    // One more than max, for the placeholder: 10 games make 11 entries. What falls off is the
    // lowest ranked.
    const auto keep = static_cast<std::size_t>(std::max(max, 0)) + 1;
    if (updated.size() > keep)
        updated.erase(updated.begin() + static_cast<std::ptrdiff_t>(keep), updated.end());
    return updated;
}

void LevelResultsTimeTrial::initContent()
{
    const int rank = m_placing.rank;
    // Ranks 1, 2 and 3 add 3, 2 and 1 to the base icon; other places, and no place, add 0.
    resultsIcon = NO_STAR_ICON + (rank >= 1 && rank <= 3 ? 4 - rank : 0);
    if (rank > 0) {
        // The list is read again here, but the rank comes from the constructor, so it fits only
        // while the stored list has not changed in between.
        const auto updated = insertScore(LevelInfoTimeTrial::storedScores(), score(), Helper::longDateNow(), rank, maxScores());
        services().cookie->saveUserGameData("timetrial", "scores", updated);
    }
    processHighScores();
    LevelResults::initContent();
}

} // namespace glimmet
