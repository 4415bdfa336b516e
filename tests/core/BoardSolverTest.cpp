// Tests of the board solver on small grids with known answers: diagonals, repeated letters, tiles
// used once, the length limits, rows out of reach, the best chain of a word, and the order.
#include "core/BoardSolver.hpp"
#include "core/support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using glimmet::core::BoardSolver;
using glimmet::core::GameSession;
using glimmet::core::GridColumns;
using glimmet::core::Scoring;
using glimmet::core::SolvedWord;
using glimmet::core::WordList;
using glimmet::core::testing::rows;
using Dictionary = glimmet::core::testing::WordList;
using nlohmann::json;

namespace {

json rules(bool diagonals, int minLength = 2, int maxLength = 15)
{
    return {{"diagonals", diagonals}, {"minWordLength", minLength}, {"maxWordLength", maxLength},
            {"multipliers", true}, {"wordMultiply", false}, {"bonusFlush", true}, {"minFlushLength", 3}};
}

std::unique_ptr<GameSession> session(json levelConfig, GridColumns grid, int rowsShown = -1)
{
    GameSession::Setup setup;
    setup.levelConfig = std::move(levelConfig);
    setup.fixedGrid = std::move(grid);
    setup.rowsShown = rowsShown;
    return std::make_unique<GameSession>(std::move(setup));
}

std::vector<std::string> texts(const std::vector<SolvedWord>& found)
{
    std::vector<std::string> out;
    for (const auto& word : found)
        out.push_back(word.word);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(BoardSolverTest, FindsExactlyTheWordsTheRulesAllow)
{
    const auto words = WordList::build({"cat", "cats", "act", "acts", "sat", "at", "as", "tat", "ana", "nan", "anna", "ca"});
    const struct {
        const char* what;
        std::vector<std::string> grid;
        json levelConfig;
        std::vector<std::string> expected;
    } cases[] = {
        // c a
        // t s
        {"diagonals on", {"ca", "ts"}, rules(true), {"act", "acts", "as", "at", "ca", "cat", "cats", "sat"}},
        {"diagonals off", {"ca", "ts"}, rules(false), {"act", "acts", "as", "ca"}},
        {"shortest three", {"ca", "ts"}, rules(true, 3), {"act", "acts", "cat", "cats", "sat"}},
        {"longest three", {"ca", "ts"}, rules(true, 3, 3), {"act", "cat", "sat"}},
        // two a tiles but one n: "nan" and "anna" would need a tile twice
        {"repeated letter", {"ana"}, rules(true), {"ana"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts(BoardSolver::solve(*session(c.levelConfig, rows(c.grid)), words)), c.expected);
    }
}

TEST(BoardSolverTest, EveryChainFoundIsAcceptedByTheSessionAtTheSameValue)
{
    // The top row is out of reach, so no word may pass through its t tiles.
    const std::set<std::string> dictionary = {"cat", "cats", "act", "acts", "sat", "at", "as", "ta", "sa", "tat"};
    const auto words = WordList::build({dictionary.begin(), dictionary.end()});
    const auto grid = rows({"tt", "ca", "ts"});
    const auto found = BoardSolver::solve(*session(rules(true), grid, 2), words);
    EXPECT_EQ(texts(found), (std::vector<std::string> {"act", "acts", "as", "at", "cat", "cats", "sa", "sat", "ta"}));
    for (const auto& word : found) {
        SCOPED_TRACE(word.word);
        auto replay = session(rules(true), grid, 2);
        replay->setSpelling(std::make_shared<Dictionary>(dictionary));
        const auto result = replay->submit(word.cells, 0);
        EXPECT_TRUE(result.accepted()) << result.reason;
        EXPECT_EQ(result.word, word.word);
        EXPECT_EQ(result.score.value, word.score.value);
    }
}

TEST(BoardSolverTest, KeepsEachWordsBestChainAndSortsByScoreThenLengthThenText)
{
    // One row a t a t with the first a tripled and the last t doubled.
    const GridColumns grid = {{{0, 0, 3}}, {{19, 1, 1}}, {{0, 2, 1}}, {{19, 3, 2}}};
    const auto words = WordList::build({"at", "ta", "ata", "tat", "aa"});
    const auto found = BoardSolver::solve(*session(rules(false), grid), words);
    std::vector<std::pair<std::string, long long>> order;
    for (const auto& word : found)
        order.emplace_back(word.word, word.score.value);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, long long>> {{"ata", 9}, {"at", 6}, {"ta", 6}, {"tat", 6}}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[1].multipliers, (std::vector<int> {3, 1}));
    EXPECT_EQ(found[1].cells, (std::vector<glimmet::core::Cell> {{0, 0}, {1, 0}}));
}
