// The counters of one records group that every played word moves, found once in the profile's
// value tree and then read and written in place: a word looks up no field by name and builds no
// key. The nodes stay where they are while the tree keeps its shape; CookieManager, which owns
// the tree, drops these whenever a change may have moved them.
#pragma once

#include <nlohmann/json.hpp>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmet {

class GroupCounters {
public:
    // The counters awards watch, as the group names them.
    enum Counter { WORDS, LETTERS, FLUSHES, COUNTERS };
    static const char* name(Counter counter);
    // The word records a scored word may beat, as the group names them.
    enum WordRecord { LONGEST_WORD, BEST_WORD, WORD_RECORDS };
    static const char* name(WordRecord record);

    // Null: a group the profile does not have, where nothing is counted.
    explicit GroupCounters(nlohmann::json* group = nullptr) : m_group(group) { }

    nlohmann::json* group() const { return m_group; }
    // As CookieManager::counterValue reads it; nothing without the group or the field.
    std::optional<long long> value(Counter counter);
    void add(Counter counter, long long increment);
    // "words-ln-<length>", the words of that many letters.
    void addLength(long long length);
    // One more of that character in "letter-counts", when the group keeps letter counts.
    void addLetter(std::string_view character);
    // The stored word record, by reference; null without the group or the record. A record is
    // written by CookieManager::saveUserGameData, which keeps its node.
    const nlohmann::json* record(WordRecord record);

    // The counter with the increment added (saturated), kept as its decimal text; a missing or
    // unreadable counter counts from nothing. Written in place, so a text that fits keeps its memory.
    static void increase(nlohmann::json& counter, long long increment);
    // Whether these keep nodes found inside that field of the group: a change that replaces its
    // value must drop them.
    static bool holdsInside(std::string_view field) { return field == LETTER_COUNTS; }

private:
    static constexpr std::string_view LETTER_COUNTS = "letter-counts";

    // The field when the group has it, found once.
    nlohmann::json* existing(nlohmann::json*& known, const char* key);
    // The field, made when missing, found once.
    nlohmann::json& field(nlohmann::json*& found, std::string_view key);

    nlohmann::json* m_group;
    std::array<nlohmann::json*, COUNTERS> m_counters {};
    std::array<nlohmann::json*, WORD_RECORDS> m_records {};
    // By length; longer words than this are rare enough to be looked up by name.
    std::array<nlohmann::json*, 32> m_lengths {};
    bool m_lettersFound = false;
    nlohmann::json* m_letters = nullptr;
    // By byte for the one-byte characters; the others are looked up by name.
    std::array<nlohmann::json*, 128> m_ascii {};
};

} // namespace glimmet
