// The awards: their definitions, which of them the current player has completed, and their announcement.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glimmet {

class AchievementList {
public:
    // Reads the achievements section and its settings from Assets, then takes what is complete now as announced.
    void init();

    // Whether the word is a hidden keyword; a keyword is added to the current profile's found keywords.
    bool isHashedAchievement(const std::string& word);
    // The found word with that digest, or "" when the current player has not found it.
    std::string decodeHashedAchievement(const std::string& digest) const;
    // The salted digest under which keyword awards name their word.
    std::string keywordDigest(const std::string& word) const;

    bool completeCheck(int index) const;
    // The awards of that gameType, each with its "num".
    nlohmann::json getAchievements(const std::string& type) const;
    // The first award of that category and label id, or an empty record.
    nlohmann::json getAchievementInfo(const std::string& category, const nlohmann::json& labelID) const;
    const std::vector<nlohmann::json>& achievements() const { return m_achievements; }

    void storeCompleteAchievements();
    // Announces every award completed since the last comparison.
    void compare();
    // The same for what a word played in that mode can complete: the awards that watch the word
    // counters of the mode and of "all", and the keyword awards once a keyword was found since the
    // last such comparison. Every other award can only change at a game's start or end, or with a
    // tournament result, where compare() runs.
    void compareAfterWord(const std::string& gameType);

    // "achievement-" + cat (+ "-" + gameType unless "all") + "-" + labelID.
    static std::string labelTextId(const nlohmann::json& award);

private:
    // Files the award under the counter it watches: keyword awards apart, standard ones by mode and category.
    void indexAward(const nlohmann::json& award, std::size_t index);
    // Announces those of the awards (ascending) that are complete now and were not.
    void compareAmong(const std::vector<std::size_t>& indices);
    bool isStandard(const std::string& category) const;
    bool isKeyword(const std::string& category) const;
    bool ringsComplete(const nlohmann::json& range) const;
    void notify(const nlohmann::json& award) const;

    std::vector<nlohmann::json> m_achievements;
    std::vector<std::string> m_standard;
    std::vector<std::string> m_keywords;
    std::string m_salt;
    std::set<std::size_t> m_complete;
    // Standard awards by "gameType/category", the counter they watch.
    std::unordered_map<std::string, std::vector<std::size_t>> m_watching;
    std::vector<std::size_t> m_keywordAwards;
    std::unordered_set<std::string> m_keywordDigests;
    // A keyword found since the last comparison after a word: only then can a keyword award have changed.
    bool m_keywordFound = false;
};

} // namespace glimmet
