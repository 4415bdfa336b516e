// Replays arbitrary word data, as a tournament entry brings it, on one fixed tournament grid. No input
// may crash the replay; a replay must be repeatable and never count more words than the entry holds.
#include "core/EntryReplay.hpp"
#include "core/LetterBag.hpp"
#include "core/TournamentGrid.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

class EveryOtherWord : public glimmet::core::SpellChecker {
public:
    bool check(const std::string& word) const override { return word.size() % 2 == 0; }
};

class Keyword : public glimmet::core::KeywordTest {
public:
    bool isKeyword(const std::string& word) override { return word == "ate"; }
};

const glimmet::core::EntryReplay::Setup& tournament()
{
    using namespace glimmet::core;
    static const EntryReplay::Setup setup = [] {
        EntryReplay::Setup made;
        made.levelConfig = {{"minWordLength", 2}, {"maxWordLength", 8}, {"multipliers", true}, {"wordMultiply", true},
                            {"minWordMultiplyLength", 4}, {"bonusFlush", true}, {"bonusKeyword", true},
                            {"minFlushLength", 3}, {"diagonals", true}, {"colours", 5}, {"time", 120}};
        made.grid = TournamentGrid::make(LetterBag::fromList("0,4,8,14,19,18,11,13"), made.levelConfig, 6,
            TournamentGrid::recordsFor(made.levelConfig, 4), 2026);
        made.rowsShown = 4;
        made.spelling = std::make_shared<EveryOtherWord>();
        made.keywords = std::make_shared<Keyword>();
        made.extraWords = {"tea"};
        made.pauseAllowanceMs = 30000;
        return made;
    }();
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using glimmet::core::EntryReplay;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EntryReplay::Result first = EntryReplay::run(tournament(), text);
    const EntryReplay::Result again = EntryReplay::run(tournament(), text);
    if (first.reason != again.reason || first.word != again.word || first.score != again.score
        || first.statistics != again.statistics)
        __builtin_trap();
    // A fault names its word, but for word data that does not parse at all.
    if (first.ok() ? first.word != -1 : (first.word < 0) != (first.reason == "word-data"))
        __builtin_trap();
    // Only the words before the fault count.
    if (first.words < 0 || (!first.ok() && first.words > std::max(0, first.word)))
        __builtin_trap();
    return 0;
}
