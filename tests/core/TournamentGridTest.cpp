// Tests of tournament grids: one seed one grid, tiles the grid data string can carry, and columns
// deep enough that a whole game of the longest words never empties one.
#include "core/TournamentGrid.hpp"

#include "core/GameSession.hpp"
#include "core/GridData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace glimmet::core {
namespace {

// Checks that a tournament grid follows from its seed, survives the trip through its text form and
// obeys bag and rules. The last test plays a whole game on such a grid: it sizes the columns with
// recordsFor, hands the grid to a session and submits words from one column until the game's word
// count is reached.
const nlohmann::json RULES = {{"multipliers", true}, {"colours", 5}, {"maxWordLength", 15}};

TEST(TournamentGridTest, OneSeedGivesOneGridThatReadsBackFromItsText)
{
    const LetterBag bag = LetterBag::fromList("0,0,4,8,14,18,19");
    const GridColumns grid = TournamentGrid::make(bag, RULES, 15, 60, 42);
    ASSERT_EQ(grid.size(), 15u);
    for (const auto& column : grid)
        ASSERT_EQ(column.size(), 60u);
    EXPECT_EQ(TournamentGrid::make(bag, RULES, 15, 60, 42), grid);
    EXPECT_NE(TournamentGrid::make(bag, RULES, 15, 60, 43), grid);

    // Writing and parsing must give back the very same tiles, so letter, colour and multiplier all
    // have to fit the text form.
    const auto parsed = GridData::parse(GridData::write(grid));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.columns, grid);
}

TEST(TournamentGridTest, TilesFollowTheBagAndTheRules)
{
    struct Case {
        const char* name;
        nlohmann::json rules;
        int colours;
        bool multiplied;
    };
    const Case cases[] = {
        {"five colours with multipliers", RULES, 5, true},
        {"multipliers off", {{"multipliers", false}, {"colours", 3}}, 3, false},
        // One digit per colour in the grid data string: more than ten could never reach a player.
        {"too many colours for the grid data", {{"multipliers", true}, {"colours", 40}}, 10, true},
    };
    const LetterBag bag = LetterBag::fromList("2,4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten columns of 200 give 2000 tiles, enough for every colour and some multiplier to turn
        // up with this seed.
        const GridColumns grid = TournamentGrid::make(bag, c.rules, 10, 200, 7);
        std::set<int> colours;
        bool multiplied = false;
        for (const auto& column : grid) {
            for (const auto& tile : column) {
                ASSERT_TRUE(tile.letter == 2 || tile.letter == 4);
                colours.insert(tile.colour);
                multiplied = multiplied || tile.multiplier != 1;
            }
        }
        EXPECT_EQ(static_cast<int>(colours.size()), c.colours);
        // Together with the count above this proves that every colour from 0 up occurs: ten
        // different colours with 9 as the highest can only be 0 to 9.
        EXPECT_EQ(*colours.rbegin(), c.colours - 1);
        EXPECT_EQ(multiplied, c.multiplied);
        EXPECT_FALSE(GridData::write(grid).empty());
    }
}

// Accepts every text, so the random letters of the column cannot get a word refused for its
// spelling.
class EveryWord : public SpellChecker {
public:
    bool check(const std::string&) const override { return true; }
};

TEST(TournamentGridTest, AGameOfTheLongestWordsInOneColumnLeavesItFull)
{
    struct Case {
        int rowsShown;
        int maxWordLength;
    };
    // The three cases let the rows shown, the word length, or both at once limit the words: 10, 4
    // and 3 tiles.
    for (const Case c : {Case{10, 15}, Case{10, 4}, Case{3, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.rowsShown << " rows shown, words of at most " << c.maxWordLength);
        // Repeats are allowed because random letters in one column may spell the same word twice,
        // which would otherwise be refused.
        const nlohmann::json rules = {{"minWordLength", 2}, {"maxWordLength", c.maxWordLength}, {"wordRepeat", true}};
        GameSession::Setup setup;
        setup.levelConfig = rules;
        // The depth comes from the same rules and rows that the session gets; other values here
        // would size the column for a different game.
        setup.fixedGrid = TournamentGrid::make(LetterBag(), rules, 2, TournamentGrid::recordsFor(rules, c.rowsShown), 1);
        setup.rowsShown = c.rowsShown;
        GameSession session(std::move(setup));
        session.setSpelling(std::make_shared<EveryWord>());

        // Every word straight up column 0 from its bottom tile, as long as the rules let it be.
        const int length = std::min(c.rowsShown, c.maxWordLength);
        for (int word = 0; word < TournamentGrid::GAME_WORDS; ++word) {
            // The bottom tile is the last entry of the column, so its index is taken afresh from
            // the current size for every word.
            const int bottom = static_cast<int>(session.columns()[0].size()) - 1;
            std::vector<Cell> cells;
            // The cells run upwards one row at a time, so each is a straight neighbour of the one
            // before and needs no diagonals.
            for (int i = 0; i < length; ++i)
                cells.push_back({0, bottom - i});
            ASSERT_TRUE(session.submit(cells, word).accepted()) << "word " << word;
        }
        // After the last word the column must still fill all rows shown; a grid made too shallow
        // would end with fewer tiles.
        EXPECT_EQ(static_cast<int>(session.columns()[0].size()), c.rowsShown);
    }
}

} // namespace
} // namespace glimmet::core
