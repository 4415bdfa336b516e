// PageGameTimeTrialMode: the time trial's rules record and its two panels.
#include "game/gui/pages/game/timetrial/PageGameTimeTrialMode.hpp"

#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/game/timetrial/LevelInfoTimeTrial.hpp"
#include "game/gui/pages/game/timetrial/LevelResultsTimeTrial.hpp"

#include <cmath>

namespace glimmet {

// Sets up the time trial on top of PageGame by fixing the game type, taking the rules from a
// special record instead of a numbered level, and supplying the two panels. Each panel method
// returns a factory that captures nothing, with the settings to pass to it, so the panel can be
// made after the method has returned. Both panels get the same friends tab id, as there is one
// time trial and not one per level.
PageGameTimeTrialMode::PageGameTimeTrialMode(float x, float y, const nlohmann::json& given)
    : PageGame(x, y, withKeys(given, {{"gameType", "timetrial"}}))
{
}

void PageGameTimeTrialMode::setLevelConfig()
{
    // The level list's own "timetrial" record: the defaults with the time trial's length.
    m_levelConfig = services().levels->getSpecialLevelInfo("timetrial");
}

std::optional<PageGame::PanelData> PageGameTimeTrialMode::getInfoPanelData(bool paused)
{
    const float t = static_cast<float>(Helper::tileSize());
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) { return std::make_shared<LevelInfoTimeTrial>(x, y, settings); };
    data.params = {{"title", Helper::word(paused ? "game-level-paused" : "mode-title-timetrial", true)},
                   {"width", std::round(static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 3) * t)},
                   {"friendsTabID", setFacebookTabID("timetrial")}};
    return data;
}

std::optional<PageGame::PanelData> PageGameTimeTrialMode::getResultsPanelData()
{
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) {
        return std::make_shared<LevelResultsTimeTrial>(x, y, settings);
    };
    // No title is passed, because the results panel writes its own once it has placed the score.
    data.params = {{"friendsTabID", setFacebookTabID("timetrial")}};
    return data;
}

} // namespace glimmet
