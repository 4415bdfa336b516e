// Tests of the list row: layouts with and without the big tile, number tiles and their cut, the
// second line, the share button, the custom graphic, the fade-in order, moves and tear-down.
#include "game/gui/pages/generic/GenericListItem.hpp"

#include "core/LetterTable.hpp"
#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <string>

using glimmet::services;
using glimmet::Assets;
using glimmet::GenericListItem;
using glimmet::Helper;
using glimmet::engine::TouchPhase;
using nlohmann::json;

namespace {

// At tile size 60: number stride 32, gap 5, text indent 69, right margin 9.
constexpr float STRIDE = 32;
// Space between the last number tile's slot and the second line: with three tiles at text start 89
// the second line begins at 89 + 3 * 32 + 5 = 190.
constexpr float GAP = 5;
// One full tile of 60 plus the margin of 9, so with the big tile at the left the texts start at 20
// + 69 = 89.
constexpr float INDENT = 69;
constexpr float MARGIN = 9;
constexpr float ROW_X = 20;
constexpr float ROW_Y = 30;
constexpr float ROW_WIDTH = 300;
// Also one of the interface frames that SetUp gives a texture; change both together.
constexpr int TWITTER = 5;

class GenericListItemTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        // Must come first: the lines below write into the services and cut from the letters
        // texture, which they expect to find ready.
        ToolkitFixture::SetUp();
        services().icons["twitter"] = TWITTER;
        // Each frame is a 20 by 20 cut of the letters texture. The size matters: the centring test
        // expects an offset of (60 - 20) / 2 = 20.
        for (int frame : {5, 6, 7})
            services().assetStore->addTexture(Assets::textureName("interface", frame),
                                           texture("letters", 0)->subTexture({0, 0, 20, 20}));
    }

    std::shared_ptr<GenericListItem> row(json config)
    {
        // Written after the caller's settings, so the size is the same in every row made here and
        // the expected positions can rest on ROW_WIDTH.
        config["width"] = ROW_WIDTH;
        config["height"] = 80;
        return add<GenericListItem>(ROW_X, ROW_Y, config);
    }

    // Turns the alignment back into a style name for the case table; whatever is not centred
    // counts as "title".
    static std::string styleOf(const glimmet::QuickText& text)
    {
        // The label styles differ in their vertical alignment only.
        return text.vAlign() == glimmet::engine::VAlign::Center ? "title-middle" : "title";
    }
};

} // namespace

