// GameModeInfoStory: the order of its "about" and "statistics" tabs by the player's story games.
#include "game/gui/pages/modeSelect/GameModeInfoStory.hpp"

#include "game/Record.hpp"
#include "game/data/CookieManager.hpp"

namespace glimmet {

// Orders the two tabs by the games counter in the mode's record: above 0 puts "statistics" first,
// otherwise "about" leads. A missing counter, or one without a readable value, counts as no games.
// The base constructor has already loaded the records this reads.
GameModeInfoStory::GameModeInfoStory(float left, float top, const nlohmann::json& itemConfig)
    : GameModeInfo(left, top, itemConfig)
{
    const nlohmann::json about = {{"id", "about"}, {"title", Helper::word("mode-title-about", true)}};
    const nlohmann::json statistics = {{"id", "statistics"}, {"title", Helper::word("mode-title-statistics", true)}};
    const auto modeRecord = modeRecords();
    const auto games = Record::has(modeRecord, "games") ? CookieManager::counterValue(modeRecord["games"]) : std::nullopt;
    tabs().setRecords(games && *games > 0 ? nlohmann::json::array({statistics, about}) : nlohmann::json::array({about, statistics}));
}

} // namespace glimmet
