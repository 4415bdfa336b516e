// The story challenges: their rule records, star thresholds, availability and goal checks.
#pragma once

#include "game/data/LevelGoalChecker.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace glimmet {

class LevelList {
public:
    // Reads the levels section and the star and default settings from Assets; replaces any earlier reading.
    void processLevels();

    // The completed record of challenge n (from 1); an empty record for a number that names none.
    nlohmann::json getLevelInfo(int n) const;
    std::string getLevelName(int n, bool quotes = false, bool upper = true) const;
    // "timetrial" or "defaults"; an empty record for any other id.
    nlohmann::json getSpecialLevelInfo(const std::string& id) const;
    int getLevelCount() const;

    // scores: a story "scores" list, indexed by challenge number.
    bool availabilityCheck(const nlohmann::json& scores, int n) const;
    // profileIndex -1 is the current profile.
    int countPassedLevels(int profileIndex = -1) const;
    // 42 ("star0") plus the thresholds of challenge n that score reaches.
    int getStarLevel(int n, long long score) const;

    void setGoalStats(nlohmann::json stats);
    bool goalCheck(const nlohmann::json& goal) const;

    // A value of the content: a number when its whole text reads as one, else the text itself.
    static nlohmann::json readValue(const std::string& text);
    // The best score of a scores entry ({score, attempts}), when the entry holds one.
    static std::optional<long long> bestScore(const nlohmann::json& entry);

private:
    nlohmann::json readLevel(const pugi::xml_node& item, const nlohmann::json& defaultScore, const std::vector<double>& factors,
        double round, double maxIncrement) const;
    const nlohmann::json* level(int n) const;

    std::vector<nlohmann::json> m_levels;
    nlohmann::json m_defaults = nlohmann::json::object();
    nlohmann::json m_timetrial = nlohmann::json::object();
    LevelGoalChecker m_checker;
};

} // namespace glimmet
