// The spelling dictionary of the player's language: one Hunspell checker, loaded in the background.
#include "game/data/SpellingManager.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

#include <hunspell/hunspell.hxx>
#include <fstream>
#include <mutex>
#include <optional>

namespace glimmet {

namespace {

bool readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// Hunspell sets up and frees a table that every checker of the process shares, in its constructor
// and destructor and without a lock. Loads overlap (a language chosen while another still loads),
// and a checker may go on the main thread while the next is made on a worker: both hold this lock.
std::mutex& checkerLifetimeLock()
{
    static std::mutex lock;
    return lock;
}

struct GuardedChecker {
    GuardedChecker(const std::string& aff, const std::string& dic)
    {
        const std::lock_guard guard(checkerLifetimeLock());
        hunspell.emplace(aff.c_str(), dic.c_str());
    }
    ~GuardedChecker()
    {
        const std::lock_guard guard(checkerLifetimeLock());
        hunspell.reset();
    }
    GuardedChecker(const GuardedChecker&) = delete;
    GuardedChecker& operator=(const GuardedChecker&) = delete;

    std::optional<Hunspell> hunspell;
};

std::shared_ptr<Hunspell> makeChecker(const std::string& aff, const std::string& dic)
{
    auto holder = std::make_shared<GuardedChecker>(aff, dic);
    return std::shared_ptr<Hunspell>(holder, &*holder->hunspell);
}

} // namespace

SpellingManager::SpellingManager() : m_state(std::make_shared<State>()) { }

SpellingManager::~SpellingManager() = default;

void SpellingManager::loadDictionary(const std::string& language, Completion completion, Failure failure)
{
    std::string chosen = language;
    if (chosen.empty()) {
        const auto stored = services().cookie->getUserData("language");
        // A stored id that could not name a dictionary folder counts as none.
        if (stored.is_string() && isValidLanguage(stored.get<std::string>()))
            chosen = stored.get<std::string>();
        if (chosen.empty() && !services().languages.empty())
            chosen = services().languages.front().id;
    }

    // Refused before anything changes, so a bad id neither reaches the disk nor unloads the
    // dictionary in use.
    if (!isValidLanguage(chosen)) {
        const std::string reason = "SpellingManager: \"" + chosen + "\" is not a language id; the dictionary stays as it is";
        Helper::log(reason);
        if (failure)
            failure(reason);
        return;
    }
    if (!language.empty())
        services().cookie->saveUserData("language", chosen);

    const std::uint64_t generation = ++m_state->generation;
    m_state->loaded = false;
    m_state->checker.reset();
    m_state->language = chosen;

    const std::string aff = Assets::getFilePath("local", "dictionaries/" + chosen + "/" + chosen + "_aff.aff");
    const std::string dic = Assets::getFilePath("local", "dictionaries/" + chosen + "/" + chosen + "_dic.dic");

    // Reading a full dictionary takes long enough to stall frames, so it runs on a worker; the
    // result travels through this box, which the worker fills and the main thread empties.
    struct Result {
        std::shared_ptr<Hunspell> checker;
        std::string error;
    };
    auto result = std::make_shared<Result>();
    std::weak_ptr<State> weakState = m_state;

    engine::TaskQueue::main().run(
        [result, aff, dic] {
            // Hunspell takes a missing file for an empty dictionary, which would reject every word
            // without a word of warning; test the files first.
            if (!readable(aff) || !readable(dic)) {
                result->error = "SpellingManager: cannot read the dictionary files " + aff + " and " + dic;
                return;
            }
            result->checker = makeChecker(aff, dic);
        },
        [result, weakState, generation, completion = std::move(completion), failure = std::move(failure)] {
            auto state = weakState.lock();
            if (!state || state->generation != generation)
                return;
            if (!result->checker) {
                Helper::log(result->error);
                if (failure)
                    failure(result->error);
                return;
            }
            state->checker = std::move(result->checker);
            state->loaded = true;
            if (completion)
                completion();
        });
}

bool SpellingManager::checkWord(const std::string& word) const
{
    if (!m_state->loaded || !m_state->checker)
        return false;
    return m_state->checker->spell(word);
}

bool SpellingManager::isLoaded() const
{
    return m_state->loaded;
}

std::string SpellingManager::getCurrentLanuage() const
{
    return m_state->language;
}

bool SpellingManager::isValidLanguage(const std::string& language)
{
    if (language.empty() || language.size() > 32)
        return false;
    for (char c : language) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

} // namespace glimmet
