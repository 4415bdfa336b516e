// The spelling dictionary of the player's language: one Hunspell checker, loaded in the background.
#include "game/data/SpellingManager.hpp"

#include "core/Text.hpp"
#include "core/WordList.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "spelling/HunspellChecker.hpp"

#include <fstream>
#include <iterator>

namespace glimmet {

namespace {

// The baked list beside the dictionary; a missing or broken one leaves the board solver without
// words and the spell check as it is.
std::shared_ptr<const core::WordList> readWordList(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Helper::log("SpellingManager: no word list at " + path + "; the best words stay empty");
        return nullptr;
    }
    auto parsed = core::WordList::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    if (!parsed.ok()) {
        Helper::log("SpellingManager: " + path + ": " + parsed.error + "; the best words stay empty");
        return nullptr;
    }
    return std::make_shared<const core::WordList>(std::move(parsed.list));
}

} // namespace

SpellingManager::SpellingManager() : m_state(std::make_shared<State>()) { }

SpellingManager::~SpellingManager() = default;

std::string SpellingManager::chosenLanguage(const std::string& given, const std::vector<std::string>& configured)
{
    if (!given.empty())
        return given;
    const auto stored = services().cookie->getUserData("language");
    // A stored id that could not name a dictionary folder counts as none.
    if (stored.is_string() && spelling::HunspellChecker::isValidLanguage(stored.get<std::string>()))
        return stored.get<std::string>();
    return configured.empty() ? std::string() : configured.front();
}

std::shared_ptr<SpellingManager::Reading> SpellingManager::read(const std::string& language)
{
    const auto files = spelling::HunspellChecker::files(language);
    const std::string aff = Assets::getFilePath("local", "dictionaries/" + files.affix);
    const std::string dic = Assets::getFilePath("local", "dictionaries/" + files.words);
    const std::string list = Assets::getFilePath("local", "dictionaries/" + files.wordList);
    // Reading a full dictionary takes long enough to stall frames, so it runs on a worker; the
    // result travels through this box, which the worker fills and the main thread empties.
    auto reading = std::make_shared<Reading>();
    engine::TaskQueue::main().run(
        [reading, aff, dic, list] {
            reading->checker = spelling::HunspellChecker::load(aff, dic, reading->error);
            if (!reading->checker) {
                reading->error = "SpellingManager: " + reading->error;
                return;
            }
            reading->wordList = readWordList(list);
        },
        [reading] {
            reading->done = true;
            if (auto then = std::move(reading->then))
                then();
        });
    return reading;
}

void SpellingManager::warmUp(const std::vector<std::string>& configured)
{
    const std::string chosen = chosenLanguage("", configured);
    if (m_warm || !spelling::HunspellChecker::isValidLanguage(chosen))
        return;
    m_warmLanguage = chosen;
    m_warm = read(chosen);
}

void SpellingManager::loadDictionary(const std::string& language, Completion completion, Failure failure)
{
    std::vector<std::string> configured;
    for (const auto& entry : services().languages)
        configured.push_back(entry.id);
    const std::string chosen = chosenLanguage(language, configured);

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

    std::shared_ptr<Reading> reading = m_warm && m_warmLanguage == chosen ? m_warm : nullptr;
    m_warm.reset();
    m_warmLanguage.clear();
    const bool warm = reading != nullptr;
    if (!warm)
        reading = read(chosen);

    std::weak_ptr<State> weakState = m_state;
    auto finish = [reading, weakState, generation, previous, wasLoaded, chosen, stored = !language.empty(),
                   completion = std::move(completion), failure = std::move(failure)] {
        auto state = weakState.lock();
        if (!state || state->generation != generation)
            return;
        if (!reading->checker) {
            Helper::log(reading->error);
            state->loaded = wasLoaded && state->checker != nullptr;
            state->language = previous;
            if (stored && !previous.empty()) {
                services().cookie->saveUserData("language", previous);
                services().cookie->save();
            }
            if (failure)
                failure(chosen, reading->error);
            return;
        }
        state->checker = std::move(reading->checker);
        state->wordList = std::move(reading->wordList);
        state->loaded = true;
        // A changed option is a save point, once the change has held.
        if (stored)
            services().cookie->save();
        if (completion)
            completion();
    };
    // What was read already still reports at the next pump, as a load started now would.
    if (warm && reading->done)
        engine::TaskQueue::main().run({}, std::move(finish));
    else
        reading->then = std::move(finish);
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

std::shared_ptr<const core::WordList> SpellingManager::wordList() const
{
    return m_state->loaded ? m_state->wordList : nullptr;
}

void SpellingManager::suggest(std::vector<std::string> words, int most, Suggestions done) const
{
    auto checker = m_state->loaded ? m_state->checker : nullptr;
    auto lists = std::make_shared<std::vector<std::vector<std::string>>>(words.size());
    // The worker holds the checker, so a change of language meanwhile cannot free it under the work.
    engine::TaskQueue::main().run(
        [lists, checker = std::move(checker), words = std::move(words), most] {
            if (!checker)
                return;
            for (std::size_t i = 0; i < words.size(); ++i)
                for (const std::string& suggestion : checker->suggest(words[i])) {
                    if (static_cast<int>((*lists)[i].size()) >= most)
                        break;
                    // Only what tiles can show: a suggestion with a space, an accent or a capital
                    // the game would refuse is no help.
                    const std::string lower = core::Text::toLower(suggestion);
                    if (lower == suggestion && !lower.empty()
                        && lower.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
                        (*lists)[i].push_back(lower);
                }
        },
        [lists, done = std::move(done)] {
            if (done)
                done(std::move(*lists));
        });
}

} // namespace glimmet
