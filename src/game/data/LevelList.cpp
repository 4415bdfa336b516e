// Reading the story challenges from the levels section, and the rules that open and rate them.
#include "game/data/LevelList.hpp"

#include "engine/log/Log.hpp"

#include "core/LevelConfig.hpp"
#include "core/StarRating.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

#include <cmath>
#include <limits>

namespace glimmet {

using nlohmann::json;

namespace {

// An hour: longer than any time trial is meant to last, and far inside what the clock can count.
constexpr int MAX_TIMETRIAL_SECONDS = 3600;

double numberSetting(const std::string& key, double fallback)
{
    const json value = Assets::getConfig(key);
    return value.is_number() ? value.get<double>() : fallback;
}

std::vector<double> numberList(const std::string& text)
{
    std::vector<double> numbers;
    for (const std::string& part : Helper::split(text, ',')) {
        const json value = LevelList::readValue(part);
        if (value.is_number())
            numbers.push_back(value.get<double>());
    }
    return numbers;
}

json levelAttributes(const pugi::xml_node& element)
{
    json record = json::object();
    for (const auto& attribute : element.attributes())
        record[attribute.name()] = LevelList::readValue(attribute.value());
    return record;
}

} // namespace

json LevelList::readValue(const std::string& text)
{
    // The letterset goal's value "" is a mode of its own, not the number 0 that blank settings read as.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return text;
    return Assets::readConfigValue(text);
}

std::optional<long long> LevelList::bestScore(const json& entry)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto found = entry.find("score");
    if (found == entry.end())
        return std::nullopt;
    return CookieManager::counterValue(*found);
}

void LevelList::processLevels()
{
    m_levels.clear();
    m_defaults = core::LevelConfig::defaults([](const std::string& key) { return Assets::getConfig(key); });

    json timetrial = json::object();
    const json time = Assets::getConfig("default-setting-timetrial-time");
    // Left out, the record takes the plain game's default time.
    if (time.is_number() && time.get<double>() >= 1 && time.get<double>() <= MAX_TIMETRIAL_SECONDS)
        timetrial["time"] = time;
    else if (!time.is_null())
        // The text as written: 1e300 as a number text would run to 301 digits.
        engine::Log::warning("default-setting-timetrial-time is " + Assets::getConfigText("default-setting-timetrial-time") + ", not a number of seconds from 1 to "
                             + std::to_string(MAX_TIMETRIAL_SECONDS) + "; the time trial lasts the default time instead. Fix it "
                             "in config.xml");
    m_timetrial = core::LevelConfig::complete(std::move(timetrial), m_defaults);

    const json setScore = Assets::getConfig("default-setting-score");
    const json defaultScore = setScore.is_number() ? setScore : json(0);
    const std::vector<double> factors = numberList(Assets::getConfigText("story-star-percentages"));
    const double round = numberSetting("story-star-round", 1);
    // No configured cap leaves the thresholds as the factors give them.
    const double maxIncrement = numberSetting("story-star-max-increment", 1e15);

    for (const auto& item : services().sections.levels.children("item"))
        m_levels.push_back(readLevel(item, defaultScore, factors, round > 0 ? round : 1, maxIncrement));
}

json LevelList::readLevel(const pugi::xml_node& item, const json& defaultScore, const std::vector<double>& factors,
    double round, double maxIncrement) const
{
    json record = json::object();
    record["name"] = Assets::elementText(item.child("title"));

    json goals = json::array();
    for (const auto& section : item.children("goals"))
        for (const auto& goal : section.children("item"))
            goals.push_back(levelAttributes(goal));

    for (const auto& section : item.children("settings")) {
        for (const auto& setting : section.children("item")) {
            const std::string id = setting.attribute("id").as_string();
            // The record's own fields: a setting of that name would replace the title or the goal list.
            if (id.empty() || id == "name" || id == "goals") {
                engine::Log::warning("LevelList: setting \"" + id + "\" of challenge \"" + record["name"].get<std::string>() + "\" ignored");
                continue;
            }
            const std::string value = setting.attribute("value").as_string();
            if (id == "stars") {
                json stars = json::array();
                for (const std::string& part : Helper::split(value, ','))
                    stars.push_back(readValue(Helper::trim(part)));
                record[id] = std::move(stars);
            } else {
                record[id] = readValue(value);
            }
        }
    }

    std::optional<double> points;
    for (const json& goal : goals)
        if (goal.value("type", json()) == "points") {
            const json value = goal.value("value", json());
            points = (value.is_number() ? value : defaultScore).get<double>();
        }
    if (!points) {
        points = defaultScore.get<double>();
        goals.insert(goals.begin(), json { { "type", "points" }, { "value", defaultScore } });
    }
    record["goals"] = std::move(goals);

    // Without factors the defaults' thresholds apply, through completion below.
    if (!record.contains("stars") && !factors.empty())
        record["stars"] = core::StarRating::thresholds(*points, factors, round, maxIncrement);

    return core::LevelConfig::complete(std::move(record), m_defaults);
}

