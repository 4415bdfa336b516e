// LevelInfoTimeTrial: the best-scores and rules tabs of the time trial, the scores ranked with ties.
#include "game/gui/pages/game/timetrial/LevelInfoTimeTrial.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

namespace glimmet {

namespace {

// Shows the player's stored time trial scores as ranked pages beside the rules tab. The
// constructor orders the tabs by whether a scored game exists, and tabContentShow() reads the
// store again each time the scores tab opens, filling it with ranked boxes or a notice that there
// are none. The static helpers hold the knowledge of the list's layout, with a placeholder at
// index 0 and the games after it, best first, and the results panel uses them too.
constexpr int SCORES_PER_PAGE = 3;

} // namespace

LevelInfoTimeTrial::LevelInfoTimeTrial(float x, float y, const nlohmann::json& given)
    : LevelInfo(x, y, given)
{
    const nlohmann::json scores = {{"id", "scores"}, {"title", Helper::word("timetrial-scores", true)}};
    const nlohmann::json rules = {{"id", "settings"}, {"title", Helper::word("game-level-settings", true)}};
    // Before the first scored game there is nothing to rank, so the rules come first.
    if (hasScores(storedScores()))
        tabs().setRecords(nlohmann::json::array({scores, rules}));
    else
        tabs().setRecords(nlohmann::json::array({rules, scores}));
    addInfoButtons("play", {{"autoScroll", Helper::gameModeLookup("timetrial")}});
}

std::optional<long long> LevelInfoTimeTrial::entryScore(const nlohmann::json& entry)
{
    // The key is tested first because looking up a missing key in a const json object is
    // undefined. The placeholder is not an object, so it yields no score.
    if (!entry.is_object() || !entry.contains("score"))
        return std::nullopt;
    return CookieManager::counterValue(entry["score"]);
}

nlohmann::json LevelInfoTimeTrial::storedScores()
{
    // Handed on unchecked, so code that takes this list must itself cope with a value that is not
    // an array.
    return services().cookie->getUserGameData("timetrial", "scores");
}

bool LevelInfoTimeTrial::hasScores(const nlohmann::json& list)
{
    if (!list.is_array() || list.size() < 2)
        return false;
    // Looking at the first game is enough: the list is in rank order, so if the top entry has no
    // score there is nothing to show.
    const auto first = entryScore(list[1]);
    return first && *first != 0;
}

// Relies on the list being sorted, since a tie is found only between neighbours. Scores 500, 400,
// 400, 300 come out as 1, 2=, 2=, 4: the rank after a tie skips the shared places because it
// counts the valid entries so far.
nlohmann::json LevelInfoTimeTrial::processScores(const nlohmann::json& list)
{
    nlohmann::json ranked = nlohmann::json::array();
    if (!list.is_array())
        return ranked;
    const auto format = Helper::getConfig("date-display-timetrial");
    const std::string dateFormat = format.is_string() ? format.get<std::string>() : "";
    int valid = 0;
    std::optional<long long> previous;
    for (const auto& entry : list) {
        const auto score = entryScore(entry);
        if (!score || *score == 0)
            continue;
        ++valid;
        nlohmann::json made = {{"date", Helper::convertDate(Record::text(entry, "date"), dateFormat)},
                               {"rank", valid},
                               {"suffix", ""},
                               {"score", *score}};
        if (previous && *previous == *score) {
            // The first of the tied entries was added before the tie was known, so it gets its
            // mark now. Copying its rank, instead of counting, keeps three or more equal scores on
            // the same place.
            ranked.back()["suffix"] = "=";
            made["rank"] = ranked.back()["rank"];
            made["suffix"] = "=";
        }
        ranked.push_back(std::move(made));
        previous = score;
    }
    return ranked;
}

void LevelInfoTimeTrial::tabContentShow(const std::string& id, double delay)
{
    if (id == "scores") {
        const auto list = storedScores();
        if (!hasScores(list)) {
            m_intro.show("timetrial-title-no-scores", "timetrial-body-no-scores", Assets::iconFor("question"), delay);
        } else {
            nlohmann::json boxes = nlohmann::json::array();
            for (const auto& entry : processScores(list)) {
                const nlohmann::json score = entry["score"];
                const std::string placing =
                    Helper::toUpper(Helper::getPlacingSuffix(Record::integer(entry, "rank"))) + Record::text(entry, "suffix");
                boxes.push_back({{"value", std::to_string(score.get<long long>())},
                                 {"label", Helper::getUnits(score, "points")},
                                 {"labelRight", Record::text(entry, "date")},
                                 {"labelMiddle", placing}});
            }
            m_stats.addPages(boxes, SCORES_PER_PAGE, delay);
        }
    }
    LevelInfo::tabContentShow(id, delay);
}

void LevelInfoTimeTrial::tabCleanup()
{
    // Which of the two displays was shown is not recorded, so both are taken down.
    if (currentTab() == "scores") {
        m_stats.clear();
        m_intro.remove();
    }
    LevelInfo::tabCleanup();
}

} // namespace glimmet
