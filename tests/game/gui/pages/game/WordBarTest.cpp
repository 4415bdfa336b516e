// Tests of the word bar: the working, bonus and total of scored and refused words as their session
// scored them, the bonus notices, the letters shown, its slide and when it hides.
#include "game/gui/pages/game/WordBar.hpp"

#include "core/GameSession.hpp"
#include "core/LetterTable.hpp"
#include "engine/display/Quad.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/game/GameBarsFixture.hpp"
#include "game/gui/pages/game/ScoreBoard.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

// Default rules of the bar and of most sessions here. Five letters are the threshold for both the
// length factor and the flush, which is why "scarf" is the usual word. The limits 3 and 8 turn up
// again in the texts for refused words.
const json RULES = {{"wordMultiply", true}, {"minWordMultiplyLength", 5}, {"multipliers", true},
                    {"bonusFlush", true},   {"minFlushLength", 5},        {"bonusKeyword", true},
                    {"minWordLength", 3},   {"maxWordLength", 8}};

// Builds the record the grid would send. "result" follows from the error, so the two cannot
// disagree, and "value" stays 0 so that a score shown by the bar cannot have come from the event.
json wordRecord(const std::string& word, std::vector<int> colours, std::vector<int> multipliers, const std::string& error = "")
{
    return {{"word", word},       {"colours", colours}, {"multipliers", multipliers},
            {"result", error.empty()}, {"error", error}, {"value", 0}};
}

// Colours run 0, 1, 2, 3, 4 and start over, so a word long enough for a flush never has a single
// colour. Tests that want the flush spell out equal colours instead.
json plainWord(const std::string& word, const std::string& error = "")
{
    std::vector<int> colours;
    for (std::size_t i = 0; i < word.size(); ++i)
        colours.push_back(static_cast<int>(i % 5));
    return wordRecord(word, colours, std::vector<int>(word.size(), 1), error);
}

void submit(const json& record, int id)
{
    Helper::stageEvent("wordEvent", {{"method", "submit"}, {"info", record}, {"id", id}});
}

// Gives the same answer for any word, so each case decides by itself whether its word is spelt
// correctly.
class Dictionary : public core::SpellChecker {
public:
    explicit Dictionary(bool knowsAll) : m_knowsAll(knowsAll) {}
    bool check(const std::string&) const override { return m_knowsAll; }

private:
    bool m_knowsAll;
};

class OneKeyword : public core::KeywordTest {
public:
    explicit OneKeyword(std::string word) : m_word(std::move(word)) {}
    bool isKeyword(const std::string& word) override { return word == m_word; }

private:
    std::string m_word;
};

// The word played on a grid of one row that holds it, in a session of its own that the bar is shown,
// then announced as the grid announces it.
std::shared_ptr<core::GameSession> play(WordBar& bar, const json& word, const json& rules, bool spelt = true,
                                        const std::string& keyword = "")
{
    const std::string letters = word["word"];
    core::GridColumns columns;
    std::vector<core::Cell> cells;
    // The letter, its colour and its multiplier share one index, so both lists need an entry for
    // each letter. The word then lies along row 0 and the cells pick it from left to right.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        columns.push_back({{letters[i] - 'a', word["colours"][i].get<int>(), word["multipliers"][i].get<int>()}});
        cells.push_back({static_cast<int>(i), 0});
    }
    core::GameSession::Setup setup;
    setup.levelConfig = rules;
    setup.fixedGrid = std::move(columns);
    auto session = std::make_shared<core::GameSession>(std::move(setup));
    session->setSpelling(std::make_shared<Dictionary>(spelt));
    session->setKeywords(std::make_shared<OneKeyword>(keyword));
    // The bar must know the session before the word is announced, because it looks up the score
    // there when the event arrives.
    bar.setSession(session);
    const auto result = session->submit(cells, 0);
    json info = result.record();
    // Blanks the value in the announcement. The figures the bar shows can then come only from the
    // session, found through the id that is sent along.
    info["value"] = 0;
    submit(info, result.id);
    return session;
}

class WordBarTest : public testing::GameBarsFixture {
protected:
    static constexpr float BAR_X = 20;
    static constexpr float BAR_Y = 10;

    void SetUp() override
    {
        // The base fixture goes first, since the recorders listen on what it sets up.
        GameBarsFixture::SetUp();
        scores = record("scoreEvent");
        notices = record("notificationEvent");
        words = record("wordEvent");
    }

