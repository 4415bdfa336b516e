// GameModeInfoStory: the order of its "about" and "statistics" tabs by the player's story games.
#include "game/gui/pages/modeSelect/GameModeInfoStory.hpp"

#include "game/Record.hpp"
#include "game/data/CookieManager.hpp"

namespace glimmet {

GameModeInfoStory::GameModeInfoStory(float x, float y, const nlohmann::json& config)
    : GameModeInfo(x, y, config)
{
    const nlohmann::json about = {{"id", "about"}, {"title", Helper::word("mode-title-about", true)}};
    const nlohmann::json statistics = {{"id", "statistics"}, {"title", Helper::word("mode-title-statistics", true)}};
    const auto records = modeRecords();
    const auto games = Record::has(records, "games") ? CookieManager::counterValue(records["games"]) : std::nullopt;
    tabs().setRecords(games && *games > 0 ? nlohmann::json::array({statistics, about}) : nlohmann::json::array({about, statistics}));
}

} // namespace glimmet
