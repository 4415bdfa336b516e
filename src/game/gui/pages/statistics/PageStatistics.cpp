// PageStatistics: each statistic worked out from the records, the lists per mode, and their rows.
#include "game/gui/pages/statistics/PageStatistics.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"

#include <cmath>
#include <cstdio>

namespace glimmet {

namespace {

// Turns a profile's stored records into statistics rows, one list per mode and one for "all".
// prepare reads the records group and has listsOf run each statistic through valueOf, which takes
// a stored value first and otherwise works one out from other counters. Values with nothing to
// show are dropped there, so rows only has to turn the remaining entries into labels and tiles.
// emptyMessage looks at the records again, not at the lists, to decide whether a mode has been
// played.
constexpr const char* LENGTH_PREFIX = "words-ln-";

// A stored counter as a number; 0 when missing or unreadable.
double counter(const nlohmann::json& records, const std::string& field)
{
    if (!records.is_object() || !records.contains(field))
        return 0;
    return static_cast<double>(CookieManager::counterValue(records[field]).value_or(0));
}

bool isEmpty(const nlohmann::json& value)
{
    // Numeric zero and empty text are dropped, but the text "0" is not: a counter stored as text
    // still gets its row, while levels-complete at 0 or an average without games gets none.
    return value.is_null() || (value.is_string() && value.get<std::string>().empty()) || (value.is_number() && value.get<double>() == 0);
}

} // namespace

std::string PageStatistics::numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    // Two decimals are always printed, so the point stops this loop before it can reach whole
    // digits: "100.00" becomes "100." and then "100", and "4.70" becomes "4.7".
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown;
}

nlohmann::json PageStatistics::valueOf(const nlohmann::json& records, const std::string& id, const std::string& type, int levelsComplete)
{
    // A stored value wins over a worked-out one, even for ids such as "average" that have a
    // formula below.
    if (records.is_object() && records.contains(id)) {
        const auto& stored = records[id];
        if (type != "word")
            return stored;
        // A word record without its word has nothing to put on the tiles, so it becomes null and
        // listsOf leaves it out.
        return stored.is_object() && !Record::text(stored, "word").empty() ? stored : nlohmann::json();
    }
    const double words = counter(records, "words");
    if (id == "words-percentage") {
        if (words == 0)
            return nullptr;
        if (!records.contains("words-wrong"))
            return "100%";
        // Rounded to one decimal: 2 words and 1 wrong give 666.7, rounded to 667, then 66.7 and
        // "66.7%".
        return numberText(std::round(words / (words + counter(records, "words-wrong")) * 1000) / 10) + "%";
    }
    if (id == "average") {
        const double letters = counter(records, "letters");
        if (words == 0 || letters == 0)
            return nullptr;
        return numberText(std::round(letters / words * 100) / 100);
    }
    if (id == "average-words" || id == "average-letters" || id == "average-flushes") {
        const double games = counter(records, "games");
        // The counter's name is the part after the last dash, so "average-flushes" reads "flushes"
        // and divides it by "games".
        const double x = counter(records, id.substr(id.rfind('-') + 1));
        if (games == 0 || x == 0)
            return 0;
        return numberText(std::round(x / games * 100) / 100);
    }
    if (id == "levels-complete")
        return levelsComplete;
    return nullptr;
}

