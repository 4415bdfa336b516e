// Reading config.xml as the game reads it, for the settings a replay depends on; dictionaries on demand.
#include "server/Content.hpp"

#include "core/ConfigSettings.hpp"
#include "core/KeywordDigest.hpp"
#include "core/LevelConfig.hpp"
#include "core/SettingValue.hpp"
#include "core/Text.hpp"
#include "spelling/HunspellChecker.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

namespace glimmet::server {

namespace {

// The game's grid when config.xml gives no size.
constexpr int DEFAULT_COLUMNS = 15;
constexpr int DEFAULT_ROWS = 10;
constexpr long long MAX_GRID_SIZE = 1000;

// Holds digests instead of the words themselves, so a word is tested by digesting it with the same
// salt and looking the result up.
class AwardKeywords : public core::KeywordTest {
public:
    AwardKeywords(std::set<std::string> digests, std::string salt) : m_digests(std::move(digests)), m_salt(std::move(salt)) {}
    bool isKeyword(const std::string& lowerWord) override { return m_digests.count(core::KeywordDigest::of(lowerWord, m_salt)) > 0; }

private:
    const std::set<std::string> m_digests;
    const std::string m_salt;
};

bool readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

} // namespace

// Throws on a file that does not parse, a wrong root or an unusable grid size, so a caller gets a
// completely filled Content or none.
std::shared_ptr<Content> Content::load(const std::string& configXml, const std::string& dictionariesDir)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(configXml.c_str());
    if (!parsed)
        throw std::runtime_error(configXml + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset));
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "xml")
        throw std::runtime_error(configXml + ": the root element is <" + root.name() + ">; the game's configuration has <xml>");

    const std::map<std::string, std::string> settings = core::ConfigSettings::read(root);
    // The text exactly as configured, empty when the key is absent; setting() below gives the
    // interpreted value instead, null when absent.
    const auto raw = [&](const std::string& key) {
        const auto found = settings.find(key);
        return found == settings.end() ? std::string() : found->second;
    };
    const auto setting = [&](const std::string& key) -> nlohmann::json {
        const auto found = settings.find(key);
        return found == settings.end() ? nlohmann::json() : core::SettingValue::read(found->second);
    };
    // The game keeps its own size for a setting it cannot use; the service refuses to guess.
    const auto gridSize = [&](const std::string& key, int fallback) {
        const nlohmann::json value = setting(key);
        if (value.is_null())
            return fallback;
        // The type is tested first, because get() throws its own error on a text. The range is
        // tested as long long before the narrowing to int: 1000 passes, 1001 is refused.
        if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > MAX_GRID_SIZE)
            throw std::runtime_error(configXml + ": the setting \"" + key + "\" is \"" + raw(key) + "\"; it must be a whole number from 1 to "
                + std::to_string(MAX_GRID_SIZE));
        return value.get<int>();
    };

    auto content = std::make_shared<Content>();
    content->m_defaults = core::LevelConfig::defaults(setting);
    content->m_bag = core::LetterBag::fromList(raw("letter-distribution"));
    content->m_columns = gridSize("grid-columns", DEFAULT_COLUMNS);
    content->m_rows = gridSize("grid-rows", DEFAULT_ROWS);
    // A value that is absent or does not read as text leaves the extra words empty.
    if (const nlohmann::json custom = setting("dictionary-custom-words"); custom.is_string())
        content->m_extraWords = core::Text::list(custom.get<std::string>());

    // Digests are compared as raw texts: one made of digits alone must not read as a number.
    const std::vector<std::string> categories = core::Text::list(raw("achievement-list-keywords"));
    // Only items whose category is in the list count, and repeated digests merge. With an empty
    // list the set stays empty and no word is a keyword.
    std::set<std::string> digests;
    for (const auto& section : root.children("achievements"))
        for (const auto& item : section.children("item"))
            if (std::find(categories.begin(), categories.end(), item.attribute("cat").as_string()) != categories.end())
                digests.insert(item.attribute("value").as_string());
    // The salt is read raw too, blanks and leading zeros included.
    content->m_keywords = std::make_shared<AwardKeywords>(std::move(digests), raw("achievement-keyword-salt"));
    // Only the path is kept here; spelling() opens the files when a language is first asked for.
    content->m_dictionariesDir = dictionariesDir;
    return content;
}

// Null means an invalid language, unreadable files or a failed load. The table's lock covers just
// finding or adding an entry, while each entry's own once flag guards its loading.
std::shared_ptr<const core::SpellChecker> Content::spelling(const std::string& language) const
{
    using spelling::HunspellChecker;
    // Checked before the language becomes part of a file path and a key of the table.
    if (!HunspellChecker::isValidLanguage(language))
        return nullptr;
    std::shared_ptr<Dictionary> dictionary;
    {
        const std::lock_guard guard(m_dictionariesLock);
        if (const auto found = m_dictionaries.find(language); found != m_dictionaries.end())
            dictionary = found->second;
    }
    const auto files = HunspellChecker::files(language);
    const std::string affix = m_dictionariesDir + "/" + files.affix;
    const std::string words = m_dictionariesDir + "/" + files.words;
    if (!dictionary) {
        // Tested before an entry is made, so missing files leave nothing behind and a later call
        // looks for them again.
        if (!readable(affix) || !readable(words))
            return nullptr;
        const std::lock_guard guard(m_dictionariesLock);
        // The lock was released since the lookup, so another thread may have added the entry
        // meanwhile. Keeping that one makes both threads share a single once flag, and the
        // dictionary is loaded once.
        auto& slot = m_dictionaries[language];
        if (!slot)
            slot = std::make_shared<Dictionary>();
        dictionary = slot;
    }
    // Outside the table's lock: loading a large dictionary takes a while, and other languages need not wait.
    std::call_once(dictionary->loaded, [&] {
        std::string error;
        // A load that returns null still completes the call, so the failure is remembered: later
        // calls get null without another try or message. An exception would leave the flag unset,
        // and the next caller would try again.
        dictionary->checker = HunspellChecker::load(affix, words, error);
        if (!dictionary->checker)
            std::fprintf(stderr, "glimmet-server: %s\n", error.c_str());
    });
    // Needs no lock: call_once returns only after the load has finished, and the checker is not
    // assigned again after that.
    return dictionary->checker;
}

} // namespace glimmet::server