TEST_F(GenericListItemTest, LayoutsOfLabelsTilesAndSecondLine)
{
    // labelX is also where the number tiles start. bigTileX is read only if bigTile is true, so
    // its 0 in the case without a tile is no position.
    struct Case {
        const char* name;
        json config;
        bool bigTile;
        float bigTileX;
        float labelX;
        const char* style;
        std::size_t numbers;
        float subX; // 0: no second line
    };
    // Right-hand tiles end at the margin: a full one starts at 20 + 300 - 60 - 9 = 251, a half one
    // at 281. The label is "title-middle" while it has the row to itself, and "title" as soon as
    // number tiles or a second line sit below it.
    const Case cases[] = {
        {"label only", json::object(), true, ROW_X, ROW_X + INDENT, "title-middle", 0, 0},
        {"big tile at the right keeps texts at the left", {{"bigTileAlign", "right"}}, true,
         ROW_X + ROW_WIDTH - 60 - MARGIN, ROW_X, "title-middle", 0, 0},
        {"half big tile at the right", {{"bigTileAlign", "right"}, {"bigTileSize", "half"}}, true,
         ROW_X + ROW_WIDTH - 30 - MARGIN, ROW_X, "title-middle", 0, 0},
        {"no big tile", {{"hasBigTile", false}}, false, 0, ROW_X, "title-middle", 0, 0},
        {"second line", {{"labelSub", "sub"}}, true, ROW_X, ROW_X + INDENT, "title", 0, ROW_X + INDENT},
        {"number tiles", {{"displayNumber", "123"}}, true, ROW_X, ROW_X + INDENT, "title", 3, 0},
        {"number tiles and second line", {{"displayNumber", "123"}, {"labelSub", "sub"}}, true, ROW_X,
         ROW_X + INDENT, "title", 3, ROW_X + INDENT + 3 * STRIDE + GAP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = row(c.config);
        // An ASSERT leaves the whole test, not just this case, which keeps the pointer reads below
        // from running on a null tile.
        ASSERT_EQ(made->bigTile() != nullptr, c.bigTile);
        if (c.bigTile) {
            EXPECT_FLOAT_EQ(made->bigTile()->x(), c.bigTileX);
            EXPECT_FLOAT_EQ(made->bigTile()->y(), ROW_Y);
            EXPECT_EQ(made->bigTile()->parent(), &layer("quads"));
        }
        EXPECT_FLOAT_EQ(made->label()->x(), c.labelX);
        EXPECT_FLOAT_EQ(made->label()->y(), ROW_Y);
        // The label's box ends at 20 + 300 - 9 = 311 in every case. A big tile at the right does
        // not shorten it, so there the box spans the tile's area too.
        EXPECT_FLOAT_EQ(made->label()->x() + made->label()->boxWidth(), ROW_X + ROW_WIDTH - MARGIN);
        EXPECT_EQ(styleOf(*made->label()), c.style);
        ASSERT_EQ(made->numberTiles().size(), c.numbers);
        for (std::size_t i = 0; i < c.numbers; ++i) {
            // With labelX 89 the three tiles start at 89, 121 and 153, all on the lower half of
            // the row.
            EXPECT_FLOAT_EQ(made->numberTiles()[i]->x(), c.labelX + STRIDE * static_cast<float>(i));
            EXPECT_FLOAT_EQ(made->numberTiles()[i]->y(), ROW_Y + 30);
        }
        // A subX of 0 doubles as the flag for "no second line"; no real position in the table is
        // 0.
        ASSERT_EQ(made->labelSub() != nullptr, c.subX != 0);
        if (made->labelSub()) {
            EXPECT_FLOAT_EQ(made->labelSub()->x(), c.subX);
            EXPECT_FLOAT_EQ(made->labelSub()->y(), ROW_Y + 30);
        }
        // All cases use the same spot, so each row goes before the next is built.
        made->removeFromParent();
    }
}

TEST_F(GenericListItemTest, NumberTilesShowTenCharactersAtMost)
{
    // Tiles hold glyph numbers, not characters, so the expected text goes through the same table.
    const auto glyph = [](const std::string& c) { return glimmet::core::LetterTable::numberFromCharacter(c); };
    struct Case {
        json number;
        std::string shown;
    };
    // Ten characters fit as they are. Eleven are cut to the first seven plus three dots, which
    // makes ten tiles again. A JSON number is shown by its digits, and an empty text gives no
    // tiles at all.
    const Case cases[] = {
        {"abcdefghij", "abcdefghij"},
        {"abcdefghijk", "abcdefg..."},
        {12345, "12345"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.dump());
        auto made = row({{"displayNumber", c.number}, {"colour", 2}});
        // The expected texts are plain ASCII, so their byte count equals the number of tiles. The
        // check also guards the indexing below.
        ASSERT_EQ(made->numberTiles().size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(made->numberTiles()[i]->config["letter"], glyph(c.shown.substr(i, 1))) << i;
            EXPECT_EQ(made->numberTiles()[i]->config["colour"], 2) << i;
            EXPECT_EQ(made->numberTiles()[i]->config["size"], "half");
        }
        made->removeFromParent();
    }

    // A word as it looked in the game: its colours and multipliers, the row's colour and no mark past them.
    auto coloured = row({{"displayNumber", "abc"}, {"colours", {4, 1}}, {"multipliers", {1, 3}}, {"colour", 2}});
    // Three letters meet lists of two entries: indices 0 and 1 read the lists, index 2 lies past
    // both and falls back to the row's colour 2 and multiplier 1.
    EXPECT_EQ(coloured->numberTiles()[0]->config["colour"], 4);
    EXPECT_EQ(coloured->numberTiles()[1]->config["colour"], 1);
    EXPECT_EQ(coloured->numberTiles()[2]->config["colour"], 2);
    EXPECT_EQ(coloured->numberTiles()[0]->config["multiplier"], 1);
    EXPECT_EQ(coloured->numberTiles()[1]->config["multiplier"], 3);
    EXPECT_EQ(coloured->numberTiles()[2]->config["multiplier"], 1);
}

TEST_F(GenericListItemTest, BigTileAndTextsTakeTheRowSettings)
{
    // There is no tileColour here, so colour 1 has to reach both the big tile and the label, while
    // the second line has a colour of its own.
    auto made = row({{"colour", 1}, {"tileLetter", 2}, {"bigTileShowBack", false}, {"bigTileIconColour", 0x123456},
                     {"bigTileOffsetY", 7}, {"labelSub", "sub"}, {"sublabelColour", 0xABCDEF}, {"labelRight", "r"}});
    const auto& tile = made->bigTile();
    EXPECT_EQ(tile->config["letter"], 2);
    EXPECT_EQ(tile->config["colour"], 1);
    EXPECT_EQ(tile->config["showBack"], false);
    EXPECT_EQ(tile->config["iconColour"], 0x123456);
    EXPECT_FLOAT_EQ(tile->y(), ROW_Y + 7);
    // A small number is an index into the current palette; the second line's 0xABCDEF below is
    // taken literally.
    EXPECT_EQ(made->label()->colour(), static_cast<std::uint32_t>(PALETTE_0[1]));
    EXPECT_EQ(made->labelSub()->colour(), 0xABCDEFu);
    ASSERT_NE(made->labelRight(), nullptr);
    EXPECT_FLOAT_EQ(made->labelRight()->x(), made->label()->x());

    // The opposite fallbacks: without a sublabelColour the second line takes the row's colour 3,
    // and a tileColour of 0 must count as given and not fall back to 3.
    auto plain = row({{"colour", 3}, {"labelSub", "sub"}, {"tileColour", 0}});
    EXPECT_EQ(plain->labelSub()->colour(), static_cast<std::uint32_t>(PALETTE_0[3]));
    EXPECT_EQ(plain->bigTile()->config["colour"], 0);
}

TEST_F(GenericListItemTest, ShareButtonSendsItsRecordOnceTheRowIsShown)
{
    // The recorder has to listen before the first tap, or the check that the early tap sent
    // nothing would prove nothing.
    auto events = record("socialEvent");
    auto made = row({{"shareData", {{"score", 120}}}, {"colour", 2}, {"delay", 0.5}, {"speed", 0.8}});
    const auto& share = made->shareButton();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->parent(), &layer("interface"));
    // 20 + 300 - 69 = 251, the same place a full big tile at the right would take.
    EXPECT_FLOAT_EQ(share->x(), ROW_X + ROW_WIDTH - (60 + MARGIN));
    EXPECT_FLOAT_EQ(share->y(), ROW_Y);
    EXPECT_EQ(share->config["icon"], TWITTER);
    EXPECT_EQ(share->config["width"], 60);

    // The button is 60 in size, so 30 in from its corner is its middle.
    const float tapX = share->x() + 30;
    const float tapY = share->y() + 30;
    // With this delay and speed the fade-in test below sees the row marked as shown at about 1.4
    // s, so the tap at 1 s comes too early and the one at 2 s counts.
    advance(1);
    tap(tapX, tapY);
    EXPECT_TRUE(events->empty()) << "still fading in";
    advance(1);
    tap(tapX, tapY);
    // Exactly one record: the early tap was dropped, not kept for later. The check must also stop
    // the test before front() is called on an empty list.
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front(), (json{{"method", "twitter"}, {"info", {{"score", 120}}}}));

    // The braces give a null JSON value, which becomes an object when row() writes the width into
    // it. Without shareData no button is built.
    EXPECT_EQ(row({})->shareButton(), nullptr);
}