    // The width is given in tiles. Nine is the narrowest width tested that still shows the working
    // and the bonus, so most tests use it.
    std::shared_ptr<WordBar> makeBar(float tiles = 9, const std::string& gameType = "", json rules = RULES)
    {
        return add<WordBar>(BAR_X, BAR_Y, {{"width", tiles * TILE}, {"height", TILE}, {"levelConfig", rules},
                                           {"gameType", gameType}});
    }

    int hides() const
    {
        int count = 0;
        // The bar announces its hiding on the same event that brings it words, so the records have
        // to be told apart by method. Each comparison adds 0 or 1.
        for (const auto& params : *words)
            count += Record::text(params, "method") == "hide";
        return count;
    }

    std::vector<std::shared_ptr<Tile>> letterTiles()
    {
        std::vector<std::shared_ptr<Tile>> tiles;
        // The layer also holds the bar's back and whatever else is drawn there, so the cast picks
        // out the letters. They come in drawing order, which the tests also read as the order of
        // the word.
        for (int i = 0; i < layer("quads").numChildren(); ++i)
            if (auto tile = std::dynamic_pointer_cast<Tile>(layer("quads").getChildAt(i)))
                tiles.push_back(tile);
        return tiles;
    }

    std::shared_ptr<std::vector<json>> scores;
    std::shared_ptr<std::vector<json>> notices;
    std::shared_ptr<std::vector<json>> words;
};

TEST_F(WordBarTest, WorkingBonusAndTotalFollowTheScoringRules)
{
    // s, c, a, r, f are worth 1, 2, 1, 1 and 3: S = 8, and five letters multiply by 5.
    struct Case {
        const char* name;
        json word;
        json rules;
        bool spelt;
        std::string keyword;
        std::string working, bonus, total;
        std::vector<std::string> notices;
    };
    json noLengthFactor = RULES;
    noLengthFactor["wordMultiply"] = false;
    // Lowering the minimum to 1 lets the single letter "a" through the length check, so the
    // singular "1 POINT" can be tested.
    noLengthFactor["minWordLength"] = 1;
    json unpaidKeyword = RULES;
    // The keyword still counts as a word although the dictionary refuses it; it merely earns
    // nothing extra. The last case shows this with a total of 80 in place of 90.
    unpaidKeyword["bonusKeyword"] = false;
    const auto scarf = wordRecord("scarf", {0, 1, 0, 1, 0}, {1, 2, 1, 1, 1});
    // The second factor joins length and tiles: 5 letters times one doubled tile is 10, so 8 x 10
    // = 80. Bonuses are added after the multiplication, 80 + 15 = 95, and never appear in the
    // working. A misspelt word skips all of this and shows minus its letter sum, -8.
    const std::vector<Case> cases = {
        {"length and a doubled tile", scarf, RULES, true, "", "= 8 x 10 = 80 POINTS", "", "80 POINTS", {}},
        {"the same word in one colour adds the flush", wordRecord("scarf", {3, 3, 3, 3, 3}, {1, 2, 1, 1, 1}), RULES,
         true, "", "= 8 x 10 = 80 POINTS", "+15", "95 POINTS", {"FLUSH BONUS"}},
        {"misspelt it costs its letters, without factor or flush", wordRecord("scarf", {3, 3, 3, 3, 3}, {1, 2, 1, 1, 1}),
         RULES, false, "", "= -8 POINTS", "", "-8 POINTS", {}},
        {"a factor of 1 shows no multiplication", plainWord("scarf"), noLengthFactor, true, "", "= 8 POINTS", "",
         "8 POINTS", {}},
        {"a word worth one point", plainWord("a"), noLengthFactor, true, "", "= 1 POINT", "", "1 POINT", {}},
        {"a keyword earns its bonus when the rules pay it", scarf, RULES, false, "scarf", "= 8 x 10 = 80 POINTS", "+10",
         "90 POINTS", {"KEYWORD BONUS"}},
        {"and nothing when they do not", scarf, unpaidKeyword, false, "scarf", "= 8 x 10 = 80 POINTS", "", "80 POINTS", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar gets its rules when it is made, so each case needs a new one, with the same
        // rules as its session.
        auto bar = makeBar(9, "", c.rules);
        scores->clear();
        notices->clear();
        play(*bar, c.word, c.rules, c.spelt, c.keyword);
        EXPECT_EQ(bar->workingText(), c.working);
        EXPECT_EQ(bar->bonusText(), c.bonus);
        EXPECT_EQ(bar->totalText(), c.total);
        EXPECT_TRUE(scores->empty()) << "the grid announces the score, not the bar";
        // Must stop the case on a mismatch, because the loop below reads as many notices as are
        // expected.
        ASSERT_EQ(notices->size(), c.notices.size());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            const json& info = (*notices)[i]["info"];
            EXPECT_EQ((*notices)[i]["method"], "add");
            EXPECT_EQ(info["label"], c.notices[i]);
            EXPECT_EQ(info["labelSub"], c.notices[i] == "FLUSH BONUS" ? "+15 POINTS" : "+10 POINTS");
            EXPECT_EQ(info["graphic"], 8);
        }
        bar->removeFromParent();
    }
}

