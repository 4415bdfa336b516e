// Award definitions from the achievements section, their completion rules and their announcement.
#include "game/data/AchievementList.hpp"

#include "core/KeywordDigest.hpp"
#include "core/Text.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/Record.hpp"
#include "game/data/LevelList.hpp"

#include <algorithm>

namespace glimmet {

using nlohmann::json;

namespace {

// The glyph "star3": every threshold of a three-star challenge reached.
constexpr int TOP_RATING = 45;

// Only the exact lower-case words become booleans; any other text is left to LevelList::readValue,
// which also reads the level data.
json readAwardValue(const std::string& text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return LevelList::readValue(text);
}

json attributesOf(const pugi::xml_node& element)
{
    json record = json::object();
    for (const auto& attribute : element.attributes())
        record[attribute.name()] = readAwardValue(attribute.value());
    return record;
}

// The counter a played word moves (CookieManager::processWordData) of that name, if it is one.
std::optional<GroupCounters::Counter> wordCounter(const std::string& category)
{
    // The cast relies on the counters being numbered from 0 to COUNTERS - 1 without gaps.
    for (int counter = 0; counter < GroupCounters::COUNTERS; ++counter)
        if (category == GroupCounters::name(static_cast<GroupCounters::Counter>(counter)))
            return static_cast<GroupCounters::Counter>(counter);
    return std::nullopt;
}

// The current profile's records of that game type, by reference; null when there are none.
const json* gameRecords(const std::string& gameType)
{
    const json* records = services().cookie->findUserData("records");
    if (!records || !records->is_object())
        return nullptr;
    const auto found = records->find(gameType);
    return found != records->end() && found->is_object() ? &*found : nullptr;
}

// A field of a record, by reference; null without the record or the field.
const json* fieldOf(const json* record, const std::string& field)
{
    if (!record)
        return nullptr;
    const auto found = record->find(field);
    return found == record->end() ? nullptr : &*found;
}

// Gives the profile's own list, or one shared empty array when it is missing or not an array, so
// callers can loop without a check. Copy it before changing it.
const json& foundKeywords()
{
    static const json none = json::array();
    const json* keywords = services().cookie->findUserData("keywords");
    return keywords && keywords->is_array() ? *keywords : none;
}

bool knowsDigest(const json& keywords, const json& digest)
{
    // Entries that are not objects are passed over, and one without "hash" reads as null, which
    // equals no digest text.
    return std::any_of(keywords.begin(), keywords.end(), [&](const json& entry) {
        return entry.is_object() && entry.value("hash", json()) == digest;
    });
}

std::optional<double> thresholdOf(const json& value)
{
    return value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
}

// Both sides must be present: a missing count or a threshold that is not a number never completes
// an award. Reaching the threshold is enough, so 50 meets 50 and 49 does not.
bool meets(const std::optional<long long>& count, const std::optional<double>& threshold)
{
    return count && threshold && static_cast<double>(*count) >= *threshold;
}

bool meets(const std::optional<long long>& count, const json& threshold)
{
    return meets(count, thresholdOf(threshold));
}

} // namespace

// Builds everything anew from the settings and the section. The cookie and level services must
// already be in place, because the last step judges each award against the current profile.
void AchievementList::init()
{
    m_achievements.clear();
    m_wordWatches.clear();
    m_afterWordKnown = false;
    // These are pointers into m_wordWatches, so they have to go whenever that vector is cleared or
    // grows. The flag lowered above makes compareAfterWord() collect them again.
    m_afterWord.clear();
    m_keywordAwards.clear();
    m_keywordDigests.clear();
    // Both category lists are needed before the loop: isKeyword() decides there how a value is
    // kept, and indexAward() uses both to file the award.
    m_standard = core::Text::list(Assets::getConfigText("achievement-list-standard"));
    m_keywords = core::Text::list(Assets::getConfigText("achievement-list-keywords"));
    // Raw text: a salt made of digits must not be read as a number and lose its leading zeros.
    m_salt = Assets::getConfigText("achievement-keyword-salt");

    for (const auto& item : services().sections.achievements.children("item")) {
        json award = attributesOf(item);
        // A digest of decimal digits alone would otherwise turn into a number and never match.
        if (isKeyword(Record::asText(award.value("cat", json()))))
            award["value"] = item.attribute("value").as_string();
        if (const auto info = item.child("itemInfo"))
            award["itemInfo"] = attributesOf(info);
        // The zero-based position in m_achievements, the same index that completeCheck() takes.
        award["num"] = m_achievements.size();
        indexAward(award, m_achievements.size());
        m_achievements.push_back(std::move(award));
    }
    storeCompleteAchievements();
}

// A word counter is watched only if its category is also in the standard list, as completeCheck()
// reads a counter under that condition alone. Awards filed in neither index, such as "levels",
// "score" and "rings", are left to compare().
void AchievementList::indexAward(const json& award, std::size_t index)
{
    const std::string category = Record::asText(award.value("cat", json()));
    if (isKeyword(category)) {
        m_keywordAwards.push_back(index);
        m_keywordDigests.insert(Record::asText(award.value("value", json())));
    } else if (const auto counter = wordCounter(category); counter && isStandard(category)) {
        const std::string gameType = Record::asText(award.value("gameType", json()));
        m_wordWatches.push_back({ index, gameType, gameType == CookieManager::ALL_GROUP, *counter, thresholdOf(award.value("value", json())) });
    }
}

std::string AchievementList::keywordDigest(const std::string& word) const
{
    return core::KeywordDigest::of(word, m_salt);
}

bool AchievementList::isHashedAchievement(const std::string& word)
{
    const std::string digest = keywordDigest(word);
    // The set answers for a word that is no keyword without looking at the profile.
    if (!m_keywordDigests.count(digest))
        return false;
    if (!knowsDigest(foundKeywords(), digest)) {
        // Works on a copy, since foundKeywords() refers to the profile's own list, and saves it
        // whole. A keyword found earlier skips this block, so it is neither stored twice nor
        // raises the flag again.
        json keywords = foundKeywords();
        keywords.push_back({ { "hash", digest }, { "word", Helper::toLower(word) } });
        services().cookie->saveUserData("keywords", std::move(keywords));
        m_keywordFound = true;
    }
    return true;
}

std::string AchievementList::decodeHashedAchievement(const std::string& digest) const
{
    for (const json& entry : foundKeywords()) {
        if (!entry.is_object() || entry.value("hash", json()) != digest)
            continue;
        const json word = entry.value("word", json());
        if (word.is_string())
            return word.get<std::string>();
    }
    return "";
}

// The configured lists are consulted before the fixed names, so a category named in one of them
// follows that list's rule. An index out of range or an unknown category counts as not complete.
bool AchievementList::completeCheck(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_achievements.size())
        return false;
    const json& award = m_achievements[static_cast<std::size_t>(index)];
    const std::string category = Record::asText(award.value("cat", json()));
    const std::string gameType = Record::asText(award.value("gameType", json()));
    const json value = award.value("value", json());

