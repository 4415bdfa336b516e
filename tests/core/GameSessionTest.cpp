// Tests of one game's rules state played through the session alone: verdicts, values and totals of
// whole games, illegal chains, the statistics, the keyword test's calls, replays of the word data.
#include "core/GameSession.hpp"
#include "core/support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using glimmet::core::Cell;
using glimmet::core::GameSession;
using glimmet::core::GridColumns;
using glimmet::core::LetterBag;
using glimmet::core::TileRecord;
using glimmet::core::WordData;
using glimmet::core::testing::rows;
using Dictionary = glimmet::core::testing::WordList;
using nlohmann::json;

namespace {

// A keyword test that logs each word it is asked about, so a test can check the calls as well as
// the verdicts. An empty keyword matches no played word, which turns keywords off.
class Keywords : public glimmet::core::KeywordTest {
public:
    explicit Keywords(std::string keyword) : m_keyword(std::move(keyword)) {}
    bool isKeyword(const std::string& word) override
    {
        // The word is logged before it is compared, so the list holds misses as well as finds.
        asked.push_back(word);
        return word == m_keyword;
    }
    std::vector<std::string> asked;

private:
    std::string m_keyword;
};

// The tiles from..from + length - 1 of a one-row grid.
std::vector<Cell> across(int from, int length)
{
    std::vector<Cell> cells;
    for (int column = from; column < from + length; ++column)
        cells.push_back({column, 0});
    return cells;
}

// Builds a session on a fixed grid without spelling, keywords or extra words; the caller sets
// those it needs before the first submit. With rowsShown left at -1 the games below can play on
// all rows of their grid.
std::unique_ptr<GameSession> makeSession(json rules, GridColumns grid, int rowsShown = -1)
{
    GameSession::Setup setup;
    setup.levelConfig = std::move(rules);
    setup.fixedGrid = std::move(grid);
    setup.rowsShown = rowsShown;
    return std::make_unique<GameSession>(std::move(setup));
}

} // namespace