TEST_F(WordBarTest, AMisspeltWordShowsAsAPenaltyThatShakesAndTheNextWordDoesNot)
{
    // "ERD = -4 POINTS" once showed in the colour of a score.
    auto bar = makeBar();
    // The bar lists its texts as working, bonus and total, so index 2 below is the total. All
    // three are compared, the bonus too, although a penalty leaves it blank.
    const auto colours = [&] {
        std::vector<std::uint32_t> found;
        for (const auto& text : bar->texts())
            found.push_back(text->colour());
        return found;
    };
    const auto error = static_cast<std::uint32_t>(Helper::colour("error"));
    const auto normal = services().palettes->rgb(0);
    // If the two colours were the same, the checks below would pass whatever the bar did.
    ASSERT_NE(error, normal);

    play(*bar, plainWord("scarf"), RULES, false);
    EXPECT_EQ(colours(), std::vector<std::uint32_t>(3, error));
    const auto total = bar->texts()[2];
    // baseX is the place the text returns to. Comparing with it keeps the test independent of the
    // text's width.
    const float rest = total->baseX;
    advance(WordBar::SHAKE_SWING_TIME);
    EXPECT_NE(total->x(), rest) << "a penalty shakes";
    // One swing has passed already, and ten more are enough for the shake to finish. The text has
    // to end exactly on its base, or repeated penalties would shift it bit by bit.
    advance(10 * WordBar::SHAKE_SWING_TIME);
    EXPECT_FLOAT_EQ(total->x(), rest) << "and comes to rest where it stood";

    // The same bar is used again on purpose: the error colour and the shake of the word before
    // must be undone, not just left unset.
    play(*bar, plainWord("cab"), RULES, true);
    EXPECT_EQ(colours(), std::vector<std::uint32_t>(3, normal));
    advance(WordBar::SHAKE_SWING_TIME);
    EXPECT_FLOAT_EQ(total->x(), total->baseX) << "a scored word keeps still";
}

TEST_F(WordBarTest, RefusedWordsShowTheirErrorAndCostNothing)
{
    struct Case {
        std::string error;
        std::string word;
        std::string working;
    };
    // The numbers in the length texts come from the rules, 3 from "minWordLength" and 8 from
    // "maxWordLength". Changing RULES changes these expectations as well.
    const std::vector<Case> cases = {
        {"repeat", "scarf", "ALREADY PLAYED"},
        {"short", "at", "AT LEAST 3 LETTERS"},
        {"long", "scarfpins", "AT MOST 8 LETTERS"},
        // Only the lengths fill in a number.
        {"dictionary", "scarf", "NO DICTIONARY: XXX"},
    };
    // A score board listens alongside the bar, so a refused word that did cost something would
    // also show up as a score other than 0.
    auto board = add<ScoreBoard>(0, 200, json::object());
    auto bar = makeBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The grid records none of these words, so they come with no id.
        submit(plainWord(c.word, c.error), -1);
        EXPECT_EQ(bar->workingText(), c.working);
        EXPECT_EQ(bar->bonusText(), "");
        EXPECT_EQ(bar->totalText(), "");
        // The letters appear even for a refused word, so the player can see which word the message
        // is about.
        EXPECT_EQ(bar->shownLetters(), c.word);
    }
    EXPECT_TRUE(scores->empty());
    EXPECT_TRUE(notices->empty());
    EXPECT_EQ(board->score(), 0);
}