    if (isStandard(category)) {
        // The category doubles as the field name: a standard award for "story" reads the field
        // called after its category in the story records.
        const json* count = fieldOf(gameRecords(gameType), category);
        return count && meets(CookieManager::counterValue(*count), value);
    }
    if (isKeyword(category))
        return knowsDigest(foundKeywords(), value);
    if (category == "levels")
        return meets(services().levels->countPassedLevels(), value);
    if (category == "score") {
        const json* scores = fieldOf(gameRecords(gameType), "scores");
        if (!scores || !scores->is_array())
            return false;
        // Starts at 1 because scores are stored under the challenge number, which begins at 1. One
        // score that reaches the value is enough.
        for (std::size_t n = 1; n < scores->size(); ++n)
            if (meets(LevelList::bestScore((*scores)[n]), value))
                return true;
        return false;
    }
    if (category == "rings")
        return ringsComplete(value);
    return false;
}

// The range is "all" or two numbers joined by a dash. "11-20" splits into 11 and 20 and checks
// those ten challenges; "11" alone has one part and fails, and "20-11" fails as reversed. With no
// levels, "all" gives 1 to 0 and fails too.
bool AchievementList::ringsComplete(const json& range) const
{
    const long long count = services().levels->getLevelCount();
    long long first = 1;
    long long last = count;
    if (range != "all") {
        const std::vector<std::string> ends = Helper::split(Record::asText(range), '-');
        const auto low = ends.size() == 2 ? CookieManager::counterValue(Helper::trim(ends[0])) : std::nullopt;
        const auto high = ends.size() == 2 ? CookieManager::counterValue(Helper::trim(ends[1])) : std::nullopt;
        if (!low || !high)
            return false;
        first = *low;
        last = *high;
    }
    // Challenges outside the list have no rating at all, so such a range can never be complete.
    if (last < first || first < 1 || last > count)
        return false;

    // Challenge ratings live in the story records whatever mode the award is listed under.
    const json* scores = fieldOf(gameRecords("story"), "scores");
    if (!scores || !scores->is_array())
        return false;
    for (long long n = first; n <= last; ++n) {
        const auto index = static_cast<std::size_t>(n);
        // The stored array may be shorter than the level list; a challenge beyond its end has no
        // best score, which fails the whole range.
        const auto best = index < scores->size() ? LevelList::bestScore((*scores)[index]) : std::nullopt;
        if (!best || services().levels->getStarLevel(static_cast<int>(n), *best) < TOP_RATING)
            return false;
    }
    return true;
}

