// The spelling dictionary of the player's language: one Hunspell checker, loaded in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace glimmet::spelling {
class HunspellChecker;
}

namespace glimmet {

class SpellingManager {
public:
    using Completion = std::function<void()>;
    // The language that could not be loaded, and why.
    using Failure = std::function<void(const std::string& language, const std::string& reason)>;

    SpellingManager();
    ~SpellingManager();
    SpellingManager(const SpellingManager&) = delete;
    SpellingManager& operator=(const SpellingManager&) = delete;

    // An empty language takes the current profile's, else the first configured one; a given one is
    // stored in the current profile first. completion runs on the main thread once the checker is
    // ready; failure instead when the files cannot be read. A newer load supersedes this one, and
    // then neither call runs.
    void loadDictionary(const std::string& language = "", Completion completion = {}, Failure failure = {});

    // False while no dictionary is loaded, so that a word sent during a language change is rejected.
    bool checkWord(const std::string& word) const;
    bool isLoaded() const;
    // The language loaded or being loaded.
    std::string getCurrentLanuage() const;

private:
    // Shared with the background work, which outlives neither it nor the manager's generation check.
    struct State {
        std::shared_ptr<spelling::HunspellChecker> checker;
        bool loaded = false;
        std::uint64_t generation = 0;
        std::string language;
    };
    std::shared_ptr<State> m_state;
};

} // namespace glimmet