TEST_F(WordBarTest, TenLettersShowWholeAndLongerWordsAreCutToSevenAndThreeDots)
{
    const int dot = core::LetterTable::numberFromCharacter(".");
    struct Case {
        std::string word;
        std::string shown;
    };
    auto bar = makeBar();
    // Ten letters are the most that fit whole. Eleven become seven letters and three dots, so both
    // words fill exactly ten tiles.
    for (const auto& c : {Case{"abcdefghij", "abcdefghij"}, Case{"abcdefghijk", "abcdefg..."}}) {
        SCOPED_TRACE(c.word);
        json word = plainWord(c.word);
        submit(word, 0);
        EXPECT_EQ(bar->shownLetters(), c.shown);
        const auto tiles = letterTiles();
        ASSERT_EQ(tiles.size(), c.shown.size()) << "the previous word's tiles are gone";
        // Letters are drawn at half size and stand a little over half a tile apart, rounded up to
        // whole pixels. With a tile of 60 the step is ceil(31.8) = 32.
        const float step = std::ceil(0.53f * TILE);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const int glyph = c.shown[i] == '.' ? dot : core::LetterTable::numberFromCharacter(std::string(1, c.shown[i]));
            EXPECT_EQ(tiles[i]->letter(), glyph) << i;
            // The dots keep the colours of the letters they replace: tile 7 is a dot but takes the
            // colour of the word's eighth letter.
            EXPECT_EQ(tiles[i]->colourIndex(), word["colours"][i].get<int>()) << i;
            EXPECT_EQ(Record::text(tiles[i]->config, "size"), "half");
            EXPECT_FLOAT_EQ(tiles[i]->x(), BAR_X + std::round(TILE / 4) + static_cast<float>(i) * step) << i;
        }
        // Read before any time passes, so this is the state at the moment the word arrives.
        EXPECT_FLOAT_EQ(tiles.front()->alpha(), 0) << "letters fade in";
        advance(0.8);
        EXPECT_FLOAT_EQ(tiles.front()->alpha(), 1);
    }
}

TEST_F(WordBarTest, SlidesOverTheTopRowWithItsPartsAndBackAfterTheHide)
{
    auto bar = makeBar();
    auto back = layer("quads").getChildAt(0);
    EXPECT_FALSE(bar->shown());
    submit(plainWord("scarf"), 0);
    EXPECT_TRUE(bar->shown());
    // The slide down takes no more than 0.4 seconds. Down means a larger y, and the back and the
    // letters have to travel with the bar.
    advance(0.4);
    EXPECT_FLOAT_EQ(bar->y(), BAR_Y + TILE);
    EXPECT_FLOAT_EQ(back->y(), BAR_Y + TILE);
    EXPECT_FLOAT_EQ(letterTiles().front()->y(), BAR_Y + TILE + std::round(TILE / 4));
    // Brings the time since the word to 0.4 + 0.8 = 1.2 seconds, when the bar announces its hide.
    advance(0.8);
    EXPECT_EQ(hides(), 1);
    // The bar counts as hidden as soon as the hide is announced, while it still stands over the
    // top row. The slide back follows and takes up to 0.3 seconds.
    EXPECT_FALSE(bar->shown());
    advance(0.3);
    EXPECT_FLOAT_EQ(bar->y(), BAR_Y);
    EXPECT_FLOAT_EQ(back->y(), BAR_Y);
}

TEST_F(WordBarTest, HidesAfterItsPauseLongerInTheTutorial)
{
    // The wait runs from the word's arrival and includes the slide down. It is checked 0.05
    // seconds before and after, so the length of a single frame does not matter.
    for (const auto& [gameType, wait] : {std::pair{"", 1.2}, std::pair{"tutorial", 2.4}}) {
        SCOPED_TRACE(gameType);
        auto bar = makeBar(9, gameType);
        // Drops what the previous bar announced, so the count of hides starts from 0 for each game
        // type.
        words->clear();
        submit(plainWord("scarf"), 0);
        advance(wait - 0.05);
        EXPECT_EQ(hides(), 0);
        advance(0.1);
        EXPECT_EQ(hides(), 1);
        // The first bar would otherwise hear the second word too and announce a hide of its own,
        // spoiling the count.
        bar->removeFromParent();
    }
}

TEST_F(WordBarTest, ASecondWordWithinTheShowTimeReplacesTheFirstAndRestartsTheHide)
{
    auto bar = makeBar();
    submit(plainWord("scarf"), 0);
    // Half of the first word's 1.2 seconds has passed, so its hide is still waiting when the
    // second word comes.
    advance(0.6);
    submit(plainWord("tide"), 1);
    EXPECT_EQ(bar->shownLetters(), "tide");
    const auto tiles = letterTiles();
    ASSERT_EQ(tiles.size(), 4u);
    // The first word's tiles show the second's letters; its fifth goes, and no glyph stays behind.
    ASSERT_EQ(layer("graphics").numChildren(), 4);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(layer("graphics").getChildAt(static_cast<int>(i)), tiles[i]->letterImage()) << i;
        EXPECT_EQ(tiles[i]->letterImage()->texture(), texture("letters", core::LetterTable::numberFromCharacter(std::string(1, "tide"[i]))));
        EXPECT_FLOAT_EQ(tiles[i]->alpha(), 0) << "each letter fades in anew";
    }
    // Now 1.3 seconds after the first word, past the 1.2 at which its hide was due, but only 0.7
    // after the second.
    advance(0.7);
    EXPECT_EQ(hides(), 0) << "the first word's hide was cancelled";
    EXPECT_TRUE(bar->shown());
    // The second word's hide is due at 0.6 + 1.2 = 1.8 seconds from the start. This step reaches
    // 1.85, and the count must be 1, so the cancelled hide did not come late either.
    advance(0.55);
    EXPECT_EQ(hides(), 1);
}

