// LevelInfoTournament: the "time" tab's rows, and the clock that runs under them.
#include "game/gui/pages/game/tournament/LevelInfoTournament.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/Fade.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"
#include "game/gui/pages/generic/Clock.hpp"

namespace glimmet {

namespace {

// Adds a tab with the tournament's day, title and countdown to the rules tab of the information
// panel. The clock is made once in initContent() and stays a child of the panel whichever tab is
// open; showing and cleaning up the "time" tab only changes its alpha. With the clock setting off
// no clock exists, so the tab methods test the pointer before they use it.
constexpr int CLOCK_COLOUR_STEP = 3;
// Matches the two rows that the "time" tab lists above the clock; a further row there would need
// this raised.
constexpr int CLOCK_ROWS_DOWN = 2;

// The cycle number as the text and icon ids name it.
std::string cycleOf(const nlohmann::json& tournament)
{
    // Without a cycle the result is empty, and the ids built from it end at their prefix.
    return tournament.is_object() && tournament.contains("cycle") ? Record::asText(tournament["cycle"]) : std::string();
}

} // namespace

LevelInfoTournament::LevelInfoTournament(float x, float y, const nlohmann::json& given)
    : LevelInfo(x, y, given)
{
    // Set before the buttons are added, since those read backPage and backParams from the
    // settings.
    defineDefaults({{"tournament", nlohmann::json::object()},
                    {"clock", true},
                    {"backPage", "play"},
                    {"backParams", {{"autoScroll", Helper::gameModeLookup("tournament")}}}});
    tabs().setRecords(nlohmann::json::array({{{"id", "settings"}, {"title", Helper::word("game-level-settings", true)}},
                                             {{"id", "time"}, {"title", Helper::word("tournament-info-title", true)}}}));
    addInfoButtons(Record::text(config, "backPage"), config["backParams"]);
}

const nlohmann::json& LevelInfoTournament::tournament() const
{
    // A const lookup needs the key to exist, which the constructor's default of an empty object
    // provides. The reference points into the settings and is good only while they keep that
    // entry.
    return config["tournament"];
}

std::string LevelInfoTournament::tournamentTitle(const nlohmann::json& tournament)
{
    const std::string title = Record::text(tournament, "title");
    if (!title.empty())
        return Helper::toUpper(title);
    return Helper::word("tournament-title-cycle-" + cycleOf(tournament), true);
}

std::string LevelInfoTournament::tournamentDate(const nlohmann::json& tournament)
{
    const auto format = Helper::getConfig("date-display-tournament");
    return Helper::convertDate(Helper::tournamentDateToString(Record::text(tournament, "date")),
                               format.is_string() ? format.get<std::string>() : std::string());
}

void LevelInfoTournament::initContent()
{
    if (!Record::isTrue(config, "clock")) {
        LevelInfo::initContent();
        return;
    }
    const auto left = TournamentAnswer::wholeNumber(tournament(), "seconds-left");
    const auto time = TournamentAnswer::wholeNumber(tournament(), "time");
    setContentPosition();
    // Missing times fall back to 0 seconds left and a warning of -1. The colour moves three steps
    // round a set of five, so panel colour 4 gives the clock (4 + 3) % 5 = 2.
    m_clock = std::make_shared<Clock>(xPos(), yPos() + CLOCK_ROWS_DOWN * itemSpaceY(),
                                      nlohmann::json{{"seconds", left.value_or(0)},
                                                     {"warning", time.value_or(-1)},
                                                     {"colour", (Record::integer(config, "colour") + CLOCK_COLOUR_STEP) % 5},
                                                     {"width", itemWidth()},
                                                     {"height", itemHeight()},
                                                     {"layers", layersId()}});
    addChild(m_clock);
    carry(m_clock);
    // Hidden before the base method runs, so that a tab shown from then on finds the clock in
    // place and ready to fade in.
    m_clock->setAlpha(0);
    LevelInfo::initContent();
}

void LevelInfoTournament::tabContentShow(const std::string& id, double delay)
{
    if (id == "time") {
        m_stats.addPages(nlohmann::json::array({{{"value", "icon-calendar"}, {"label", tournamentDate(tournament())}, {"layout", "right"}},
                                                {{"value", "icon-cycle-" + cycleOf(tournament())},
                                                 {"label", tournamentTitle(tournament())},
                                                 {"layout", "right"}}}),
                         itemMax(), delay);
        // The clock follows the rows: with a delay of 0.3 its fade is set to begin at 0.5.
        if (m_clock)
            Fade::retarget(m_clock, 1, CLOCK_FADE_TIME, delay + CLOCK_FADE_DELAY);
    }
    LevelInfo::tabContentShow(id, delay);
}

void LevelInfoTournament::tabCleanup()
{
    if (currentTab() == "time") {
        m_stats.clear();
        if (m_clock) {
            // The fade is dropped before the alpha is reset; one still running would bring the
            // clock back over the next tab.
            services().juggler.removeTweens(m_clock);
            m_clock->setAlpha(0);
        }
    }
    LevelInfo::tabCleanup();
}

} // namespace glimmet
