// One Hunspell dictionary as the rules' spell checker, usable from several threads at once.
#pragma once

#include "core/WordCheck.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Hunspell;

namespace glimmet::spelling {

class HunspellChecker : public core::SpellChecker {
public:
    // The affix file, the word file and the baked word list (every form the checker takes, for
    // the board solver) of a language, relative to the dictionaries folder.
    struct Files {
        std::string affix;
        std::string words;
        std::string wordList;
    };

    // Null, with the reason in error, when either file cannot be read: Hunspell would take a
    // missing file for an empty dictionary and reject every word without a warning.
    static std::shared_ptr<HunspellChecker> load(const std::string& affixPath, const std::string& wordsPath,
        std::string& error);
    // Language ids name a folder of the assets, so only letters, digits, "_" and "-" (at most 32)
    // may reach the disk.
    static bool isValidLanguage(const std::string& language);
    // "L/L_aff.aff", "L/L_dic.dic" and "L/L_words.gwl" for a valid language L.
    static Files files(const std::string& language);

    HunspellChecker(const std::string& affixPath, const std::string& wordsPath);
    ~HunspellChecker() override;
    HunspellChecker(const HunspellChecker&) = delete;
    HunspellChecker& operator=(const HunspellChecker&) = delete;

    bool check(const std::string& lowerWord) const override;
    // Hunspell's suggestions for a word, best first; slow enough to belong on a worker.
    std::vector<std::string> suggest(const std::string& lowerWord) const;

private:
    std::unique_ptr<Hunspell> m_hunspell;
    // A check walks the affix rules through state inside the Hunspell object.
    mutable std::mutex m_lock;
};

} // namespace glimmet::spelling
