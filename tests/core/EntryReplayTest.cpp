// Tests of entry replays: forged word data refused at its first faulty word with its reason, and an
// honest game replayed to the score and statistics the game's own session gave it.
#include "core/EntryReplay.hpp"

#include "core/GameSession.hpp"
#include "core/LevelConfig.hpp"
#include "core/support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace glimmet::core {
namespace {

using nlohmann::json;

// This keyword test holds no state and says yes to dog alone, so the live game and the replay can
// each have their own instance and still agree.
class OneKeyword : public KeywordTest {
public:
    bool isKeyword(const std::string& word) override { return word == "dog"; }
};

// Top row first; each column loses its played tiles and is never refilled.
//   c a t s
//   o x e a
//   d o g n
EntryReplay::Setup tournament()
{
    // The params string and the 60 passed to fromParams win over these defaults: words stop at 4
    // letters instead of 15, and the game lasts 60 seconds instead of 120. Two forgeries below
    // depend on this, one with the 5 letters of oxeas and one with a word at 60001 ms.
    const json defaults = {{"diagonals", true},   {"multipliers", true}, {"wordMultiply", true}, {"wordRepeat", false},
                           {"bonusKeyword", true}, {"bonusFlush", true},  {"minWordLength", 3},   {"maxWordLength", 15},
                           {"minWordMultiplyLength", 4}, {"minFlushLength", 3}, {"time", 120}, {"colours", 5}};
    EntryReplay::Setup setup;
    setup.levelConfig = LevelConfig::fromParams(defaults, "maxWordLength:4", 60);
    setup.grid = testing::rows({"cats", "oxea", "dogn"});
    setup.rowsShown = 3;
    // oxeas is in the dictionary, so its refusal can only come from the length limit. oxe is
    // absent, which lets it serve as the misspelt word.
    setup.spelling = std::make_shared<testing::WordList>(std::set<std::string>{"cat", "cats", "dog", "oxeas"});
    setup.keywords = std::make_shared<OneKeyword>();
    setup.extraWords = {"ane"};
    return setup;
}

// cat along the top; dog along the bottom row as cat left it; oxe misspelt along what is left; ane
// (a custom word) down the last column and across to the e.
constexpr const char* HONEST = "1200:cat:1:0:0:1:0:2:0,2500:dog:1:0:1:1:1:2:1,2500:oxe:0:0:0:1:0:2:0,7000:ane:1:3:1:3:2:2:0";

// The words go through a live session first, and its score and statistics become the expected
// values for the replay. Both sides need the same level, grid, spelling, keyword and extra words,
// or the comparison proves nothing.
TEST(EntryReplayTest, AnHonestGameReplaysToWhatTheGameScored)
{
    const EntryReplay::Setup setup = tournament();
    GameSession::Setup live;
    live.levelConfig = setup.levelConfig;
    live.fixedGrid = setup.grid;
    live.rowsShown = setup.rowsShown;
    GameSession session(std::move(live));
    session.setSpelling(setup.spelling);
    session.setKeywords(std::make_shared<OneKeyword>());
    session.setExtraWords(setup.extraWords);
    for (const auto& entry : WordData::parse(HONEST).words)
        ASSERT_TRUE(session.submit(entry.positions, entry.time).recorded());
    // The session must write back the very text it was fed, or the replay would judge a different
    // game from the one it is compared with.
    ASSERT_EQ(session.wordData(), HONEST);

    const EntryReplay::Result replay = EntryReplay::run(setup, HONEST);
    EXPECT_TRUE(replay.ok()) << replay.reason << " at word " << replay.word;
    EXPECT_EQ(replay.word, -1);
    EXPECT_EQ(replay.score, session.score());
    EXPECT_GT(replay.score, 10) << "the keyword's bonus is part of the score";
    // The misspelt oxe counts too: three accepted words and one wrong one.
    EXPECT_EQ(replay.words, 4);
    EXPECT_EQ(replay.statistics, session.gameStatistics());
    EXPECT_TRUE(EntryReplay::run(setup, "").ok());
}

TEST(EntryReplayTest, ForgedEntriesAreRefusedAtTheirFirstFault)
{
    struct Forgery {
        const char* name;
        const char* wordData;
        // Index of the refused entry, counted from 0, or -1 when the text cannot be parsed and
        // there is no entry to blame.
        int word;
        const char* reason;
    };
    // Rows count from the top of what is left in a column. In the case of the tile taken away, cat
    // leaves two tiles in columns 0 to 2, so dog now lies in row 1 and a claim on row 2 breaks the
    // chain.
    const Forgery forgeries[] = {
        {"not word data at all", "1200:cat:1:0:0", -1, "word-data"},
        {"a non-word marked accepted", "1000:oxe:1:0:1:1:1:2:1", 0, "not-a-word"},
        {"a word marked misspelt", "1000:cat:0:0:0:1:0:2:0", 0, "word-marked-wrong"},
        {"a gap in the chain", "1000:cas:1:0:0:1:0:3:0", 0, "chain"},
        {"a jump across the grid", "1000:can:1:0:0:1:0:3:2", 0, "chain"},
        {"a tile used twice", "1000:cac:0:0:0:1:0:0:0", 0, "chain"},
        {"a cell beyond the grid", "1000:cat:1:0:0:1:0:7:0", 0, "chain"},
        {"a tile cat had taken away", "1200:cat:1:0:0:1:0:2:0,2500:dog:1:0:2:1:2:2:2", 1, "chain"},
        {"letters that are not the tiles'", "1000:cot:1:0:0:1:0:2:0", 0, "letters"},
        {"a word the game refuses as short", "1000:ca:1:0:0:1:0", 0, "short"},
        {"a word the game refuses as long", "1000:oxeas:1:0:1:1:1:2:1:3:1:3:0", 0, "long"},
        {"a time before the word before", "2000:cat:1:0:0:1:0:2:0,1999:dog:1:0:1:1:1:2:1", 1, "time-falls"},
        {"a time after the game", "1200:cat:1:0:0:1:0:2:0,60001:dog:1:0:1:1:1:2:1", 1, "time-beyond-game"},
    };
    const EntryReplay::Setup setup = tournament();
    for (const auto& forgery : forgeries) {
        SCOPED_TRACE(forgery.name);
        const EntryReplay::Result replay = EntryReplay::run(setup, forgery.wordData);
        EXPECT_FALSE(replay.ok());
        EXPECT_EQ(replay.reason, forgery.reason);
        EXPECT_EQ(replay.word, forgery.word);
    }
}

TEST(EntryReplayTest, AFaultKeepsOnlyWhatTheWordsBeforeItEarned)
{
    const EntryReplay::Setup setup = tournament();
    const auto honest = EntryReplay::run(setup, "1200:cat:1:0:0:1:0:2:0");
    // Once cat is gone, row 0 reads oxe, so the chain and the letters are right and the false
    // accepted mark is the one fault.
    const auto forged = EntryReplay::run(setup, "1200:cat:1:0:0:1:0:2:0,2500:oxe:1:0:0:1:0:2:0");
    EXPECT_EQ(forged.reason, "not-a-word");
    EXPECT_EQ(forged.score, honest.score);
    EXPECT_EQ(forged.words, 1);
    EXPECT_EQ(forged.statistics, honest.statistics);
}

TEST(EntryReplayTest, WordTimesReachTheGamesLastTickAndThePauseAllowanceNoFurther)
{
    struct Case {
        double time;
        long long allowance;
        long long wordTime;
        bool ok;
    };
    // The limit is inclusive and in whole seconds: 59.6 still admits 60000. A time of 0 leaves one
    // second, so 1000 passes and 1001 fails, and the huge 1e300 must not overflow into a small
    // limit.
    const Case cases[] = {
        {60, 0, 60000, true},     {60, 0, 60001, false},  {60, 5000, 65000, true}, {60, 5000, 65001, false},
        {59.6, 0, 60000, true},   {0, 0, 1000, true},     {0, 0, 1001, false},     {-5, 0, 1001, false},
        {1e300, 0, 60001, true},
    };
    EntryReplay::Setup setup = tournament();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time " << c.time << ", allowance " << c.allowance << ", word at " << c.wordTime);
        setup.levelConfig["time"] = c.time;
        setup.pauseAllowanceMs = c.allowance;
        // cat is valid on the fresh grid in each case, which leaves the time alone to decide the
        // result.
        const auto replay = EntryReplay::run(setup, std::to_string(c.wordTime) + ":cat:1:0:0:1:0:2:0");
        EXPECT_EQ(replay.ok(), c.ok) << replay.reason;
    }
}

} // namespace
} // namespace glimmet::core
