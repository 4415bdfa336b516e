// PageAchievements: the look of an earned and of a locked award, and the rows of a mode's awards.
#include "game/gui/pages/statistics/PageAchievements.hpp"

#include "game/Helper.hpp"
#include "game/data/CookieManager.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"

#include <algorithm>

namespace glimmet {

namespace {

// Turns the awards of a game mode into row settings for the list page, which places and draws
// them. For each award, rows asks whether it is earned and passes the answer to look, which
// decides what may be revealed and how the row is coloured. Categories named in a comma-separated
// config text count as keyword awards and get their own tiles and subtitle; without that text no
// category does. emptyMessage takes over when a mode has no awards.
bool isKeywordCategory(const std::string& category)
{
    const auto keywords = Helper::getConfig("achievement-list-keywords");
    if (!keywords.is_string())
        return false;
    const auto names = Helper::split(keywords.get<std::string>(), ',');
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return Helper::trim(name) == category; });
}

} // namespace

nlohmann::json PageAchievements::look(const nlohmann::json& award, bool earned, int colour)
{
    const std::string category = Record::asText(award.value("cat", nlohmann::json()));
    const bool keyword = isKeywordCategory(category);
    const bool secretGoal = Record::isTrue(award, "secretGoal");
    // A secret goal hides both the tiles and the subtitle, but only until the award is earned; a
    // secret title is handled separately below.
    const bool goalHidden = secretGoal && !earned;

    std::string label = Helper::word(AchievementList::labelTextId(award), true);
    if (Record::isTrue(award, "secretTitle") && !earned)
        label = Helper::word("achievement-secret", true);

    // A keyword award's target is the digest of its word: never worth showing before the word is found.
    std::string tiles = Record::isTrue(award, "useTiles") && !goalHidden && !(keyword && !earned)
                            ? Record::asText(award.value("value", nlohmann::json()))
                            : HIDDEN;
    // Only the "keyword" category shows its decoded word, and only if its tiles are in use; other
    // earned keyword awards show empty tiles.
    if (earned && keyword)
        tiles = category == "keyword" && tiles != HIDDEN ? Helper::toUpper(services().achievements->decodeHashedAchievement(tiles)) : "";

    std::string sub;
    if (!goalHidden) {
        if (!keyword)
            sub = Helper::getUnits(tiles, category);
        else if (category == "keyword")
            sub = " ";
        else
            sub = Helper::word("achievement-" + category + "-" + Record::asText(award.value("labelID", nlohmann::json())) + "-message", true);
    }

    nlohmann::json settings = {{"label", label}, {"displayNumber", tiles}, {"labelSub", sub}, {"hasBigTile", true}};
    // A locked row leaves here, so neither the given colour nor the award's itemInfo affects it.
    if (!earned) {
        settings["colour"] = Helper::colour("grey");
        settings["tileLetter"] = LOCK_GLYPH;
        return settings;
    }
    settings["colour"] = colour;
    settings["tileLetter"] = -1;
    settings["tileColour"] = Helper::colour("greyPale");
    // These entries are copied last and win over the settings above: an itemInfo with its own
    // colour replaces the row's palette colour.
    if (award.contains("itemInfo") && award["itemInfo"].is_object())
        for (const auto& [key, value] : award["itemInfo"].items())
            settings[key] = value;
    return settings;
}

PageAchievements::PageAchievements(float x, float y, const nlohmann::json& given)
    : ModeListPage(x, y, withKeys(given, menuPageKeys(given, "header-achievements")), "header-achievements", CookieManager::gameModes())
{
}

std::optional<std::string> PageAchievements::emptyMessage(const std::string& gameType) const
{
    // Tests the same list that rows walks, so a mode has either a message or at least one row.
    if (!services().achievements->getAchievements(gameType).empty())
        return std::nullopt;
    return modeText("achievement-none-available", gameType);
}

std::vector<nlohmann::json> PageAchievements::rows(const std::string& gameType) const
{
    std::vector<nlohmann::json> rows;
    for (const auto& award : services().achievements->getAchievements(gameType)) {
        const bool earned = services().achievements->completeCheck(Record::integer(award, "num"));
        // The size before the push is the row's index, so locked rows use up a colour too: with
        // baseColour 1, earned rows 0 and 2 get 2 and 4 even if row 1 is grey.
        rows.push_back(look(award, earned, rowColour(static_cast<int>(rows.size()))));
    }
    return rows;
}

} // namespace glimmet
