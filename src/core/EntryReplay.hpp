// Replaying a tournament entry's word data on the tournament's grid with the rules the game ran,
// to find the first word the game could not have produced and the score it really earned.
#pragma once

#include "core/GridData.hpp"
#include "core/WordCheck.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glimmet::core {

class EntryReplay {
public:
    using json = nlohmann::json;

    struct Setup {
        // The tournament's rules (LevelConfig::fromParams), its "time" the game's length in seconds.
        json levelConfig = json::object();
        GridColumns grid;
        // The rows the player sees (config "grid-rows"); -1 for all.
        int rowsShown = -1;
        // Null: a dictionary that knows no word.
        std::shared_ptr<const SpellChecker> spelling;
        // Null: no word is a keyword. The service's test must record nothing.
        std::shared_ptr<KeywordTest> keywords;
        // The words the game accepts beyond the dictionary (config "dictionary-custom-words").
        std::vector<std::string> extraWords;
        // How much longer than the game the player may have kept it paused. A pause stops the game's
        // clock but not the clock its word times are read from, so only the caller can bound it (the
        // service: the entry's window beyond the game's length). 0 allows no pause.
        long long pauseAllowanceMs = 0;
    };

    struct Result {
        // "" when every word replays; else the first fault: "word-data" (does not parse), "time-falls",
        // "time-beyond-game", "chain", "letters", "not-a-word" (marked accepted), "word-marked-wrong"
        // (marked misspelt but accepted), or the game's refusal "repeat", "short" or "long".
        std::string reason;
        // Index of the faulty word; -1 when all replay or the word data as a whole does not parse.
        int word = -1;
        // What the words before the fault (all of them when ok) scored and recorded.
        long long score = 0;
        int words = 0;
        json statistics = json::object();

        bool ok() const { return reason.empty(); }
    };

    static Result run(const Setup& setup, std::string_view wordData);

    // The latest word time the game itself can write: the ticks of its clock, in milliseconds, plus
    // the allowance for pauses.
    static long long lastWordTime(const json& levelConfig, long long pauseAllowanceMs);
};

} // namespace glimmet::core
