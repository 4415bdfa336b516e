// Tests of the statistic box: setting and goal wordings, value tiles in both layouts, the label's
// start, border lines, moves and fades that carry every part, palette changes and tear-down.
#include "game/gui/pages/generic/GenericStatisticBox.hpp"

#include "core/LetterTable.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using glimmet::services;
using glimmet::Assets;
using glimmet::GenericStatisticBox;
using glimmet::Helper;
using nlohmann::json;

namespace {

// At tile size 60: tile step 32, label gap 35, right margin 10, half tile 30.
constexpr float TILE_STEP = 32;
// Counted from the left edge of the last tile, not its right: two tiles from 20 put the label at
// 20 + 32 + 35 = 87.
constexpr float LABEL_GAP = 35;

class GenericStatisticBoxTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        // Must come first: the texts, icon and cookie below go into the services that the tests
        // read.
        ToolkitFixture::SetUp();
        // The texts use several placeholder forms on purpose: XXX for settings, names in braces
        // for goals, both {string} and {STRING}, and units that resolve to a single or multiple
        // word. The expected wordings depend on these exact texts.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"game-settings-on", "On"},
                 {"game-settings-off", "Off"},
                 {"game-settings-diagonals", "Diagonal words: XXX"},
                 {"game-settings-time", "Time: XXX seconds"},
                 {"game-level-goal-words", "FIND {value} x {length} LETTER {units-words}"},
                 {"game-level-goal-points", "SCORE {value} {units-points}"},
                 {"game-level-goal-find", "Find '{STRING}'"},
                 {"game-level-goal-start", "{value} {units-words} starting '{string}'"},
                 {"game-level-goal-letterset", "Use the letters {letters}"},
                 {"game-level-goal-letterset-start", "All to start with {letters}"},
                 {"game-level-goal-letterset-range", "Use every letter from {low} to {high}"},
                 {"game-level-goal-flushes", "{value} {units-flushes}"},
                 {"or", "or"},
                 {"units-words-single", "word"},
                 {"units-words-multiple", "words"},
                 {"units-points-single", "point"},
                 {"units-points-multiple", "points"},
                 {"units-flushes-single", "flush"},
                 {"units-flushes-multiple", "flushes"}})
            services().dictionary->addWord(id, text);
        // The same number as calendar in the tile test; the two must stay equal.
        services().icons["calendar"] = 7;
        // Kept in memory, with one user whom userID picks. The goal text for {username} is
        // expected to show only the first name, ANNA.
        services().cookie = std::make_shared<glimmet::CookieManager>(
            "glimmet", false,
            std::make_shared<glimmet::MemoryCookieStorage>(json{{"users", {{{"name", "Anna Smith"}}}}, {"userID", "0"}}));
    }

    // Boxes stay on the stage until removed, and by default share one position, so tests that
    // count layer children or loop over cases take care of removal themselves.
    std::shared_ptr<GenericStatisticBox> box(json config, float x = 20, float y = 30)
    {
        config["width"] = 300;
        config["height"] = 40;
        return add<GenericStatisticBox>(x, y, config);
    }
};

} // namespace

