// Replays arbitrary word data, as a tournament service receives it, on a grid: "grid data\nword data".
// No chain may crash the session, and what it records must add up and read back.
#include "core/GameSession.hpp"
#include "core/GridData.hpp"
#include "core/WordData.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class EveryOtherWord : public glimmet::core::SpellChecker {
public:
    bool check(const std::string& word) const override { return word.size() % 2 == 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace glimmet::core;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto split = text.find('\n');
    if (split == std::string_view::npos)
        return 0;
    const auto words = WordData::parse(text.substr(split + 1));
    if (!words.ok())
        return 0;
    auto grid = GridData::parse(text.substr(0, split));

    GameSession::Setup setup;
    setup.levelConfig = {{"minWordLength", 2}, {"maxWordLength", 8}, {"multipliers", true}, {"wordMultiply", true},
                         {"minWordMultiplyLength", 4}, {"bonusFlush", true}, {"minFlushLength", 3}, {"diagonals", true},
                         {"colours", 5}};
    // A text that is no grid replays on a small random one.
    if (grid.ok())
        setup.fixedGrid = std::move(grid.columns);
    setup.columns = 5;
    setup.rows = 4;
    setup.rowsShown = 3;
    setup.seed = size;
    GameSession session(std::move(setup));
    session.setSpelling(std::make_shared<EveryOtherWord>());

    long long total = 0;
    for (const auto& entry : words.words) {
        const auto result = session.submit(entry.positions, entry.time);
        if (result.recorded())
            total = Scoring::add(total, result.score.value);
        else if (result.score.value != 0)
            __builtin_trap();
    }
    if (session.score() != total)
        __builtin_trap();
    const auto again = WordData::parse(session.wordData());
    if (!again.ok())
        __builtin_trap();
    return 0;
}
