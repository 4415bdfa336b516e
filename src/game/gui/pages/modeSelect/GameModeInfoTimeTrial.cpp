// GameModeInfoTimeTrial: the tab order by the first best score, and the "no-scores" note.
#include "game/gui/pages/modeSelect/GameModeInfoTimeTrial.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/data/LevelList.hpp"

namespace glimmet {

// Leads with the scores once the player has a best score above 0, and otherwise with "about",
// followed by a "no-scores" note under the same scores title. The note's tab is drawn and removed
// here, while the base class handles the other two.
GameModeInfoTimeTrial::GameModeInfoTimeTrial(float left, float top, const nlohmann::json& itemConfig)
    : GameModeInfo(left, top, itemConfig)
{
    const nlohmann::json about = {{"id", "about"}, {"title", Helper::word("mode-title-about", true)}};
    const std::string scores = Helper::word("timetrial-scores", true);
    tabs().setRecords(hasBestScore(modeRecords()) ? nlohmann::json::array({{{"id", "statistics"}, {"title", scores}}, about})
                                                  : nlohmann::json::array({about, {{"id", "no-scores"}, {"title", scores}}}));
}

bool GameModeInfoTimeTrial::hasBestScore(const nlohmann::json& records)
{
    const nlohmann::json scores = Record::has(records, "scores") ? records["scores"] : nlohmann::json();
    // The score tested is at index 1, so a list of one element has none to offer.
    if (!scores.is_array() || scores.size() < 2)
        return false;
    const auto best = LevelList::bestScore(scores[1]);
    return best && *best > 0;
}

void GameModeInfoTimeTrial::tabContentShow(const std::string& id, double delay)
{
    // Uses the same intro block as "about", so tabCleanup() has to remove it before another tab
    // draws there.
    if (id == "no-scores")
        m_intro.show("timetrial-title-no-scores", "timetrial-body-no-scores", Assets::iconFor("question"), delay);
    GameModeInfo::tabContentShow(id, delay);
}

void GameModeInfoTimeTrial::tabCleanup()
{
    if (currentTab() == "no-scores")
        m_intro.remove();
    GameModeInfo::tabCleanup();
}

} // namespace glimmet
