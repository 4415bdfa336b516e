// Hunspell checkers: made and let go under one process-wide lock, checks under the checker's own.
#include "spelling/HunspellChecker.hpp"

#include <hunspell/hunspell.hxx>

#include <fstream>

namespace glimmet::spelling {

namespace {

bool readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// A Hunspell word list opens with the number of its words (after a byte-order mark, if any);
// anything else is a broken file, whose every word Hunspell would take for a misspelling.
bool startsWithCount(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::getline(file, line);
    std::size_t at = line.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at < line.size() && line[at] >= '0' && line[at] <= '9';
}

// Hunspell sets up and frees a table that every checker of the process shares, in its constructor
// and destructor and without a lock. Loads overlap (a language chosen while another still loads, two
// requests for languages not loaded yet), and a checker may go on one thread while the next is made
// on another: both hold this lock.
std::mutex& lifetimeLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

std::shared_ptr<HunspellChecker> HunspellChecker::load(const std::string& affixPath, const std::string& wordsPath,
    std::string& error)
{
    if (!readable(affixPath) || !readable(wordsPath)) {
        error = "cannot read the dictionary files " + affixPath + " and " + wordsPath;
        return nullptr;
    }
    if (!startsWithCount(wordsPath)) {
        error = wordsPath + " is not a Hunspell word list: its first line must be the number of words";
        return nullptr;
    }
    return std::make_shared<HunspellChecker>(affixPath, wordsPath);
}

bool HunspellChecker::isValidLanguage(const std::string& language)
{
    if (language.empty() || language.size() > 32)
        return false;
    for (const char c : language) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

HunspellChecker::Files HunspellChecker::files(const std::string& language)
{
    return {language + "/" + language + "_aff.aff", language + "/" + language + "_dic.dic",
        language + "/" + language + "_words.gwl"};
}

HunspellChecker::HunspellChecker(const std::string& affixPath, const std::string& wordsPath)
{
    const std::lock_guard guard(lifetimeLock());
    m_hunspell = std::make_unique<Hunspell>(affixPath.c_str(), wordsPath.c_str());
}

HunspellChecker::~HunspellChecker()
{
    const std::lock_guard guard(lifetimeLock());
    m_hunspell.reset();
}

bool HunspellChecker::check(const std::string& lowerWord) const
{
    const std::lock_guard guard(m_lock);
    return m_hunspell->spell(lowerWord);
}

std::vector<std::string> HunspellChecker::suggest(const std::string& lowerWord) const
{
    const std::lock_guard guard(m_lock);
    return m_hunspell->suggest(lowerWord);
}

} // namespace glimmet::spelling
