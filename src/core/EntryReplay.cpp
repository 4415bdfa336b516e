// Entry replays: every word through one GameSession on the grid as the words before it left it.
#include "core/EntryReplay.hpp"

#include "core/GameSession.hpp"
#include "core/LevelConfig.hpp"
#include "core/WordData.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace glimmet::core {

long long EntryReplay::lastWordTime(const json& levelConfig, long long pauseAllowanceMs)
{
    // The game's clock ticks once a second of frame time and the game ends on the tick that takes
    // its whole seconds (at least one) to 0. A word's time is read from the same frame time, since
    // the game started, in the frames before that tick: less than the ticks' length in real time,
    // so at most that many whole milliseconds once both readings are rounded. The only other slack is
    // a pause's: the clock stops while the frame time runs on, and a resume starts a fresh second;
    // the caller's allowance covers both.
    const double seconds = std::max(1.0, std::round(LevelConfig::number(levelConfig, "time", 1)));
    const double limit = seconds * 1000.0 + static_cast<double>(std::max(0LL, pauseAllowanceMs));
    return limit < static_cast<double>(LLONG_MAX / 2) ? static_cast<long long>(limit) : LLONG_MAX / 2;
}

EntryReplay::Result EntryReplay::run(const Setup& setup, std::string_view wordData)
{
    Result result;
    const WordData::Parsed parsed = WordData::parse(wordData);
    if (!parsed.ok()) {
        result.reason = "word-data";
        return result;
    }

    GameSession::Setup sessionSetup;
    sessionSetup.levelConfig = setup.levelConfig;
    sessionSetup.fixedGrid = setup.grid;
    sessionSetup.rowsShown = setup.rowsShown;
    GameSession session(std::move(sessionSetup));
    session.setSpelling(setup.spelling);
    session.setKeywords(setup.keywords);
    session.setExtraWords(setup.extraWords);

    const long long latest = lastWordTime(setup.levelConfig, setup.pauseAllowanceMs);
    long long previousTime = 0;
    for (std::size_t i = 0; i < parsed.words.size(); ++i) {
        const WordEntry& entry = parsed.words[i];
        // What the entry earned stops before its first faulty word, even one the session recorded.
        result.score = session.score();
        result.words = static_cast<int>(session.words().size());
        result.statistics = session.gameStatistics();
        result.word = static_cast<int>(i);
        // Two words can share a frame, so equal times are fine.
        if (entry.time < previousTime) {
            result.reason = "time-falls";
            return result;
        }
        if (entry.time > latest) {
            result.reason = "time-beyond-game";
            return result;
        }
        previousTime = entry.time;

        const SubmitResult played = session.submit(entry.positions, entry.time);
        if (played.reason == "chain")
            result.reason = "chain";
        else if (played.word != entry.word)
            result.reason = "letters";
        else if (!played.recorded())
            result.reason = played.reason;
        else if (entry.accepted && !played.accepted())
            result.reason = "not-a-word";
        else if (!entry.accepted && played.accepted())
            result.reason = "word-marked-wrong";
        if (!result.ok())
            return result;
    }
    result.word = -1;
    result.score = session.score();
    result.words = static_cast<int>(session.words().size());
    result.statistics = session.gameStatistics();
    return result;
}

} // namespace glimmet::core