// Each game is a table entry played from start to end in one session, so a later play sees the
// tiles, repeats and total left by the earlier ones. The order of the plays is part of each case.
TEST(GameSessionTest, WholeGamesGiveTheirVerdictsValuesAndTotals)
{
    struct Play {
        std::vector<Cell> cells;
        std::string reason;
        // What the submit adds to the total: negative for a misspelt word, 0 for a refused one.
        long long value;
    };
    struct Game {
        const char* name;
        json rules;
        GridColumns grid;
        std::set<std::string> dictionary;
        std::vector<Play> plays;
        long long total;
        // The members from here on have defaults, so a game that needs none of them can end its
        // entry at the total.
        int rowsShown = -1;
        std::vector<std::string> extraWords = {};
        std::string keyword = "";
        std::string expected = "";
    };
    // s, c, a, r and f are worth 1, 2, 1, 1 and 3: S = 8. The example's word once in two colours, once in one.
    GridColumns scarves = rows({"scarfscarf"});
    // Columns 0 to 4 alternate between colours 0 and 1, while columns 5 to 9 all have colour 3 and
    // form a flush. The letter c, in columns 1 and 6, carries the multiplier 2, which applies to
    // the whole word: 8 x 5 x 2 = 80, and 95 with the 15 for the flush.
    for (int c = 0; c < 10; ++c) {
        scarves[static_cast<std::size_t>(c)][0].colour = c < 5 ? c % 2 : 3;
        scarves[static_cast<std::size_t>(c)][0].multiplier = c % 5 == 1 ? 2 : 1;
    }
    // scarf has exactly the 5 letters that both the length multiplication and the flush ask for,
    // so these limits are inclusive. A misspelt scarf loses just its letter sum of 8, without
    // length, multiplier or flush.
    const json example = {{"wordMultiply", true}, {"minWordMultiplyLength", 5}, {"multipliers", true},
                          {"bonusFlush", true},   {"minFlushLength", 5},        {"minWordLength", 3},
                          {"maxWordLength", 8},   {"wordRepeat", true}};
    const json plain = {{"minWordLength", 2}, {"maxWordLength", 5}, {"wordRepeat", true}};
    // Without this rule a step such as {0,1} to {1,2} breaks the chain, as the game of illegal
    // chains shows. With it, {0,2} to {1,1} joins b and o.
    json diagonals = plain;
    diagonals["diagonals"] = true;
    // With these limits the row catcatcatsx gives cat for 4, then a repeat, then ca as too short
    // and catsx as too long. cats still scores 5 at the end because the refusals left its tiles in
    // place, and the total is 9.
    const json strict = {{"minWordLength", 3}, {"maxWordLength", 4}, {"wordRepeat", false}};
    // xyz is worth 14 by its letters, as the game without bonusKeyword shows, so the 24 expected
    // here contains a keyword bonus of 10. qat earns its plain 12.
    const json keywordsPay = {{"minWordLength", 3}, {"maxWordLength", 5}, {"bonusKeyword", true}, {"wordRepeat", false}};
    // Cells are {column, row} with row 0 at the top. The game of illegal chains shows 2 of its 3
    // rows, so row 0 is hidden and {0,0} to {0,1} is refused although the tiles touch. In the
    // column that ran short, db leaves c alone in column 0, level with the bottom of column 1: c
    // joins the e at {1,2} but not the a at {1,0}. ca is in the dictionary, so that refusal can
    // only be about the chain.
    const std::vector<Game> games = {
        {"the scoring example: 8 x 5 x 2, and 15 more as a flush", example, scarves, {"scarf"},
         {{across(0, 5), "", 80}, {across(5, 5), "", 95}}, 175},
        {"misspelt, the example costs its letters every time and is never a repeat", example, scarves, {},
         {{across(5, 5), "spelling", -8}, {across(5, 5), "spelling", -8}}, -16},
        {"repeats and lengths are refused, cost nothing and leave their tiles", strict, rows({"catcatcatsx"}),
         {"cat", "cats"},
         {{across(0, 3), "", 4}, {across(3, 3), "repeat", 0}, {across(3, 2), "short", 0}, {across(6, 5), "long", 0},
          {across(6, 4), "", 5}},
         9},
        {"a fixed grid runs short and never refills", plain, rows({"cat", "dog"}), {"cat", "dog"},
         {{{{0, 1}, {1, 1}, {2, 1}}, "", 6}, {across(0, 3), "", 4}, {across(0, 3), "chain", 0}}, 10},
        {"custom words and keywords need no dictionary; a keyword earns its bonus", keywordsPay, rows({"qatxyzxyz"}), {},
         {{across(0, 3), "", 12}, {across(3, 3), "", 24}, {across(6, 3), "repeat", 0}}, 36, -1, {"qat"}, "xyz"},
        {"without bonusKeyword a keyword is accepted for its letters alone", strict, rows({"xyz"}), {},
         {{across(0, 3), "", 14}}, 14, -1, {}, "xyz"},
        {"illegal chains are refused and change nothing", plain, rows({"cat", "dog", "bee"}), {},
         {{{}, "chain", 0},
          {{{3, 1}, {2, 1}}, "chain", 0},
          {{{-1, 1}, {0, 1}}, "chain", 0},
          {{{0, 2}, {0, 3}}, "chain", 0},
          {{{0, 1}, {0, 1}}, "chain", 0},
          {{{0, 1}, {2, 1}}, "chain", 0},
          {{{0, 1}, {1, 2}}, "chain", 0},
          {{{0, 0}, {0, 1}}, "chain", 0},
          {{{0, 1}, {0, 2}}, "spelling", -5}},
         -5, 2},
        {"with diagonals a diagonal step joins", diagonals, rows({"cat", "dog", "bee"}), {"bo"},
         {{{{0, 2}, {1, 1}}, "", 4}}, 4},
        {"neighbours in a column that ran short are judged from the bottom", plain, rows({"cat", "dog", "bee"}),
         {"db", "ce", "ca"},
         {{{{0, 1}, {0, 2}}, "", 5}, {{{0, 0}, {1, 0}}, "chain", 0}, {{{0, 0}, {1, 2}}, "", 3}}, 8},
        {"only the expected word can be submitted", strict, rows({"dogcat"}), {"dog", "cat"},
         {{across(0, 3), "expected", 0}, {across(3, 3), "", 4}}, 4, -1, {}, "", "cat"},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.name);
        auto session = makeSession(game.rules, game.grid, game.rowsShown);
        session->setSpelling(std::make_shared<Dictionary>(game.dictionary));
        session->setExtraWords(game.extraWords);
        session->setKeywords(std::make_shared<Keywords>(game.keyword));
        session->setExpectedWord(game.expected);
        std::size_t recorded = 0;
        long long total = 0;
        for (std::size_t i = 0; i < game.plays.size(); ++i) {
            SCOPED_TRACE("word " + std::to_string(i));
            const auto& play = game.plays[i];
            // This has to be a copy, because submit may change the columns it is compared with
            // afterwards.
            const GridColumns before = session->columns();
            const auto result = session->submit(play.cells, 1000 * static_cast<long long>(i));
            EXPECT_EQ(result.reason, play.reason);
            EXPECT_EQ(result.score.value, play.value);
            // Accepted and misspelt words are both recorded; the other reasons are refusals, which
            // leave no record and cost nothing.
            const bool counts = play.reason.empty() || play.reason == "spelling";
            EXPECT_EQ(result.recorded(), counts);
            // Ids number the recorded words from 0 without gaps. In the game of repeats and
            // lengths, cat gets 0, the three refusals get -1 and cats gets 1.
            EXPECT_EQ(result.id, counts ? static_cast<int>(recorded) : -1);
            recorded += counts;
            total += play.value;
            EXPECT_EQ(result.total, total);
            // A misspelt word is recorded and costs points, yet its tiles stay, so this check
            // covers it along with the refusals.
            if (!result.accepted()) {
                EXPECT_EQ(session->columns(), before) << "only an accepted word takes tiles away";
            }
        }
        EXPECT_EQ(session->score(), game.total);
        EXPECT_EQ(session->words().size(), recorded);
    }
}

