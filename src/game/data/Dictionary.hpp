// The text table: every display text of the game by its text id.
#pragma once

#include <pugixml.hpp>
#include <map>
#include <string>

namespace glimmet {

class Dictionary {
public:
    static constexpr const char* MISSING = "N/A";

    // Stores the text of each `item` child of section under its `id`; a later id replaces an earlier one.
    void addWords(const pugi::xml_node& section);
    void addWord(const std::string& id, const std::string& text);

    // The stored text, or "N/A" when the id is missing (callers test for that value).
    std::string wordFetch(const std::string& id, bool upper = false) const;
    bool hasWord(const std::string& id) const;
    std::size_t size() const { return m_words.size(); }

private:
    std::map<std::string, std::string> m_words;
};

} // namespace glimmet
