// TournamentResultsPanel: tabs from the tournaments of the day, and each tab's caveat notice,
// subtitle and ranked rows.
#include "game/gui/pages/game/tournament/results/TournamentResultsPanel.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace glimmet {

namespace {

// Shows a day's results as tabs, with one tournament's rows on the tab in view. The constructor
// writes the settings and gives each tab an id that ends in the tournament's index; tabContentShow
// reads that index back into m_shown, which practisable uses to decide on the button. Rows or an
// empty notice follow, and tabCleanup takes both away again. The row and button sizes here are
// shares of a tile's length.
constexpr float ROW_HEIGHT = 1.2f;
constexpr float ROW_GAP = 0.1f;
constexpr float CUP_OFFSET = 0.08f;
constexpr double ROW_STAGGER = 0.05;
constexpr long long CUPS = 3;
constexpr float BUTTON_HEIGHT = 0.6f;
constexpr double BUTTON_FADE_TIME = 0.5;

std::string placing(const TournamentResults::Place& place)
{
    return Helper::toUpper(Helper::getPlacingSuffix(place.rank) + place.suffix);
}

} // namespace

// The initialisers rely on m_results being declared before m_shown: the size is read from the
// member, as the parameter has been moved from by then. Starting at the count means no tab is
// shown yet, so practisable returns null.
TournamentResultsPanel::TournamentResultsPanel(float x, float y, const nlohmann::json& given, TournamentResults results)
    : Panel(x, y, given)
    , m_results(std::move(results))
    , m_shown(m_results.tournaments.size())
{
    config["titleStyle"] = "title-small";
    // The one button is a labelled one across the foot, as low as a small button so that the
    // third row of a page stays clear of it: an icon alone would not say what it does. It shows
    // on the tabs of tournaments that can be practised.
    if (Record::isTrue(config, "practise") && !m_results.tournaments.empty()) {
        config["buttonHeight"] = std::floor(BUTTON_HEIGHT * Helper::tileLength());
        addButtonRecord({{"label", Helper::word("tournament-scores-button-practise", true)},
                         {"icon", Assets::iconFor("play")},
                         {"iconAlign", "right"},
                         {"colour", Record::integer(config, "colour")},
                         {"action", PRACTISE_ACTION}});
    }
    setItemMax(ROWS_PER_PAGE);
    // Height and gap are rounded separately, so the spacing is exactly the row height used in
    // addRows plus a whole gap. With a tile length of 64 the height is 77 and the gap 6, which
    // makes 83.
    setItemSpaceY(std::round(ROW_HEIGHT * Helper::tileLength()) + std::round(ROW_GAP * Helper::tileLength()));
    for (std::size_t i = 0; i < m_results.tournaments.size(); ++i)
        tabs().add({{"id", TAB_PREFIX + std::to_string(i)}, {"title", tabTitle(m_results.tournaments[i].cycle)}});
    // The guard matters: without tournaments the index would be -1.
    if (!m_results.tournaments.empty())
        setTabFirst(static_cast<int>(m_results.tournaments.size()) - 1);
    // A day without tournaments still gets a subtitle and says so.
    if (m_results.tournaments.empty())
        config["titleTwo"] = Helper::word("tournament-scores-none", true);
}

// The pointer leads into m_results, so it must not be kept beyond the panel's life. It is null
// before a tab shows, while the tournament runs, and when its id was read as 0.
const TournamentResults::Tournament* TournamentResultsPanel::practisable() const
{
    if (m_shown >= m_results.tournaments.size())
        return nullptr;
    const auto& tournament = m_results.tournaments[m_shown];
    return tournament.secondsLeft <= 0 && tournament.id > 0 ? &tournament : nullptr;
}

std::string TournamentResultsPanel::tabTitle(long long cycle)
{
    const std::string title = Helper::word("tournament-title-cycle-" + std::to_string(cycle), true);
    // Without a space find returns npos, and substr then keeps the whole title.
    return title.substr(0, title.find(' '));
}

std::string TournamentResultsPanel::subtitle(const TournamentResults::Tournament& tournament)
{
    std::string text = Helper::word(tournament.me ? "tournament-scores-panel-title-you" : "tournament-scores-panel-title", true);
    // Only the wording for a ranked player has its place filled in, so m_me-style access to an
    // absent place never happens.
    if (tournament.me)
        Helper::replaceAll(text, "XXX", placing(*tournament.me));
    Helper::replaceAll(text, "YYY", std::to_string(tournament.entriesTotal));
    Helper::replaceAll(text, "ZZZ", Helper::getUnits(tournament.entriesTotal, "entries"));
    if (tournament.secondsLeft > 0)
        text += "*";
    return Helper::toUpper(text);
}