TEST(GameSessionTest, StatisticsCountEveryRecordedWordAndTiesKeepTheEarlierWord)
{
    // cat 4, dog and god 6 + 15 as flushes, xqz misspelt, tiger and bites 7.
    GridColumns grid = rows({"catdogxqztigergodbites"});
    // These are the columns of dog and god. One shared colour makes each a flush, and because both
    // are then worth 21 they tie for the best word.
    for (const int c : {3, 4, 5, 14, 15, 16})
        grid[static_cast<std::size_t>(c)][0].colour = 2;
    auto session = makeSession({{"minWordLength", 3}, {"maxWordLength", 5}, {"bonusFlush", true}, {"minFlushLength", 3}},
                               grid);
    session->setSpelling(std::make_shared<Dictionary>(std::set<std::string>{"cat", "dog", "tiger", "god", "bites"}));
    // Each pair is a start column and a length, and together they use up the whole row. The
    // misspelt xqz at column 6 keeps its tiles, but no later word needs them.
    for (const auto& [from, length] : std::vector<std::pair<int, int>>{{0, 3}, {3, 3}, {6, 3}, {9, 5}, {14, 3}, {17, 5}})
        session->submit(across(from, length), 0);
    const json& stats = session->gameStatistics();
    EXPECT_EQ(stats["words"], 5);
    // Only accepted words add letters: 3 + 3 + 5 + 3 + 5 = 19, without the three of xqz.
    EXPECT_EQ(stats["letters"], 19);
    EXPECT_EQ(stats["words-wrong"], 1);
    EXPECT_EQ(stats["flushes"], 2);
    EXPECT_EQ(stats["word-ln-3"], 3);
    EXPECT_EQ(stats["word-ln-5"], 2);
    // A length nobody played has no key at all, not a zero. It is tested with contains because
    // operator[] on a const json must not be given a missing key.
    EXPECT_FALSE(stats.contains("word-ln-4"));
    // tiger and bites both have 5 letters and are worth 7; tiger was played first and keeps the
    // place.
    EXPECT_EQ(stats["word-long"], (json{{"word", "tiger"}, {"multipliers", {1, 1, 1, 1, 1}}, {"colours", {4, 0, 1, 2, 3}},
                                        {"value", 7}}));
    EXPECT_EQ(stats["word-best"]["word"], "dog");
    EXPECT_EQ(stats["word-best"]["value"], 21);
    // 4 + 21 + 7 + 21 + 7 = 60, less the 21 that xqz costs.
    EXPECT_EQ(session->score(), 39);

    // Best first; equal values put the shorter word first, then the alphabet.
    std::vector<std::string> order;
    for (const auto& record : session->correctWords())
        order.push_back(record["word"]);
    EXPECT_EQ(order, (std::vector<std::string>{"dog", "god", "bites", "tiger", "cat"}));

    session->restart();
    // The keys for lengths, longest and best word must vanish on a restart, while the four
    // counters return to zero.
    EXPECT_EQ(session->gameStatistics(), (json{{"words", 0}, {"letters", 0}, {"words-wrong", 0}, {"flushes", 0}}));
    EXPECT_EQ(session->score(), 0);
    EXPECT_EQ(session->wordData(), "");
}

