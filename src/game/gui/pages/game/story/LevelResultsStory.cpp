// LevelResultsStory: judges a story game, picks the title and buttons, and keeps the level's best score.
#include "game/gui/pages/game/story/LevelResultsStory.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"
#include "game/gui/pages/game/story/LevelInfoStory.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Decides how a story game ended and shows it. The constructor judges the goals, compares the
// score with the stored best and from that picks the sound, title, buttons, tabs and share text.
// initContent later works out the stars, announces a record and stores it, so the comparison has
// been made against the old best by then. A failed game also gets a tab with the state of its
// goals.
constexpr int RECORD_GRAPHIC = 8;

nlohmann::json storyScores()
{
    // Anything but a list, such as nothing saved yet, counts as an empty one, so callers can index
    // and append without testing the type.
    nlohmann::json list = services().cookie->getUserGameData("story", "scores");
    return list.is_array() ? list : nlohmann::json::array();
}

} // namespace

LevelResultsStory::LevelResultsStory(float x, float y, const nlohmann::json& given)
    : LevelResults(x, y, given)
{
    defineDefaults({{"level", 1}, {"levelListAutoScroll", 0}});
    const long long points = score();

    bool passed = false;
    // The goal checker is shared, so it needs this game's statistics before the first goalCheck.
    services().levels->setGoalStats(gameStats());
    passed = true;
    const auto& rules = levelConfig();
    // A level without goals is passed. After the first unmet goal the rest are not checked, as the
    // result can no longer change.
    if (Record::has(rules, "goals") && rules["goals"].is_array())
        for (const auto& goal : rules["goals"])
            passed = passed && services().levels->goalCheck(goal);
    result = passed ? "pass" : "fail";
    if (passed) {
        const auto list = storyScores();
        // Scores are indexed by the level number itself, so level 3 needs a list of at least four
        // entries. A level outside the list counts as having a best of 0.
        const auto entry = level() >= 0 && static_cast<std::size_t>(level()) < list.size() ? list[level()] : nlohmann::json();
        const long long stored = LevelList::bestScore(entry).value_or(0);
        // With 50 points, a stored 0 makes this a first pass and a stored 40 an improvement. A
        // stored 50 is neither, as a tie does not count.
        if (stored < points)
            m_passType = stored == 0 ? "first" : "improved";
    }
    const bool improved = m_passType != "fail";
    services().sounds->playSound(improved ? "Win" : "Lose", RESULT_VOLUME);

    // A failed game uses "game-results-fail"; a passed one adds its pass type, as in
    // "game-results-pass-first".
    config["title"] = Helper::word("game-results-" + result + (passed ? "-" + m_passType : ""), true);
    config["height"] = panelHeight() + std::round(0.25f * static_cast<float>(Helper::tileSize()));

    const nlohmann::json colour = config["colour"];
    const auto levelSelect = PanelButtons::page("game-button-level-select", "story", "play-story",
                                                {{"autoScroll", Record::integer(config, "levelListAutoScroll")}}, colour);
    if (!passed) {
        addButtonRecord(levelSelect);
        addButtonRecord(PanelButtons::action("game-button-try-again", "retry", "retry", colour, true));
        const nlohmann::json goalsTab = {{"id", "goals-failed"}, {"title", Helper::word("game-level-requirements", true)}};
        auto records = tabs().records();
        // Placed in front of the tabs the base panel set up, so the unmet goals come first.
        records.insert(records.begin(), goalsTab);
        tabs().setRecords(std::move(records));
    } else {
        addButtonRecord(
            PanelButtons::action(improved ? "game-button-play-again" : "game-button-try-again", "retry", "retry", colour, true));
        addButtonRecord(levelSelect);
    }

    if (improved) {
        const std::string name = services().levels->getLevelName(level(), false, false);
        shareData = makeShareData("share-story-" + m_passType,
                                  {{"score", std::to_string(points) + Helper::getUnits(points, "points", false)},
                                   {"challenge_name", name}});
    }
}

int LevelResultsStory::level() const
{
    return Record::integer(config, "level", 1);
}

void LevelResultsStory::initContent()
{
    if (result == "pass") {
        const long long points = score();
        resultsIcon = services().levels->getStarLevel(level(), points);
        if (m_passType != "fail") {
            Helper::stageEvent(events::NOTIFICATION,
                               {{"method", events::method::ADD},
                                {"info",
                                 {{"label", Helper::word("game-record-score", true)},
                                  {"labelSub", std::to_string(points) + " " + Helper::getUnits(points, "points")},
                                  {"graphic", RECORD_GRAPHIC},
                                  {"sound", ""}}}});
            // Stored before processHighScores runs below.
            storeScore(points);
        }
    }
    processHighScores();
    LevelResults::initContent();
}

void LevelResultsStory::storeScore(long long points)
{
    // Entry 0 belongs to no level, so a level below 1 is never saved.
    if (level() < 1)
        return;
    nlohmann::json list = storyScores();
    const auto index = static_cast<std::size_t>(level());
    // Levels never started before have no entry; the gap stays empty rather than inventing attempts.
    while (list.size() <= index)
        list.push_back(nlohmann::json::object());
    // For level 4 and a list of two, the loop has added entries 2 to 4. An entry that is already
    // an object keeps its other fields, such as attempts; anything else is replaced whole.
    if (list[index].is_object())
        list[index]["score"] = points;
    else
        list[index] = {{"score", points}, {"attempts", 1}};
    services().cookie->saveUserGameData("story", "scores", list);
}

void LevelResultsStory::tabContentShow(const std::string& id, double delay)
{
    if (id == "goals-failed") {
        // Given again because another panel may have handed the shared checker its own statistics
        // since the constructor ran.
        services().levels->setGoalStats(gameStats());
        m_stats.addPages(LevelInfoStory::goalBoxes(levelConfig(), true), LevelInfoStory::GOALS_PER_PAGE, delay);
    }
    LevelResults::tabContentShow(id, delay);
}

void LevelResultsStory::tabCleanup()
{
    if (currentTab() == "goals-failed")
        m_stats.clear();
    LevelResults::tabCleanup();
}

} // namespace glimmet