TEST_F(GenericListItemTest, FadeInRunsPartByPartAndMarksTheRowShown)
{
    auto made = row({{"displayNumber", "12"}, {"labelSub", "sub"}, {"delay", 0.5}, {"speed", 0.8}});
    // The steps bracket each start. At 0.52 s the lines have begun and the tile has not; by 0.58 s
    // the tile has, by 0.64 s the label and number tiles have, but the second line has not.
    advance(0.52);
    EXPECT_GT(made->lineRight()->alpha(), 0);
    EXPECT_FLOAT_EQ(made->bigTile()->alpha(), 0);
    EXPECT_FLOAT_EQ(made->label()->alpha(), 0);
    advance(0.06);
    EXPECT_GT(made->bigTile()->alpha(), 0);
    EXPECT_FLOAT_EQ(made->label()->alpha(), 0);
    advance(0.06);
    EXPECT_GT(made->label()->alpha(), 0);
    EXPECT_GT(made->numberTiles()[0]->alpha(), 0);
    EXPECT_FLOAT_EQ(made->labelSub()->alpha(), 0);
    // The clock now stands at 1.39 s and the next step takes it to 1.41 s, so isShown must change
    // between the two. A change to delay, speed or the spacing of the parts moves this window.
    advance(0.75);
    EXPECT_FALSE(made->isShown);
    advance(0.02);
    EXPECT_TRUE(made->isShown);
    // Leaves time for the slowest part to finish before full alpha is expected everywhere.
    advance(1);
    for (const auto& part : std::vector<std::shared_ptr<glimmet::engine::DisplayObject>>{
             made->lineRight(), made->lineBottom(), made->bigTile(), made->label(), made->labelSub(), made->numberTiles()[1]})
        EXPECT_FLOAT_EQ(part->alpha(), 1);

    // Asked to appear at once, as banners do.
    auto instant = row({{"delay", -2}, {"speed", 0}, {"displayNumber", "AB"}, {"graphic", 7}});
    // The clock is not advanced here, so the row must be complete as soon as it has been added.
    EXPECT_TRUE(instant->isShown);
    EXPECT_FLOAT_EQ(instant->label()->alpha(), 1);
    EXPECT_FLOAT_EQ(instant->bigTile()->alpha(), 1);
    // Their own fades of 0.8 s would have ended before the row was made.
    EXPECT_FLOAT_EQ(instant->numberTiles()[0]->alpha(), 1);
    EXPECT_FLOAT_EQ(instant->graphics()[0]->alpha(), 1);
}