TEST(GameSessionTest, TheKeywordTestIsAskedOnlyAboutWordsOfAnAllowedLength)
{
    // The game's test records a find for the player, so a word too short or too long is never shown to it.
    auto session = makeSession({{"minWordLength", 3}, {"maxWordLength", 4}}, rows({"abcdeabcab"}));
    // The test keeps its own pointer to read the log after the submits. With no dictionary set,
    // abc can be accepted as a keyword.
    auto keywords = std::make_shared<Keywords>("abc");
    session->setKeywords(keywords);
    // The row splits into abcde, abc and ab. abcde is over the limit of 4 and ab under the limit
    // of 3, so both must be turned down before the keyword test is reached.
    session->submit(across(0, 5), 0);
    session->submit(across(8, 2), 0);
    session->submit(across(5, 3), 0);
    EXPECT_EQ(keywords->asked, std::vector<std::string>{"abc"});
}

TEST(GameSessionTest, AWordRefusedForWantOfADictionaryCostsNothingAndIsNotRecorded)
{
    // check says no to everything, but ready says the answer means nothing yet. If the session
    // looked at check alone, cat would be recorded as misspelt and cost 4 points.
    class Unloaded : public glimmet::core::SpellChecker {
    public:
        bool check(const std::string&) const override { return false; }
        bool ready() const override { return false; }
    };
    auto session = makeSession({{"minWordLength", 3}, {"maxWordLength", 5}}, rows({"catdog"}));
    session->setSpelling(std::make_shared<Unloaded>());
    const auto result = session->submit(across(0, 3), 0);
    EXPECT_EQ(result.reason, "dictionary");
    EXPECT_EQ(result.verdict, glimmet::core::SubmitResult::Verdict::Refused);
    EXPECT_FALSE(result.recorded());
    EXPECT_EQ(session->score(), 0);
    EXPECT_TRUE(session->words().empty());
    // The refused word must leave its tile in place, so it can be played again later.
    EXPECT_EQ(session->columns()[0].size(), 1u);
}

