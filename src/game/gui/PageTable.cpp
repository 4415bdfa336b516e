// PageTable: the standard entries, the fall-back to the home page, and the page configuration record.
#include "game/gui/PageTable.hpp"

#include "game/Helper.hpp"
#include "game/gui/pages/PageContextRecovery.hpp"
#include "game/gui/pages/credits/PageCredits.hpp"
#include "game/gui/pages/game/story/PageGameStoryMode.hpp"
#include "game/gui/pages/game/timetrial/PageGameTimeTrialMode.hpp"
#include "game/gui/pages/game/tournament/PageGameTournamentMode.hpp"
#include "game/gui/pages/game/tournament/PageGameTournamentModePractice.hpp"
#include "game/gui/pages/game/tournament/PageGameTournamentModeScores.hpp"
#include "game/gui/pages/levelSelect/PageGameStoryModeLevelSelect.hpp"
#include "game/gui/pages/menu/PageMenu.hpp"
#include "game/gui/pages/modeSelect/PageModeSelect.hpp"
#include "game/gui/pages/options/PageOptions.hpp"
#include "game/gui/pages/options/PagePaletteDemo.hpp"
#include "game/gui/pages/profiles/PageProfileList.hpp"
#include "game/gui/pages/profiles/PageProfileManager.hpp"
#include "game/gui/pages/statistics/PageAchievements.hpp"
#include "game/gui/pages/statistics/PageStatistics.hpp"
#include "game/gui/pages/tutorial/PageTutorial.hpp"

namespace glimmet {

namespace {

// Maps page ids to recipes for building pages and assembles the record a page is built from.
// `standard` fills the table through `entryOf`, whose factory constructs the page class at 0, 0
// with whatever config it is handed. The factory does not apply an entry's fixed parameters
// itself: `pageConfig` merges them, so its result is what belongs in `make`. An id that may be
// unknown goes through `resolve` first, since `find` answers null for it while the home entry is
// listed by `standard`.
template <class T>
PageTable::Entry entryOf(const std::string& className, nlohmann::json fixed = nlohmann::json::object())
{
    return {className, std::move(fixed), [](const nlohmann::json& config) -> std::shared_ptr<Page> {
                return std::make_shared<T>(0, 0, config);
            }};
}

} // namespace

PageTable PageTable::standard()
{
    PageTable table;
    table.add(HOME, entryOf<PageMenu>("PageMenu"));
    table.add("play", entryOf<PageModeSelect>("PageModeSelect"));
    table.add("play-story", entryOf<PageGameStoryModeLevelSelect>("PageGameStoryModeLevelSelect"));
    table.add("play-story-game", entryOf<PageGameStoryMode>("PageGameStoryMode"));
    table.add("play-timetrial", entryOf<PageGameTimeTrialMode>("PageGameTimeTrialMode"));
    table.add("play-tournament", entryOf<PageGameTournamentMode>("PageGameTournamentMode"));
    table.add("play-tournament-scores", entryOf<PageGameTournamentModeScores>("PageGameTournamentModeScores"));
    table.add("play-tournament-practice", entryOf<PageGameTournamentModePractice>("PageGameTournamentModePractice"));
    // The plain game page has no panels of its own, so it could never offer Play: the entry opens
    // a time-trial game.
    table.add("time-trial", entryOf<PageGameTimeTrialMode>("PageGameTimeTrialMode"));
    table.add("recover", entryOf<PageContextRecovery>("PageContextRecovery"));
    table.add("options", entryOf<PageOptions>("PageOptions"));
    table.add("palettes", entryOf<PagePaletteDemo>("PagePaletteDemo"));
    table.add("profiles", entryOf<PageProfileList>("PageProfileList"));
    // Three ids share one page class and differ only in the fixed "method", which is how the page
    // can tell them apart. Because `pageConfig` lets the change's params win, a caller that passes
    // its own "method" overrides the one given here.
    table.add("profiles-first", entryOf<PageProfileManager>("PageProfileManager", {{"method", "new"}}));
    table.add("profiles-add", entryOf<PageProfileManager>("PageProfileManager", {{"method", "add"}}));
    table.add("profiles-edit", entryOf<PageProfileManager>("PageProfileManager", {{"method", "edit"}}));
    table.add("credits", entryOf<PageCredits>("PageCredits"));
    table.add("statistics", entryOf<PageStatistics>("PageStatistics"));
    table.add("achievements", entryOf<PageAchievements>("PageAchievements"));
    table.add("tutorial", entryOf<PageTutorial>("PageTutorial"));
    return table;
}

void PageTable::add(const std::string& id, Entry entry)
{
    m_entries[id] = std::move(entry);
}

// The pointer leads into the map, so it stays valid while other ids are added. Adding the same id
// again assigns over the entry it points to.
const PageTable::Entry* PageTable::find(const std::string& id) const
{
    auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : &found->second;
}

std::string PageTable::resolve(const std::string& id) const
{
    return find(id) ? id : HOME;
}

// Ids of one family share a colour: with "menu-items" as "play, options", both "play" and
// "play-story" give 0 and "options-x" gives 1. An id without a dash is compared whole, because
// `substr` takes everything when `find` meets no dash. A 0 therefore means either the first item
// or no match.
int PageTable::baseColour(const std::string& id)
{
    const std::string group = Helper::toLower(id.substr(0, id.find('-')));
    const auto items = Helper::getConfig("menu-items");
    if (!items.is_string())
        return 0;
    const auto entries = Helper::split(items.get<std::string>(), ',');
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (Helper::toLower(Helper::trim(entries[i])) == group)
            return static_cast<int>(i);
    return 0;
}

nlohmann::json PageTable::pageConfig(const std::string& id, const Entry& entry, const nlohmann::json& params,
                                     bool firstRun, float width, float height)
{
    // The order of the steps decides who wins. Params are written over the stage size and
    // `firstRun`, so a change may replace those. Fixed values then fill only absent keys, and a
    // key that params set to null counts as present.
    nlohmann::json config = {{"width", width}, {"height", height}, {"firstRun", firstRun}};
    if (params.is_object())
        for (const auto& [key, value] : params.items())
            config[key] = value;
    if (entry.fixed.is_object())
        for (const auto& [key, value] : entry.fixed.items())
            if (!config.contains(key))
                config[key] = value;
    // Written last, so neither params nor fixed parameters can replace the base colour.
    config["baseColour"] = baseColour(id);
    return config;
}

} // namespace glimmet