TEST_F(GenericStatisticBoxTest, SettingWordings)
{
    struct Case {
        const char* name;
        json value;
        const char* text;
    };
    // The table's text is put in upper case but an inserted value is not: "all" stays as given. On
    // and Off come from the table and so do change. True and 1 read alike, and 90.0 loses its
    // fraction.
    const Case cases[] = {
        {"diagonals", true, "DIAGONAL WORDS: ON"},  {"diagonals", 1, "DIAGONAL WORDS: ON"},
        {"diagonals", false, "DIAGONAL WORDS: OFF"}, {"diagonals", 0, "DIAGONAL WORDS: OFF"},
        {"time", 4, "TIME: 4 SECONDS"},              {"time", 90.0, "TIME: 90 SECONDS"},
        {"time", "all", "TIME: all SECONDS"},
        // A rule without a text shows the table's missing marker, as every missing text does.
        {"stars", 3, "N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value.dump());
        // The wording needs no box, so it is checked here apart from any layout.
        EXPECT_EQ(GenericStatisticBox::settingWording(c.name, c.value), c.text);
    }
}

TEST_F(GenericStatisticBoxTest, GoalWordingsForEveryKindOfGoal)
{
    struct Case {
        json goal;
        const char* text;
    };
    // A text for type and value together wins, as with letterset and "start"; otherwise the type's
    // own text serves. The unit follows value and not length: 1 gives WORD even at length 7, while
    // "no" and "all" give the multiple. Letters are joined by commas, with OR before the last only
    // in the "start" wording, and a lone letter gets neither.
    const Case cases[] = {
        {{{"type", "words"}, {"value", 3}, {"length", 5}}, "FIND 3 x 5 LETTER WORDS"},
        {{{"type", "words"}, {"value", 1}, {"length", 7}}, "FIND 1 x 7 LETTER WORD"},
        {{{"type", "points"}, {"value", 250}}, "SCORE 250 POINTS"},
        // No type-and-value text: the type's own text.
        {{{"type", "find"}, {"value", 1}, {"string", "cat"}}, "FIND 'CAT'"},
        {{{"type", "find"}, {"value", 1}, {"string", "{username}"}}, "FIND 'ANNA'"},
        {{{"type", "start"}, {"value", "all"}, {"string", "re"}}, "ALL WORDS STARTING 'RE'"},
        {{{"type", "flushes"}, {"value", "no"}}, "NO FLUSHES"},
        {{{"type", "letterset"}, {"value", "start"}, {"letters", "a|b|c"}}, "ALL TO START WITH A,B OR C"},
        {{{"type", "letterset"}, {"value", "start"}, {"letters", "q"}}, "ALL TO START WITH Q"},
        {{{"type", "letterset"}, {"value", ""}, {"letters", "a|b|c"}}, "USE THE LETTERS A,B,C"},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "a"}, {"high", "e"}}, "USE EVERY LETTER FROM A TO E"},
        // A type without a text shows the missing-text marker; what is no goal at all, nothing.
        {{{"type", "sideways"}, {"value", 2}}, "N/A"},
        {json::array({1, 2}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal.dump());
        EXPECT_EQ(GenericStatisticBox::goalWording(c.goal), c.text);
    }
}

TEST_F(GenericStatisticBoxTest, TypedBoxesWordTheirLabelWhenBuilt)
{
    // The part of the type after "setting-" names the rule and the label carries its value. For a
    // goal the label is the whole goal record.
    auto setting = box({{"type", "setting-diagonals"}, {"label", 1}});
    auto goal = box({{"type", "goal"}, {"label", {{"type", "points"}, {"value", 100}}}});
    auto plain = box({{"label", "Games played"}});
    EXPECT_EQ(setting->label()->text(), "DIAGONAL WORDS: ON");
    EXPECT_EQ(goal->label()->text(), "SCORE 100 POINTS");
    // Without a type the label is shown as given, not even put in upper case.
    EXPECT_EQ(plain->label()->text(), "Games played");
}