const json* LevelList::level(int n) const
{
    if (n < 1 || static_cast<std::size_t>(n) > m_levels.size())
        return nullptr;
    return &m_levels[static_cast<std::size_t>(n - 1)];
}

json LevelList::getLevelInfo(int n) const
{
    const json* found = level(n);
    return found ? *found : json::object();
}

std::string LevelList::getLevelName(int n, bool quotes, bool upper) const
{
    const json* found = level(n);
    std::string name;
    if (found && found->contains("name") && (*found)["name"].is_string())
        name = (*found)["name"].get<std::string>();
    if (name.empty())
        name = "No Name";
    if (quotes)
        name = "'" + name + "'";
    return upper ? Helper::toUpper(name) : name;
}

json LevelList::getSpecialLevelInfo(const std::string& id) const
{
    if (id == "timetrial")
        return m_timetrial;
    if (id == "defaults")
        return m_defaults;
    return json::object();
}

int LevelList::getLevelCount() const
{
    return static_cast<int>(m_levels.size());
}

bool LevelList::availabilityCheck(const json& scores, int n) const
{
    if (n == 1)
        return true;
    // One past the last challenge is asked for by countPassedLevels, to tell whether the last one is passed.
    if (n < 1 || n > getLevelCount() + 1)
        return false;
    if (!scores.is_array())
        return true;
    const auto previous = static_cast<std::size_t>(n - 1);
    if (previous >= scores.size())
        return false;
    const auto best = bestScore(scores[previous]);
    return best && core::StarRating::passes(*level(n - 1), *best);
}

int LevelList::countPassedLevels(int profileIndex) const
{
    long long index = profileIndex;
    if (profileIndex < 0) {
        const auto current = CookieManager::counterValue(services().cookie->getData("userID"));
        if (!current)
            return 0;
        index = *current;
    }
    if (index < 0 || index > std::numeric_limits<int>::max())
        return 0;
    // Read in place: the profiles and their records are large, and awards ask at every game's end.
    const json* profile = services().cookie->findProfile(static_cast<int>(index));
    if (!profile)
        return 0;
    const auto records = profile->find("records");
    if (records == profile->end() || !records->is_object())
        return 0;
    const auto story = records->find("story");
    if (story == records->end() || !story->is_object())
        return 0;
    static const json none;
    const auto found = story->find("scores");
    const json& scores = found != story->end() ? *found : none;

    int passed = 0;
    for (int n = 1; n <= getLevelCount(); ++n)
        if (availabilityCheck(scores, n + 1))
            ++passed;
    return passed;
}

int LevelList::getStarLevel(int n, long long score) const
{
    std::vector<long long> thresholds;
    if (const json* found = level(n)) {
        const json stars = found->value("stars", json::array());
        if (stars.is_array()) {
            for (const json& threshold : stars) {
                // A threshold that is no number is never reached; a fraction is reached by the next whole score.
                if (threshold.is_number() && std::isfinite(threshold.get<double>()) && std::fabs(threshold.get<double>()) < 9e18)
                    thresholds.push_back(static_cast<long long>(std::ceil(threshold.get<double>())));
                else
                    thresholds.push_back(std::numeric_limits<long long>::max());
            }
        }
    }
    return core::StarRating::starGlyph(thresholds, score);
}

void LevelList::setGoalStats(json stats)
{
    m_checker.setGoalStats(std::move(stats));
}

bool LevelList::goalCheck(const json& goal) const
{
    return m_checker.goalCheck(goal);
}

} // namespace glimmet
