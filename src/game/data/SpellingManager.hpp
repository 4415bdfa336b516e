// The spelling dictionary of the player's language: one Hunspell checker, loaded in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::core {
class WordList;
}

namespace glimmet::spelling {
class HunspellChecker;
}

namespace glimmet {

class SpellingManager {
public:
    using Completion = std::function<void()>;
    // The language that could not be loaded, and why.
    using Failure = std::function<void(const std::string& language, const std::string& reason)>;
    using Suggestions = std::function<void(std::vector<std::vector<std::string>> perWord)>;

    SpellingManager();
    ~SpellingManager();
    SpellingManager(const SpellingManager&) = delete;
    SpellingManager& operator=(const SpellingManager&) = delete;

    // An empty language takes the current profile's, else the first configured one; a given one is
    // stored in the current profile first. completion runs on the main thread once the checker is
    // ready; failure instead when the files cannot be read. A newer load supersedes this one, and
    // then neither call runs.
    void loadDictionary(const std::string& language = "", Completion completion = {}, Failure failure = {});
    // Starts reading the dictionary that a later loadDictionary("") will ask for (the current
    // profile's language, else the first of `configured`) before the configuration is read, so that
    // the load takes what is read already. Changes nothing else and logs nothing; a load of another
    // language drops what it read.
    void warmUp(const std::vector<std::string>& configured);

    // False while no dictionary is loaded, so that a word sent during a language change is rejected.
    bool checkWord(const std::string& word) const;
    bool isLoaded() const;
    // The language loaded or being loaded.
    std::string getCurrentLanuage() const;
    // Every word of the loaded language that a player could spell, for the board solver; null while
    // none is loaded and when the language's list could not be read (the dictionary works without).
    std::shared_ptr<const core::WordList> wordList() const;
    // Up to `most` suggestions for each word, only words of the letters a-z, worked out on a worker
    // so that no frame waits; done runs on the main thread with one list per word (all empty while
    // no dictionary is loaded).
    void suggest(std::vector<std::string> words, int most, Suggestions done) const;

private:
    // What a worker read for one language, filled there and read on the main thread once `done`.
    struct Reading {
        std::shared_ptr<spelling::HunspellChecker> checker;
        std::shared_ptr<const core::WordList> wordList;
        std::string error;
        bool done = false;
        std::function<void()> then;
    };
    // The language of an empty request: the current profile's when it names a dictionary, else the first configured.
    static std::string chosenLanguage(const std::string& given, const std::vector<std::string>& configured);
    static std::shared_ptr<Reading> read(const std::string& language);

    std::string m_warmLanguage;
    std::shared_ptr<Reading> m_warm;

    // Shared with the background work, which outlives neither it nor the manager's generation check.
    struct State {
        std::shared_ptr<spelling::HunspellChecker> checker;
        std::shared_ptr<const core::WordList> wordList;
        bool loaded = false;
        std::uint64_t generation = 0;
        std::string language;
    };
    std::shared_ptr<State> m_state;
};

} // namespace glimmet