TEST_F(GenericStatisticBoxTest, ValueTilesAndWhereTheLabelStarts)
{
    // glyphs and colours run in parallel, one entry per tile. firstTileX is not read when there
    // are no tiles, so the 0 of the empty value means nothing.
    struct Case {
        const char* name;
        json config;
        std::vector<int> glyphs;
        std::vector<int> colours;
        float firstTileX;
        float labelX;
    };
    // The number that SetUp stores for the icon; a value "icon-calendar" must give this one tile
    // instead of one tile per character.
    const int calendar = 7;
    // The box is 300 wide and 40 high at (20, 30): a right layout ends the last tile 10 before the end.
    const Case cases[] = {
        {"digits at the left", {{"value", "42"}, {"colour", 2}}, {29, 27}, {2, 2}, 20, 20 + TILE_STEP + LABEL_GAP},
        {"per-character colours", {{"value", "abc"}, {"colour", 1}, {"colours", {3, 4}}}, {0, 1, 2}, {3, 4, 1}, 20,
         20 + 2 * TILE_STEP + LABEL_GAP},
        {"number value", {{"value", 7}}, {32}, {0}, 20, 20 + LABEL_GAP},
        {"empty value", {{"value", ""}}, {}, {}, 0, 20},
        {"icon", {{"value", "icon-calendar"}, {"colour", 4}}, {calendar}, {4}, 20, 20 + LABEL_GAP},
        {"icon at the right", {{"value", "icon-calendar"}, {"layout", "right"}}, {calendar}, {0}, 20 + 300 - 30 - 10, 20},
        {"digits at the right", {{"value", "123"}, {"layout", "right"}}, {26, 27, 28}, {0, 0, 0},
         20 + 300 - 10 - 30 - 2 * TILE_STEP, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = box(c.config);
        // Guards the indexing of made->tiles() below; a wrong count ends the test.
        ASSERT_EQ(made->tiles().size(), c.glyphs.size());
        for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
            const auto& tile = made->tiles()[i];
            EXPECT_EQ(tile->config["letter"], c.glyphs[i]) << i;
            EXPECT_EQ(tile->config["colour"], c.colours[i]) << i;
            EXPECT_EQ(tile->config["size"], "half");
            EXPECT_FLOAT_EQ(tile->x(), c.firstTileX + TILE_STEP * static_cast<float>(i));
            // Half tiles are 30 high in a box of 40, so 5 above them centres them.
            EXPECT_FLOAT_EQ(tile->y(), 30 + 5);
            EXPECT_EQ(tile->parent(), &layer("quads"));
        }
        EXPECT_FLOAT_EQ(made->label()->x(), c.labelX);
        // The label's box reaches the full end of the statistic box, 320, in both layouts; no
        // right margin is taken off here.
        EXPECT_FLOAT_EQ(made->label()->x() + made->label()->boxWidth(), 20 + 300);
        // The next case builds its box on the same spot.
        made->removeFromParent();
    }
}

TEST_F(GenericStatisticBoxTest, ALongWordClosesUpItsTilesBeforeTheRightText)
{
    // Ten tiles at the full step would end at 20 + 9 * 32 + 30 = 338, past the box and under the right text.
    for (const char* right : {"198", ""}) {
        // The empty second text is the control case: the same ten tiles with nothing at the right.
        SCOPED_TRACE(right);
        auto made = box({{"value", "natterings"}, {"labelRight", right}});
        // x is the left edge of the last tile, so its half size of 30 is added to get the end.
        const float tilesEnd = made->tiles().back()->x() + 30;
        if (*right) {
            // textBounds() is relative to the text's own position, so the two are added to find
            // where the drawn characters begin. The text's box is no help, as it starts at the
            // left of the statistic box.
            const auto& text = *made->labelRight();
            EXPECT_LT(tilesEnd, text.x() + text.textBounds().x);
            // The gap to the text must stay under one half tile, which rules out squeezing the
            // tiles more than the text demands.
            EXPECT_GT(tilesEnd, text.x() + text.textBounds().x - 30) << "closed up only as far as needed";
            EXPECT_GT(made->label()->x(), made->tiles().back()->x()) << "the label still follows the last tile";
            const auto& label = *made->label();
            // If the label already starts past the right text's edge, the maximum is its own x,
            // and the check then demands a width of zero or less.
            EXPECT_LE(label.x() + label.boxWidth(), std::max(label.x(), text.x() + text.textBounds().x))
                << "nor does the label run under the right text";
        } else {
            EXPECT_FLOAT_EQ(made->tiles()[1]->x() - made->tiles()[0]->x(), TILE_STEP) << "nothing to make room for";
        }
        made->removeFromParent();
    }
}

