// The text table: every display text of the game by its text id.
#pragma once

#include <pugixml.hpp>
#include <map>
#include <set>
#include <string>

namespace glimmet {

class Dictionary {
public:
    static constexpr const char* MISSING = "N/A";
    // Starts the warning logged for an id the table lacks, so that a run's log can be searched for it.
    static constexpr const char* MISSED_MARK = "text table: no text for id";

    // Stores the text of each `item` child of section under its `id`; a later id replaces an earlier one.
    void addWords(const pugi::xml_node& section);
    void addWord(const std::string& id, const std::string& text);

    // The stored text, or "N/A" when the id is missing; the first miss of each id is logged, so a
    // missing text shows on screen and in the log alike.
    std::string wordFetch(const std::string& id, bool upper = false) const;
    // Asks without looking up: for callers that show something other than a text id unchanged.
    bool hasWord(const std::string& id) const;
    std::size_t size() const { return m_words.size(); }

private:
    std::map<std::string, std::string> m_words;
    // Ids already reported: a screen rebuilt every frame must not flood the log.
    mutable std::set<std::string> m_missed;
};

} // namespace glimmet