TEST_F(WordBarTest, TheLettersOfTheNextWordStandOverWhateverCameIntoTheirLayerMeanwhile)
{
    auto bar = makeBar();
    submit(plainWord("scarf"), 0);
    // Added after the first word's tiles, so it lies over them. Tiles that are reused in place
    // would stay beneath it.
    auto cover = layer("quads").addChild(std::make_shared<engine::Quad>(10, 10));
    submit(plainWord("tide"), 1);
    // The third word has as many letters as the second, so the tiles must also come to the top
    // when none is added or removed.
    submit(plainWord("cabs"), 2);
    const auto tiles = letterTiles();
    ASSERT_EQ(tiles.size(), 4u);
    // Children later in a layer are drawn over earlier ones, so the last four must be the tiles in
    // word order, with the cover directly below them.
    const int count = layer("quads").numChildren();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(layer("quads").getChildAt(count - 4 + static_cast<int>(i)), tiles[i]) << i;
    EXPECT_EQ(layer("quads").getChildAt(count - 5), cover);

    // A longer word's new tiles come after the re-skinned ones, their glyphs over those.
    submit(plainWord("scarfed"), 3);
    // Going from four letters to seven mixes four reused tiles with three new ones. The order must
    // run through both groups without a break.
    const auto longer = letterTiles();
    ASSERT_EQ(longer.size(), 7u);
    const int glyphs = layer("graphics").numChildren();
    // Keeps the index below from turning negative if glyphs are missing. The layer may hold more
    // than seven.
    ASSERT_GE(glyphs, 7);
    for (std::size_t i = 0; i < longer.size(); ++i)
        EXPECT_EQ(layer("graphics").getChildAt(glyphs - 7 + static_cast<int>(i)), longer[i]->letterImage()) << i;
}

TEST_F(WordBarTest, ABarNarrowerThanNineTilesShowsOnlyTheTotal)
{
    for (const auto& [tiles, wide] : {std::pair{8.0f, false}, std::pair{9.0f, true}}) {
        SCOPED_TRACE(tiles);
        auto bar = makeBar(tiles);
        play(*bar, wordRecord("scarf", {3, 3, 3, 3, 3}, {1, 1, 1, 1, 1}), RULES);
        // The width decides whether the working and the bonus are shown, not whether they are
        // worked out. The total is the same either way: 8 x 5 + 15 = 55.
        EXPECT_EQ(bar->workingVisible(), wide);
        EXPECT_EQ(bar->bonusVisible(), wide);
        EXPECT_EQ(bar->totalText(), "55 POINTS");
        bar->removeFromParent();
    }
}

TEST_F(WordBarTest, WorkingTextStartsAfterTheLettersAndTheBonusAfterTheWorking)
{
    auto bar = makeBar();
    play(*bar, wordRecord("scarf", {3, 3, 3, 3, 3}, {1, 1, 1, 1, 1}), RULES);
    std::shared_ptr<QuickText> working;
    std::shared_ptr<QuickText> bonus;
    for (int i = 0; i < layer("text").numChildren(); ++i)
        if (auto text = std::dynamic_pointer_cast<QuickText>(layer("text").getChildAt(i))) {
            // The texts are found by what they show. That works because "= 8 x 5 = 40 POINTS" and
            // "+15" differ; a word without a bonus would not do for this test.
            if (text->text() == bar->workingText())
                working = text;
            if (text->text() == bar->bonusText())
                bonus = text;
        }
    ASSERT_TRUE(working && bonus);
    // The left margin, five letter steps and a small gap. With a tile of 60 this is 20 + 15 + 5 *
    // 32 + 5 = 200.
    const float start = BAR_X + std::round(TILE / 4) + 5 * std::ceil(0.53f * TILE) + std::ceil(0.08f * TILE);
    EXPECT_FLOAT_EQ(working->x(), start);
    const auto bounds = working->textBounds();
    // The bounds start at their own offset within the text, so x + width gives the drawn right
    // edge. Half a tile of space follows before the bonus.
    EXPECT_FLOAT_EQ(bonus->x(), start + bounds.x + bounds.width + TILE / 2);
}

} // namespace
} // namespace glimmet