TEST_F(GenericStatisticBoxTest, SideTextsBordersAndTheirAlpha)
{
    // The empty value leaves no tiles, so only texts and lines are in play.
    auto made = box({{"value", ""}, {"labelRight", "12 wins"}, {"labelMiddle", "No games"}, {"delay", 0.2}});
    ASSERT_NE(made->labelRight(), nullptr);
    ASSERT_NE(made->labelMiddle(), nullptr);
    // The right text keeps the margin of 10 from the box's end, while the middle text below uses
    // the full width and so centres on the whole box.
    EXPECT_FLOAT_EQ(made->labelRight()->boxWidth(), 300 - 10);
    EXPECT_FLOAT_EQ(made->labelMiddle()->boxWidth(), 300);
    EXPECT_EQ(made->labelRight()->parent(), &layer("text"));

    ASSERT_NE(made->lineRight(), nullptr);
    // The line lies inside the box: 299 is one less than the width, as 39 below is one less than
    // the height.
    EXPECT_FLOAT_EQ(made->lineRight()->x(), 20 + 299);
    EXPECT_FLOAT_EQ(made->lineRight()->height(), 40);
    EXPECT_FLOAT_EQ(made->lineBottom()->y(), 30 + 39);
    EXPECT_FLOAT_EQ(made->lineBottom()->width(), 300);
    EXPECT_EQ(made->lineBottom()->colour(), static_cast<std::uint32_t>(Helper::colour("greyBorder")));

    // Transparent until the delay has passed, then fully shown, the lines at half.
    advance(0.2);
    // Exactly at the end of the delay the fade has not moved yet; 0.6 s later it must be complete.
    EXPECT_FLOAT_EQ(made->label()->alpha(), 0);
    advance(0.6);
    EXPECT_FLOAT_EQ(made->label()->alpha(), 1);
    EXPECT_FLOAT_EQ(made->labelMiddle()->alpha(), 1);
    EXPECT_FLOAT_EQ(made->lineRight()->alpha(), GenericStatisticBox::BORDER_ALPHA);
    // An alpha set on the box reaches texts as it is but lines scaled by their own share: 0.4 *
    // 0.5 = 0.2.
    made->setAlpha(0.4f);
    EXPECT_FLOAT_EQ(made->labelRight()->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(made->lineBottom()->alpha(), 0.2f);

    // Lines are drawn unless border is false; the box above got them without asking.
    auto bare = box({{"border", false}});
    EXPECT_EQ(bare->lineRight(), nullptr);
    EXPECT_EQ(bare->lineBottom(), nullptr);
}

TEST_F(GenericStatisticBoxTest, MovesCarryEveryPartAndTearDownTakesThemAway)
{
    auto made = box({{"value", "12"}, {"labelRight", "r"}});
    // The axes are set one at a time, so a part that follows only one of them shows up in the
    // checks below.
    made->setX(120);
    made->setY(80);
    EXPECT_FLOAT_EQ(made->tiles()[0]->x(), 120);
    EXPECT_FLOAT_EQ(made->tiles()[1]->x(), 120 + TILE_STEP);
    EXPECT_FLOAT_EQ(made->tiles()[1]->y(), 80 + 5);
    // 120 + 32 + 35 = 187: the label keeps its distance from the last tile after the move.
    EXPECT_FLOAT_EQ(made->label()->x(), 120 + TILE_STEP + LABEL_GAP);
    // The right text's box starts at the box's own x; its alignment, not its position, puts the
    // characters at the right.
    EXPECT_FLOAT_EQ(made->labelRight()->x(), 120);
    EXPECT_FLOAT_EQ(made->lineRight()->x(), 120 + 299);
    EXPECT_FLOAT_EQ(made->lineBottom()->y(), 80 + 39);
    // The glyph of a tile sits in the graphics layer and goes along with its tile.
    ASSERT_NE(made->tiles()[0]->letterImage(), nullptr);
    EXPECT_FLOAT_EQ(made->tiles()[0]->letterImage()->x(), 120);

    made->removeFromParent();
    // The counts can be zero because this test makes only one box. The graphics layer is included
    // for the tiles' glyphs.
    for (const char* name : {"quads", "graphics", "text"})
        EXPECT_EQ(layer(name).numChildren(), 0) << name;
}

TEST_F(GenericStatisticBoxTest, PaletteChangeRecoloursTheTextsWhenAsked)
{
    // Two boxes with the same colour index, one asking to follow the palette. Both must exist
    // before the change, since it is their reaction that is tested.
    auto following = box({{"colour", 2}, {"labelRight", "r"}, {"actOnPaletteChange", true}});
    auto fixed = box({{"colour", 2}});
    EXPECT_EQ(following->label()->colour(), static_cast<std::uint32_t>(PALETTE_0[2]));
    changePalette(1);
    EXPECT_EQ(following->label()->colour(), static_cast<std::uint32_t>(PALETTE_1[2]));
    EXPECT_EQ(following->labelRight()->colour(), static_cast<std::uint32_t>(PALETTE_1[2]));
    // The box that did not ask keeps the colour it looked up when built.
    EXPECT_EQ(fixed->label()->colour(), static_cast<std::uint32_t>(PALETTE_0[2]));
}