TEST(GameSessionTest, AReplayGivesTheVisibleRecordsNewLettersAndKeepsTheRest)
{
    GameSession::Setup setup;
    setup.fixedGrid = rows({"abc", "def", "ghi"});
    // A multiplier that differs from its neighbours shows whether newLetters moves or resets
    // multipliers.
    setup.fixedGrid->at(1).at(2).multiplier = 3;
    setup.rowsShown = 2;
    // With one ticket in the bag each draw gives 25, so the new letters are known without knowing
    // the random sequence.
    setup.bag = LetterBag({25});
    GameSession session(std::move(setup));
    const GridColumns before = session.columns();
    session.newLetters();
    for (std::size_t c = 0; c < before.size(); ++c)
        for (std::size_t r = 0; r < before[c].size(); ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            const TileRecord& now = session.columns()[c][r];
            EXPECT_EQ(now.letter, r == 0 ? before[c][r].letter : 25) << "only the rows a player sees change";
            EXPECT_EQ(now.colour, before[c][r].colour);
            EXPECT_EQ(now.multiplier, before[c][r].multiplier);
        }
}

TEST(GameSessionTest, AGamesWordDataReplayedOnTheSameGridGivesTheSameTotal)
{
    struct Grid {
        const char* name;
        std::optional<GridColumns> fixed;
    };
    const std::vector<Grid> grids = {
        {"a random grid of the same seed", std::nullopt},
        {"the same fixed grid", rows({"catsdo", "dogsat", "antsea", "seatdo", "oddset"})},
    };
    // Words that start before "n" are known, the others misspelt: a mix of gains and costs.
    class FirstHalf : public glimmet::core::SpellChecker {
    public:
        // The judgement depends on the word alone, so the played and the replayed game get the
        // same answers.
        bool check(const std::string& word) const override { return word.front() < 'n'; }
    };
    // Both games of a pair are built here from equal setups. The shared seed is what makes the two
    // random grids alike, so anything that differed between calls would break the replay.
    const auto start = [](const Grid& grid) {
        GameSession::Setup setup;
        setup.levelConfig = {{"minWordLength", 2}, {"maxWordLength", 6}, {"multipliers", true}, {"colours", 3},
                             {"wordMultiply", true}, {"minWordMultiplyLength", 3}, {"bonusFlush", true},
                             {"minFlushLength", 2}, {"wordRepeat", true}};
        setup.fixedGrid = grid.fixed;
        setup.columns = 6;
        setup.rows = 5;
        // The letters lie on both sides of n, so words may be either known or misspelt.
        setup.bag = LetterBag::fromList("0,1,2,3,4,8,11,13,14,17,18,19");
        setup.seed = 4242;
        auto session = std::make_unique<GameSession>(std::move(setup));
        session->setSpelling(std::make_shared<FirstHalf>());
        return session;
    };
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.name);
        auto played = start(grid);
        for (int k = 0; k < 12; ++k) {
            // Columns 0 to 4 keep column + 1 inside the six columns. Each word takes two
            // neighbours in the bottom row and then the tile above the second.
            const int column = k % 5;
            played->submit({{column, 4}, {column + 1, 4}, {column + 1, 3}}, 700 * k);
        }
        // Some of the twelve plays may be refused, for instance where a column ran short. This
        // makes sure enough words were recorded for the replay to mean something.
        ASSERT_GT(played->words().size(), 3u);
        const std::string data = played->wordData();
        const auto parsed = WordData::parse(data);
        ASSERT_TRUE(parsed.ok()) << parsed.error;

        auto replayed = start(grid);
        // Refused plays are absent from the word data. The replay can still match because a
        // refusal changes neither tiles nor score.
        for (const auto& entry : parsed.words) {
            const auto result = replayed->submit(entry.positions, entry.time);
            EXPECT_EQ(result.entry.word, entry.word);
            EXPECT_EQ(result.accepted(), entry.accepted);
        }
        EXPECT_EQ(replayed->score(), played->score());
        EXPECT_EQ(replayed->wordData(), data);
        EXPECT_EQ(replayed->columns(), played->columns());
    }
}
