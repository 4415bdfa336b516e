// Text table storage and lookup.
#include "game/data/Dictionary.hpp"

#include "engine/log/Log.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"

namespace glimmet {

// Fills a map from text id to display text and answers lookups from it. Sections load item by item
// through addWord, and wordFetch notes misses in a mutable set, so even this const lookup changes
// state.
void Dictionary::addWords(const pugi::xml_node& section)
{
    for (const auto& item : section.children("item"))
        addWord(item.attribute("id").as_string(), Assets::elementText(item));
}

void Dictionary::addWord(const std::string& id, const std::string& text)
{
    m_words[id] = text;
}

std::string Dictionary::wordFetch(const std::string& id, bool upper) const
{
    const auto found = m_words.find(id);
    if (found == m_words.end()) {
        // The insert succeeds only for a new id, so asking twice for one missing id warns once.
        if (m_missed.insert(id).second)
            engine::Log::warning(std::string(MISSED_MARK) + " \"" + id + "\"; it shows as \"" + MISSING
                                 + "\". Add <item id=\"" + id + "\"> to the dictionary section of config.xml");
        return MISSING;
    }
    return upper ? Helper::toUpper(found->second) : found->second;
}

bool Dictionary::hasWord(const std::string& id) const
{
    return m_words.contains(id);
}

} // namespace glimmet
