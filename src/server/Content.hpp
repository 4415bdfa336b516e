// What the tournament service takes from the game's content: the rules' defaults, the letter bag, the
// grid's size, the custom words, the keyword awards and the Hunspell dictionaries.
#pragma once

#include "core/LetterBag.hpp"
#include "core/WordCheck.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace glimmet::server {

class Content {
public:
    // Throws std::runtime_error naming the file and what is wrong.
    static std::shared_ptr<Content> load(const std::string& configXml, const std::string& dictionariesDir);

    // LevelConfig::defaults from the "default-setting-*" settings, as the game builds them.
    const nlohmann::json& defaults() const { return m_defaults; }
    const core::LetterBag& bag() const { return m_bag; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // "dictionary-custom-words": accepted by the game beyond the dictionary, so by the replay too.
    const std::vector<std::string>& extraWords() const { return m_extraWords; }

    // Null for a language that is not valid or has no dictionary. Each language loads once, on
    // its first request; several threads may ask at once.
    std::shared_ptr<const core::SpellChecker> spelling(const std::string& language) const;
    // The keyword awards' test; it never records anything.
    std::shared_ptr<core::KeywordTest> keywords() const { return m_keywords; }

private:
    struct Dictionary {
        std::once_flag loaded;
        std::shared_ptr<const core::SpellChecker> checker;
    };

    nlohmann::json m_defaults;
    core::LetterBag m_bag;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::string> m_extraWords;
    std::shared_ptr<core::KeywordTest> m_keywords;
    std::string m_dictionariesDir;

    mutable std::mutex m_dictionariesLock;
    // Only languages whose files are there get an entry, so requests for made-up ids cannot grow it.
    mutable std::map<std::string, std::shared_ptr<Dictionary>> m_dictionaries;
};

} // namespace glimmet::server