void TournamentResultsPanel::initContent()
{
    Panel::initContent();
    // With no tournaments the index check in tabContentShow cannot pass, so the notice for an
    // empty day has to be shown from here.
    if (m_results.tournaments.empty())
        m_intro.show("tournament-scores-none", "tournament-scores-none-body", Assets::iconFor("exclamation"),
                     Record::number(config, "delay"));
}

void TournamentResultsPanel::tabContentShow(const std::string& id, double delay)
{
    const std::string_view prefix = TAB_PREFIX;
    // The count serves as "none": from_chars leaves index untouched when no digits follow the
    // prefix, and an id with another prefix is not parsed. "tournament-results-2" gives 2.
    std::size_t index = m_results.tournaments.size();
    if (id.starts_with(prefix))
        std::from_chars(id.data() + prefix.size(), id.data() + id.size(), index);
    // Set before the button is handled, because practisable looks at m_shown.
    m_shown = index;
    // Only a tournament that can be practised shows the button; the list keeps the room for it
    // on every tab, so its rows stand in one place.
    if (!buttonList().empty()) {
        // Taken away on every change of tab and added again only where it applies, so a button
        // from the previous tab neither stays nor doubles.
        removeButtons();
        if (practisable()) {
            addButtons(0);
            for (const auto& button : buttons())
                Fade::retarget(button, 1, BUTTON_FADE_TIME, delay);
        }
    }
    if (index < m_results.tournaments.size()) {
        const auto& tournament = m_results.tournaments[index];
        // Sent for closed tournaments too, with show false, so a listener hears of the change when
        // the player moves on from a running one.
        Helper::stageEvent(events::CAVEAT, {{"show", tournament.secondsLeft > 0}, {"time", tournament.secondsLeft}});
        if (const auto text = titleTwo())
            text->setText(subtitle(tournament));
        if (tournament.entries.empty())
            m_intro.show("tournament-scores-none", "tournament-scores-none-body", Assets::iconFor("exclamation"), delay);
        else
            addRows(tournament, delay);
    }
    Panel::tabContentShow(id, delay);
}

// Hands m_rows the number of entries and a builder that makes the row for entry j at the position
// it is given. The page size and spacing match those set in the constructor.
void TournamentResultsPanel::addRows(const TournamentResults::Tournament& tournament, double delay)
{
    const float t = Helper::tileLength();
    const int colour = Record::integer(config, "colour");
    const float height = std::round(ROW_HEIGHT * t);
    m_rows.addRows(static_cast<int>(tournament.entries.size()), ROWS_PER_PAGE, itemSpaceY(), delay,
                   [&](int j, float x, float y) -> std::shared_ptr<ViewItem> {
                       const auto& entry = tournament.entries[static_cast<std::size_t>(j)];
                       // The colour depends on the position within the page, so rows 0, 3 and 6
                       // share one. With colour 4, row 4 is second on its page and gets (1 + 4 +
                       // 1) % 5 = 1.
                       const int rowColour = (j % ROWS_PER_PAGE + colour + 1) % 5;
                       const std::string name = entry.me ? Helper::word("tournament-scores-you", true) : Helper::toUpper(entry.name);
                       // The row's own delay grows by ROW_STAGGER for each entry, counted across
                       // pages: row 4 starts 0.2 seconds after row 0.
                       nlohmann::json settings = {{"layers", layersId()},
                                                  {"width", itemWidth()},
                                                  {"height", height},
                                                  {"label", placing(entry.place) + ": " + name},
                                                  {"displayNumber", std::to_string(entry.score)},
                                                  {"labelSub", Helper::getUnits(entry.score, "points")},
                                                  {"colour", rowColour},
                                                  {"delay", delay + ROW_STAGGER * j},
                                                  {"hasBigTile", false}};
                       // Cups go by rank, not by row, so ranks 1, 1 and 3 show two first cups and
                       // a third. Parsing refuses ranks below 1, which keeps the icon name within
                       // cup-1 to cup-3.
                       if (entry.place.rank <= CUPS) {
                           settings["hasBigTile"] = true;
                           settings["tileLetter"] = Assets::iconFor("cup-" + std::to_string(entry.place.rank));
                           settings["bigTileAlign"] = "right";
                           settings["bigTileShowBack"] = false;
                           settings["bigTileIconColour"] = services().palettes->rgb(rowColour);
                           settings["bigTileOffsetY"] = std::round(CUP_OFFSET * t);
                       }
                       return std::make_shared<GenericListItem>(x, y, settings);
                   });
}

void TournamentResultsPanel::tabCleanup()
{
    // Both are cleared because the tab may have shown either rows or the notice.
    m_rows.clear();
    m_intro.remove();
    Panel::tabCleanup();
}

} // namespace glimmet