PageStatistics::Lists PageStatistics::listsOf(const nlohmann::json& group, const std::vector<Assets::Statistic>& statistics,
                                              const std::vector<std::string>& modes, int levelsComplete)
{
    Lists lists;
    // Indexing creates the list, so "all" and each mode have one even when no value is added to
    // it.
    lists["all"];
    for (const auto& mode : modes)
        lists[mode];
    auto add = [&](const std::string& gameType, const std::string& id, const std::string& units, const std::string& type) {
        const nlohmann::json records = group.is_object() && group.contains(gameType) ? group[gameType] : nlohmann::json();
        nlohmann::json value = valueOf(records, id, type, levelsComplete);
        if (!isEmpty(value))
            lists[gameType].push_back({id, units, type, std::move(value)});
    };
    for (const auto& statistic : statistics) {
        add(statistic.gameType, statistic.id, statistic.units, statistic.type);
        // A statistic configured for "all" is also worked out from each mode's own records; one
        // configured for a single mode goes to that list alone.
        if (statistic.gameType == "all")
            for (const auto& mode : modes)
                add(mode, statistic.id, statistic.units, statistic.type);
    }
    // Word lengths follow the configured statistics, longest first, from "words-ln-30" down to
    // "words-ln-1".
    for (int n = LONGEST_COUNTED; n >= 1; --n) {
        const std::string id = LENGTH_PREFIX + std::to_string(n);
        add("all", id, "", "normal");
        for (const auto& mode : modes)
            add(mode, id, "", "normal");
    }
    return lists;
}

PageStatistics::PageStatistics(float x, float y, const nlohmann::json& given)
    // Practice games have a list of their own beside the modes'.
    : ModeListPage(x, y, withKeys(given, menuPageKeys(given, "header-statistics")), "header-statistics", CookieManager::recordGroups())
{
}

void PageStatistics::prepare()
{
    // Both members are set together because emptyMessage reads m_group and rows reads m_lists.
    // Before this has run, rows returns nothing and emptyMessage gives its no-games text.
    m_group = services().cookie->getUserData("records");
    m_lists = listsOf(m_group, services().statistics, groups(), services().levels->countPassedLevels());
}

std::optional<std::string> PageStatistics::emptyMessage(const std::string& gameType) const
{
    const nlohmann::json records = m_group.is_object() && m_group.contains(gameType) ? m_group[gameType] : nlohmann::json();
    // The "games" counter decides, so a mode with other counters but no counted game still gets
    // the message.
    if (counter(records, "games") > 0)
        return std::nullopt;
    return modeText("stat-no-games", gameType);
}

std::vector<nlohmann::json> PageStatistics::rows(const std::string& gameType) const
{
    std::vector<nlohmann::json> rows;
    const auto found = m_lists.find(gameType);
    if (found == m_lists.end())
        return rows;
    for (const auto& entry : found->second) {
        nlohmann::json settings = {{"colour", rowColour(static_cast<int>(rows.size()))}, {"hasBigTile", false}};
        std::string label;
        if (entry.id.rfind(LENGTH_PREFIX, 0) == 0) {
            label = Helper::word("stat-words-length", true);
            // What follows the prefix is the length itself: "words-ln-7" puts "7" in place of the
            // label's XXX.
            Helper::replaceAll(label, "XXX", entry.id.substr(std::char_traits<char>::length(LENGTH_PREFIX)));
        } else {
            label = Helper::word("stat-" + entry.id, true);
        }
        if (entry.type == "word") {
            // For a word, the label carries the points and the tiles carry the word; a record
            // without "value" counts as 0 points.
            const nlohmann::json points = entry.value.contains("value") ? entry.value["value"] : nlohmann::json(0);
            Helper::replaceAll(label, "XXX", Record::asText(points) + " " + Helper::getUnits(points, "points"));
            settings["displayNumber"] = Helper::toUpper(Record::text(entry.value, "word"));
            for (const char* look : {"colours", "multipliers"})
                if (entry.value.contains(look))
                    settings[look] = entry.value[look];
        } else {
            const std::string shown = Record::asText(entry.value);
            settings["displayNumber"] = shown;
            // The units text is chosen from the shown value, and an entry with no units, as the
            // word lengths are, gets no sub-label.
            if (!entry.units.empty())
                settings["labelSub"] = Helper::getUnits(shown, entry.units);
        }
        settings["label"] = label;
        rows.push_back(std::move(settings));
    }
    return rows;
}

} // namespace glimmet
