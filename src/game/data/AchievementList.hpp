// The awards: their definitions, which of them the current player has completed, and their announcement.
#pragma once

#include "game/data/GroupCounters.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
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
    // A standard award that watches a counter a word moves, with what it needs read once.
    struct WordWatch {
        std::size_t award;
        std::string gameType;
        bool overAll;
        GroupCounters::Counter counter;
        std::optional<double> threshold;
    };
    // Files the award under what it watches: keyword awards apart, word counters by mode.
    void indexAward(const nlohmann::json& award, std::size_t index);
    // Announces those of the awards (ascending) that are complete now and were not.
    void compareAmong(const std::vector<std::size_t>& indices);
    // Keeps whether the award is complete now; true when it was not before. Kept before anyone
    // hears of it: a listener that compares again must not announce the same award twice.
    bool settle(std::size_t index, bool complete);
    void announce(const std::vector<std::size_t>& indices) const;
    bool isStandard(const std::string& category) const;
    bool isKeyword(const std::string& category) const;
    bool ringsComplete(const nlohmann::json& range) const;
    void notify(const nlohmann::json& award) const;

    std::vector<nlohmann::json> m_achievements;
    std::vector<std::string> m_standard;
    std::vector<std::string> m_keywords;
    std::string m_salt;
    // By award.
    std::vector<bool> m_complete;
    std::vector<WordWatch> m_wordWatches;
    // Those a word of m_afterWordType can complete, ascending: the watches of its mode and of "all".
    std::string m_afterWordType;
    bool m_afterWordKnown = false;
    std::vector<const WordWatch*> m_afterWord;
    std::vector<std::size_t> m_keywordAwards;
    std::unordered_set<std::string> m_keywordDigests;
    // A keyword found since the last comparison after a word: only then can a keyword award have changed.
    bool m_keywordFound = false;
};

} // namespace glimmet
