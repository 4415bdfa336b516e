// FriendsScores: the tab's record, its introduction while no scores show, and one box per friend's score.
#include "game/gui/pages/game/FriendsScores.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/gui/pages/generic/Panel.hpp"

#include <string>

namespace glimmet {

namespace {

std::string firstWord(const std::string& text)
{
    // A name without a space comes back whole, because find then gives npos; "ANNA LEE" becomes
    // "ANNA".
    return text.substr(0, text.find(' '));
}

} // namespace

FriendsScores::FriendsScores(Panel& panel)
    : m_panel(panel)
    , m_intro(panel)
    , m_stats(panel)
{
}

void FriendsScores::addTab()
{
    if (!Record::text(m_panel.config, "friendsTabID").empty())
        m_panel.tabs().add({{"id", TAB_ID}, {"title", Helper::word("game-level-friends", true)}});
}

void FriendsScores::apiLoadComplete(CustomEvent& event)
{
    // Searching backwards from position 0 is a prefix test: ids that begin with "stats" get
    // through, and other answers leave the kept data alone.
    if (Record::text(event.params, "id").rfind("stats", 0) != 0)
        return;
    // An answer without data is kept as an empty object, not as null, since null is how show tells
    // that no answer has come yet.
    m_data = Record::has(event.params, "data") ? event.params["data"] : nlohmann::json::object();
    if (m_panel.currentTab() == TAB_ID) {
        m_panel.tabCleanup();
        m_panel.restartContent();
        show(0);
        m_panel.setX(m_panel.x());
    }
}

void FriendsScores::show(double delay)
{
    m_intro.remove();
    const int icon = Assets::iconFor("exclamation");
    if (m_data.is_null()) {
        m_intro.show("facebook-friends-title-pending", "facebook-friends-body-pending", icon, delay);
        return;
    }
    const nlohmann::json response = Record::has(m_data, "response") ? m_data["response"] : nlohmann::json::object();
    // The results are looked at before the error, so an answer with a results array never reaches
    // the error text. An answer with neither leaves the tab with no introduction and adds no
    // boxes.
    if (Record::has(response, "results") && response["results"].is_array()) {
        const auto& results = response["results"];
        if (results.empty()) {
            m_intro.show("facebook-friends-title-none", "facebook-friends-body-none", icon, delay);
            return;
        }
        nlohmann::json boxes = nlohmann::json::array();
        for (const auto& entry : results) {
            // The word for the player goes through firstWord below like the names do, so of a
            // wording with several words just the first is shown.
            const std::string name = Record::integer(entry, "isUser") == 1 ? Helper::word("tournament-scores-you", true)
                                                                          : Helper::toUpper(Record::text(entry, "name"));
            // An entry without a value counts as a score of 0 and still gets its box.
            const nlohmann::json score = Record::has(entry, "value") ? entry["value"] : nlohmann::json(0);
            boxes.push_back({{"label", firstWord(name)}, {"labelRight", Record::asText(score) + " " + Helper::getUnits(score, "score")}});
        }
        m_stats.addPages(boxes, m_panel.itemMax(), delay);
        return;
    }
    if (Record::has(response, "facebook-error"))
        m_intro.show("facebook-friends-title-error", "facebook-friends-body-error", icon, delay);
}

void FriendsScores::clear()
{
    m_intro.remove();
    m_stats.clear();
}

} // namespace glimmet