TEST_F(GenericListItemTest, CustomGraphicCentredOnTheBigTile)
{
    // One graphic number gives one image, coloured by name.
    auto framed = row({{"graphic", 7}, {"graphicColour", "grey"}});
    ASSERT_EQ(framed->graphics().size(), 1u);
    const auto& image = framed->graphics()[0];
    EXPECT_EQ(image->parent(), &layer("graphics"));
    // The image is 20 wide and the big tile 60, which leaves 20 on either side.
    EXPECT_FLOAT_EQ(image->x(), ROW_X + 20);
    EXPECT_FLOAT_EQ(image->y(), ROW_Y + 20);
    EXPECT_EQ(image->colour(), static_cast<std::uint32_t>(Helper::colour("grey")));

    // Without a graphic number two images are made. Only the first takes graphicColour, looked up
    // in the palette named by graphicPalette although palette 0 is the current one; the second
    // stays white.
    auto pair = row({{"graphicColour", 2}, {"graphicPalette", 1}});
    ASSERT_EQ(pair->graphics().size(), 2u);
    EXPECT_EQ(pair->graphics()[0]->colour(), static_cast<std::uint32_t>(PALETTE_1[2]));
    EXPECT_EQ(pair->graphics()[1]->colour(), 0xFFFFFFu);

    // The graphic is placed on the big tile, so a row without that tile makes none even if asked.
    EXPECT_TRUE(row({{"hasBigTile", false}, {"graphic", 7}})->graphics().empty());
}

TEST_F(GenericListItemTest, MovingTheRowCarriesEveryPartAndTearDownRemovesThem)
{
    // Asks for every optional part at once. The empty shareData object is enough to get a share
    // button.
    auto made = row({{"displayNumber", "12"}, {"labelSub", "sub"}, {"labelRight", "r"}, {"shareData", json::object()},
                     {"graphic", 7}});
    advance(2);
    // Keeps each part with its x before the move, so the check needs no knowledge of where a part
    // belongs in the row.
    std::vector<std::pair<std::shared_ptr<glimmet::engine::DisplayObject>, float>> parts;
    for (const std::shared_ptr<glimmet::engine::DisplayObject>& part :
         std::vector<std::shared_ptr<glimmet::engine::DisplayObject>>{
             made->lineRight(), made->lineBottom(), made->bigTile(), made->bigTile()->letterImage(), made->label(),
             made->labelRight(), made->labelSub(), made->numberTiles()[0], made->numberTiles()[1],
             made->shareButton(), made->shareButton()->box(), made->shareButton()->hit, made->graphics()[0]})
        if (part)
            parts.emplace_back(part, part->x());
    // From 20 to -80. Parts sit in different layers, so the row has to pass the move on, also to
    // the inner pieces such as the tile's letter image and the button's box and hit area.
    made->setX(ROW_X - 100);
    for (const auto& [part, before] : parts)
        EXPECT_FLOAT_EQ(part->x(), before - 100);

    made->removeFromParent();
    // Zero children holds only because this test builds a single row; a second one left on the
    // stage would break the count.
    for (const char* name : {"quads", "graphics", "text", "interface"})
        EXPECT_EQ(layer(name).numChildren(), 0) << name;
}

TEST_F(GenericListItemTest, TapsFromADragListReachTheClickHook)
{
    // Counts calls of the hook in place of the row's own reaction. The inherited constructors let
    // add() build it like a plain row.
    struct Row : GenericListItem {
        using GenericListItem::GenericListItem;
        void click(const glimmet::engine::Touch*) override { ++clicks; }
        int clicks = 0;
    };
    auto list = add<glimmet::DraggableClip>(0, 0, {{"width", 160}, {"height", 200}});
    auto made = add<Row>(10, 10, {{"width", 140}, {"height", 60}});
    // The row must belong to the list, and the list be active, before the tap, since the tap is
    // meant to reach the row by way of the list.
    list->addItem(made);
    list->activate(0);
    // Inside the row, which covers x 10 to 150 and y 10 to 70.
    tap(50, 40);
    EXPECT_EQ(made->clicks, 1);
}
