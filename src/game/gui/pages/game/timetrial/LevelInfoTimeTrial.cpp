// LevelInfoTimeTrial: the best-scores and rules tabs of the time trial, the scores ranked with ties.
#include "game/gui/pages/game/timetrial/LevelInfoTimeTrial.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/data/CookieManager.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"

#include <optional>

namespace glimmet {

namespace {

constexpr int SCORES_PER_PAGE = 3;
constexpr double LIST_ACTIVATE_DELAY = 0.4;

std::optional<long long> entryScore(const nlohmann::json& entry)
{
    if (!entry.is_object() || !entry.contains("score"))
        return std::nullopt;
    return CookieManager::counterValue(entry["score"]);
}

nlohmann::json storedScores()
{
    return Assets::cookie ? Assets::cookie->getUserGameData("timetrial", "scores") : nlohmann::json::array();
}

} // namespace

LevelInfoTimeTrial::LevelInfoTimeTrial(float x, float y, const nlohmann::json& given)
    : LevelInfo(x, y, given)
{
    const nlohmann::json scores = {{"id", "scores"}, {"title", Helper::word("timetrial-scores", true)}};
    const nlohmann::json rules = {{"id", "settings"}, {"title", Helper::word("game-level-settings", true)}};
    // Before the first scored game there is nothing to rank, so the rules come first.
    if (hasScores(storedScores()))
        tabList = {scores, rules};
    else
        tabList = {rules, scores};
    addInfoButtons("play", {{"autoScroll", Helper::gameModeLookup("timetrial")}});
}

bool LevelInfoTimeTrial::hasScores(const nlohmann::json& list)
{
    if (!list.is_array() || list.size() < 2)
        return false;
    const auto first = entryScore(list[1]);
    return first && *first != 0;
}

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
            introShow("timetrial-title-no-scores", "timetrial-body-no-scores", Assets::iconFor("question"), delay);
        } else {
            const auto ranked = processScores(list);
            const int colour = Record::integer(config, "colour");
            for (std::size_t i = 0; i < ranked.size(); ++i) {
                const auto& entry = ranked[i];
                const int number = static_cast<int>(i);
                const nlohmann::json score = entry["score"];
                const std::string placing =
                    Helper::toUpper(Helper::getPlacingSuffix(Record::integer(entry, "rank"))) + Record::text(entry, "suffix");
                addStat(number, (number % SCORES_PER_PAGE + colour + 1) % 5, std::to_string(score.get<long long>()),
                        Helper::getUnits(score, "points"), Record::text(entry, "date"), delay, {{"labelMiddle", placing}});
                if (dragList)
                    dragList->addItem(stats.back());
                if ((i + 1) % SCORES_PER_PAGE == 0 && i + 1 < ranked.size())
                    pageBreak();
            }
            if (dragList)
                dragList->activate(delay + LIST_ACTIVATE_DELAY,
                                   static_cast<int>((ranked.size() + SCORES_PER_PAGE - 1) / SCORES_PER_PAGE));
        }
    }
    LevelInfo::tabContentShow(id, delay);
}

void LevelInfoTimeTrial::tabCleanup()
{
    if (tabCurrent == "scores") {
        removeStats();
        introRemove();
    }
    LevelInfo::tabCleanup();
}

} // namespace glimmet
