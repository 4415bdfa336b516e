// The spelling dictionary of the player's language: one Hunspell checker, loaded in the background.
#include "game/data/SpellingManager.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "spelling/HunspellChecker.hpp"

namespace glimmet {

SpellingManager::SpellingManager() : m_state(std::make_shared<State>()) { }

SpellingManager::~SpellingManager() = default;

void SpellingManager::loadDictionary(const std::string& language, Completion completion, Failure failure)
{
    std::string chosen = language;
    if (chosen.empty()) {
        const auto stored = services().cookie->getUserData("language");
        // A stored id that could not name a dictionary folder counts as none.
        if (stored.is_string() && spelling::HunspellChecker::isValidLanguage(stored.get<std::string>()))
            chosen = stored.get<std::string>();
        if (chosen.empty() && !services().languages.empty())
            chosen = services().languages.front().id;
    }

    // Refused before anything changes, so a bad id neither reaches the disk nor unloads the
    // dictionary in use.
    if (!spelling::HunspellChecker::isValidLanguage(chosen)) {
        const std::string reason = "SpellingManager: \"" + chosen + "\" is not a language id; the dictionary stays as it is";
        Helper::log(reason);
        if (failure)
            failure(chosen, reason);
        return;
    }
    if (!language.empty())
        services().cookie->saveUserData("language", chosen);

    // The checker in use stays held while the new one loads: words are refused meanwhile, and a
    // dictionary that cannot be read gives the old one back instead of leaving none.
    const std::uint64_t generation = ++m_state->generation;
    const std::string previous = m_state->language;
    const bool wasLoaded = m_state->loaded;
    m_state->loaded = false;
    m_state->language = chosen;

    const auto files = spelling::HunspellChecker::files(chosen);
    const std::string aff = Assets::getFilePath("local", "dictionaries/" + files.affix);
    const std::string dic = Assets::getFilePath("local", "dictionaries/" + files.words);

    // Reading a full dictionary takes long enough to stall frames, so it runs on a worker; the
    // result travels through this box, which the worker fills and the main thread empties.
    struct Result {
        std::shared_ptr<spelling::HunspellChecker> checker;
        std::string error;
    };
    auto result = std::make_shared<Result>();
    std::weak_ptr<State> weakState = m_state;

    engine::TaskQueue::main().run(
        [result, aff, dic] {
            result->checker = spelling::HunspellChecker::load(aff, dic, result->error);
            if (!result->checker)
                result->error = "SpellingManager: " + result->error;
        },
        [result, weakState, generation, previous, wasLoaded, chosen, stored = !language.empty(),
         completion = std::move(completion), failure = std::move(failure)] {
            auto state = weakState.lock();
            if (!state || state->generation != generation)
                return;
            if (!result->checker) {
                Helper::log(result->error);
                state->loaded = wasLoaded && state->checker != nullptr;
                state->language = previous;
                if (stored && !previous.empty())
                    services().cookie->saveUserData("language", previous);
                if (failure)
                    failure(chosen, result->error);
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
    return m_state->checker->check(word);
}

bool SpellingManager::isLoaded() const
{
    return m_state->loaded;
}

std::string SpellingManager::getCurrentLanuage() const
{
    return m_state->language;
}

} // namespace glimmet