json AchievementList::getAchievements(const std::string& type) const
{
    json list = json::array();
    // The match is exact: awards listed under "all" are returned only when "all" is asked for.
    for (const json& award : m_achievements)
        if (award.value("gameType", json()) == type)
            list.push_back(award);
    return list;
}

json AchievementList::getAchievementInfo(const std::string& category, const json& labelID) const
{
    const std::string label = Record::asText(labelID);
    // Compared as text, because as JSON values the number 3 and the string "3" would differ.
    for (const json& award : m_achievements)
        if (Record::asText(award.value("cat", json())) == category && Record::asText(award.value("labelID", json())) == label)
            return award;
    return json::object();
}

// Takes the present state as the baseline without announcing anything. It also sizes m_complete to
// the awards, which settle() relies on when it indexes.
void AchievementList::storeCompleteAchievements()
{
    m_complete.assign(m_achievements.size(), false);
    for (std::size_t i = 0; i < m_achievements.size(); ++i)
        m_complete[i] = completeCheck(static_cast<int>(i));
}

void AchievementList::compare()
{
    std::vector<std::size_t> all(m_achievements.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    compareAmong(all);
}

void AchievementList::compareAfterWord(const std::string& gameType)
{
    // The selection is kept from word to word and made again only when the mode changes or init()
    // has run.
    if (!m_afterWordKnown || m_afterWordType != gameType) {
        m_afterWord.clear();
        for (const WordWatch& watch : m_wordWatches)
            if (watch.gameType == gameType || watch.overAll)
                m_afterWord.push_back(&watch);
        m_afterWordType = gameType;
        m_afterWordKnown = true;
    }
    if (m_keywordFound) {
        // Lowered before the comparison, so a listener that calls back in during the announcements
        // does not take the keyword route again for the same find.
        m_keywordFound = false;
        // Each list is ascending but their concatenation need not be: keyword awards 4 and 9
        // followed by watches 2 and 7 become 2, 4, 7, 9 after the sort.
        std::vector<std::size_t> watching = m_keywordAwards;
        for (const WordWatch* watch : m_afterWord)
            watching.push_back(watch->award);
        // In definition order, as a full comparison would announce them.
        std::sort(watching.begin(), watching.end());
        watching.erase(std::unique(watching.begin(), watching.end()), watching.end());
        // Here the word awards go through completeCheck(), which reads the records by field name,
        // while the route below reads the counters. Both have to give the same verdict for an
        // award.
        compareAmong(watching);
        return;
    }
    if (m_afterWord.empty())
        return;
    // Each counter read once, then every award that watches it compared with its threshold.
    auto& cookie = *services().cookie;
    GroupCounters& modeCounters = cookie.counters(gameType);
    GroupCounters& allCounters = cookie.counters(CookieManager::ALL_GROUP);
    // An empty optional marks a counter without a usable value, and meets() then treats its awards
    // as not complete.
    std::optional<long long> mode[GroupCounters::COUNTERS];
    std::optional<long long> all[GroupCounters::COUNTERS];
    for (int counter = 0; counter < GroupCounters::COUNTERS; ++counter) {
        mode[counter] = modeCounters.value(static_cast<GroupCounters::Counter>(counter));
        all[counter] = allCounters.value(static_cast<GroupCounters::Counter>(counter));
    }
    // Collected first and announced after the loop: a listener may cause a comparison for another
    // mode, which refills m_afterWord and would break a loop still running over it.
    std::vector<std::size_t> announced;
    for (const WordWatch* watch : m_afterWord) {
        const auto& count = watch->overAll ? all[watch->counter] : mode[watch->counter];
        // With a threshold of 100, a count going from 99 to 100 is newly complete and gets
        // announced; at 101 the award is already marked and stays quiet.
        if (settle(watch->award, meets(count, watch->threshold)))
            announced.push_back(watch->award);
    }
    announce(announced);
}

void AchievementList::compareAmong(const std::vector<std::size_t>& indices)
{
    std::vector<std::size_t> announced;
    for (const std::size_t index : indices)
        if (settle(index, completeCheck(static_cast<int>(index))))
            announced.push_back(index);
    announce(announced);
}

void AchievementList::announce(const std::vector<std::size_t>& indices) const
{
    for (const std::size_t index : indices)
        notify(m_achievements[index]);
}

bool AchievementList::settle(std::size_t index, bool complete)
{
    const bool newly = complete && !m_complete[index];
    // Stored even when false, so an award that stops being complete is announced again the next
    // time it is reached.
    m_complete[index] = complete;
    return newly;
}

void AchievementList::notify(const json& award) const
{
    // A copy, so the definition stays unchanged. The four fields set below replace any of the same
    // name from "itemInfo".
    json info = award.contains("itemInfo") && award["itemInfo"].is_object() ? award["itemInfo"] : json::object();
    info["label"] = Helper::word("notification-achievement-title", true);
    info["labelSub"] = Helper::word(labelTextId(award), true);
    info["tileColour"] = Helper::colour("greyPale");
    info["tileLetter"] = -1;
    Helper::stageEvent(events::NOTIFICATION, { { "method", events::method::ADD }, { "info", std::move(info) } });
}

// Category "score", game type "story" and label "top" give "achievement-score-story-top"; with
// game type "all" it is "achievement-score-top".
std::string AchievementList::labelTextId(const json& award)
{
    const std::string gameType = Record::asText(award.value("gameType", json()));
    std::string id = "achievement-" + Record::asText(award.value("cat", json())) + "-";
    if (gameType != "all")
        id += gameType + "-";
    return id + Record::asText(award.value("labelID", json()));
}

bool AchievementList::isStandard(const std::string& category) const
{
    return std::find(m_standard.begin(), m_standard.end(), category) != m_standard.end();
}

bool AchievementList::isKeyword(const std::string& category) const
{
    return std::find(m_keywords.begin(), m_keywords.end(), category) != m_keywords.end();
}

} // namespace glimmet
