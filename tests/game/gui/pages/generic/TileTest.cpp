// Tests of the tile visual: square, glyph, mark and link parts, letter switches, placement, palette, removal.
#include "game/gui/pages/generic/Tile.hpp"

#include "engine/render/Renderer.hpp"
#include "game/Constants.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using glimmet::services;
using glimmet::Helper;
using glimmet::Tile;
using glimmet::ViewItem;
using nlohmann::json;

namespace {

// Colour of a glyph with no iconColour, of the badge's back, and of the square while its tile is
// linked.
constexpr std::uint32_t WHITE = 0xFFFFFF;

// Each test gets a page with two empty layers. A tile's square stays inside the tile while its
// other parts go to the graphics layer, so counting that layer's children shows which parts exist
// and whether any were left behind.
class TileTest : public glimmet::testing::DisplayFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, since the stage it prepares is used in the next step.
        DisplayFixture::SetUp();
        page = stage->addChild(std::make_shared<ViewItem>(0, 0));
        tiles = page->addLayer("tiles", 0, 0);
        graphics = page->addLayer("graphics", 0, 0);
    }

    // A tile in the page's tile layer, its glyph and marks in the page's graphics layer.
    std::shared_ptr<Tile> addTile(json config, float x = 0, float y = 0)
    {
        // The id is how the tile finds the graphics layer. Without this key the parts become
        // children of the tile itself. The config is a copy, so the caller's stays as it was.
        config["layers"] = page->layersId();
        return tiles->addChild(std::make_shared<Tile>(x, y, config));
    }

    // The index is not checked, so it must lie within the palette.
    static std::uint32_t colourAt(const std::vector<int>& palette, int index)
    {
        return static_cast<std::uint32_t>(palette[static_cast<std::size_t>(index)]);
    }

    std::shared_ptr<ViewItem> page;
    std::shared_ptr<glimmet::engine::Container> tiles;
    std::shared_ptr<glimmet::engine::Container> graphics;
};

} // namespace

TEST_F(TileTest, NoLetterAndNoMultiplierShowsOnlyTheSquare)
{
    auto tile = addTile({{"colour", 2}}, 30, 40);
    ASSERT_NE(tile->back(), nullptr);
    // The one child is the square. Parts that are not needed are not created at all, rather than
    // created and hidden, hence the null pointers below.
    EXPECT_EQ(tile->numChildren(), 1);
    EXPECT_EQ(tile->back()->quadWidth(), TILE_SIZE);
    EXPECT_EQ(tile->back()->quadHeight(), TILE_SIZE);
    EXPECT_EQ(tile->back()->colour(), colourAt(PALETTE_0, 2));
    EXPECT_TRUE(tile->back()->visible());
    EXPECT_EQ(graphics->numChildren(), 0);
    EXPECT_EQ(tile->letterImage(), nullptr);
    EXPECT_EQ(tile->multiplyBack(), nullptr);
    EXPECT_EQ(tile->multiplyNumber(), nullptr);
}

TEST_F(TileTest, GlyphAndMarkSitInTheGraphicsLayerAtTheTileInTheirColours)
{
    // Flipping swaps the colours of square and glyph, while backColour keeps the palette colour.
    // The badge looks the same in both passes: white back, number in the palette colour.
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "plain");
        auto tile = addTile({{"colour", 1}, {"letter", 5}, {"multiplier", 3}, {"iconColour", 0x0000EE},
                             {"flipColours", flip}, {"showBack", !flip}},
                            60, 120);
        const std::uint32_t back = colourAt(PALETTE_0, 1);
        EXPECT_EQ(tile->backColour, back);
        EXPECT_EQ(tile->back()->colour(), flip ? 0x0000EEu : back);
        EXPECT_EQ(tile->back()->visible(), !flip);

        // Badge back, number and glyph. The square is not counted here because it is a child of
        // the tile.
        ASSERT_EQ(graphics->numChildren(), 3);
        const auto mark = tile->multiplyBack();
        const auto number = tile->multiplyNumber();
        const auto letter = tile->letterImage();
        ASSERT_TRUE(mark && number && letter);
        EXPECT_EQ(mark->texture(), texture("letters", 64));
        // The number's frame does not follow from the multiplier by adding: 3 uses frame 120,
        // while 2 uses frame 65.
        EXPECT_EQ(number->texture(), texture("letters", 120)) << "the badge says x3";
        EXPECT_EQ(letter->texture(), texture("letters", 5));
        EXPECT_EQ(mark->colour(), WHITE);
        EXPECT_EQ(number->colour(), back);
        EXPECT_EQ(letter->colour(), flip ? back : 0x0000EEu);
        for (const auto& part : {mark, number, letter}) {
            EXPECT_EQ(part->parent(), graphics.get());
            EXPECT_FLOAT_EQ(part->width(), TILE_SIZE);
            EXPECT_FLOAT_EQ(part->height(), TILE_SIZE);
            EXPECT_EQ(part->x(), 60);
            EXPECT_EQ(part->y(), 120);
        }
        // Empties the graphics layer, so that the second pass counts three parts again and not
        // six.
        tile->removeFromParent();
    }
}

TEST_F(TileTest, SettersCarryThePartsAlong)
{
    auto tile = addTile({{"colour", 0}, {"letter", 1}, {"multiplier", 2}});
    EXPECT_EQ(tile->multiplyNumber()->texture(), texture("letters", 65)) << "the badge says x2";
    tile->linkMe(true, "r");
    // Column 1, row 2, speed 0 and no fade, with the grid starting at (10, 0). With tiles of 60
    // that gives x = 10 + 60 = 70 and y = 2 * 60 = 120, reached at once.
    tile->setPosition(1, 2, 0, 0, -1, 10, 0);
    tile->setAlpha(0.5f);
    for (const auto& part : {tile->letterImage(), tile->multiplyBack(), tile->multiplyNumber()}) {
        EXPECT_EQ(part->x(), 70);
        EXPECT_EQ(part->y(), 120);
        EXPECT_FLOAT_EQ(part->alpha(), 0.5f);
    }
    // Link offsets are given for a tile of 160: 134 * 60 / 160 = 50.25, so the link stands at x
    // 120.25.
    EXPECT_FLOAT_EQ(tile->linkImage()->x(), 70 + 134 * TILE_SIZE / 160.0f);
    // A link has an alpha of 0.6 on a fully shown tile, and half of that here.
    EXPECT_FLOAT_EQ(tile->linkImage()->alpha(), 0.3f);
}

TEST_F(TileTest, SwitchingLetters)
{
    auto tile = addTile({{"colour", 0}, {"letter", 5}});
    const auto shown = tile->letterImage();
    // The number of running tweens serves as the measure: if it stays the same, no fade was
    // started.
    const std::size_t tweens = services().juggler.size();

    // The glyph already shown: nothing changes, nothing fades.
    tile->switchLetterVisual(5);
    EXPECT_EQ(tile->letterImage(), shown);
    EXPECT_FLOAT_EQ(shown->alpha(), 1);
    EXPECT_EQ(services().juggler.size(), tweens);

    // With the tile at half alpha, the new glyph must fade up to 0.5. A fade that ended at 1 would
    // make it stand out from its square.
    tile->setAlpha(0.5f);
    tile->switchLetterVisual(7);
    const auto fresh = tile->letterImage();
    ASSERT_NE(fresh, shown);
    EXPECT_EQ(shown->parent(), nullptr);
    EXPECT_EQ(graphics->numChildren(), 1);
    EXPECT_EQ(fresh->texture(), texture("letters", 7));
    EXPECT_EQ(tile->letter(), 7);
    EXPECT_FLOAT_EQ(fresh->alpha(), 0);
    advance(0.5);
    EXPECT_GT(fresh->alpha(), 0);
    // 1.1 seconds after the switch the fade is over.
    advance(0.6);
    EXPECT_FLOAT_EQ(fresh->alpha(), 0.5f);

    // With false as the second argument the glyph skips the fade and has the tile's alpha at once.
    tile->switchLetterVisual(1, false);
    EXPECT_FLOAT_EQ(tile->letterImage()->alpha(), 0.5f);
    // A letter of -1 means none: the glyph leaves the layer and its pointer becomes null.
    tile->switchLetterVisual(-1);
    EXPECT_EQ(tile->letterImage(), nullptr);
    EXPECT_EQ(graphics->numChildren(), 0);

    // With no glyph shown there is nothing to hide; the next glyph hides and shows as told.
    tile->toggleLetter(false);
    // The hiding asked for while there was no glyph is not kept for later, so this one comes up
    // visible.
    tile->switchLetterVisual(2);
    EXPECT_TRUE(tile->letterImage()->visible());
    tile->toggleLetter(false);
    EXPECT_FALSE(tile->letterImage()->visible());
    tile->toggleLetter(true);
    EXPECT_TRUE(tile->letterImage()->visible());
}

TEST_F(TileTest, ALetterGivenBeforeTheTileIsShownAppearsWhenItIs)
{
    auto tile = std::make_shared<Tile>(0, 0, json{{"colour", 0}, {"letter", 5}, {"layers", page->layersId()}});
    // The tile has no parent yet, so the switch just changes the letter it will show. The glyph is
    // made when the tile is added, and then for 7, not for the 5 it was configured with.
    tile->switchLetterVisual(7);
    EXPECT_EQ(graphics->numChildren(), 0);
    tiles->addChild(tile);
    ASSERT_NE(tile->letterImage(), nullptr);
    EXPECT_EQ(tile->letterImage()->texture(), texture("letters", 7));
}

TEST_F(TileTest, LinkedTileKeepsInvertedColoursThroughANewGlyph)
{
    auto tile = addTile({{"colour", 4}, {"letter", 5}});
    const std::uint32_t back = colourAt(PALETTE_0, 4);
    tile->linkMe(true, "l");
    EXPECT_TRUE(tile->isLinked);
    EXPECT_EQ(tile->back()->colour(), WHITE);
    EXPECT_EQ(tile->letterImage()->colour(), back);

    // A glyph made while the tile is linked has to start in the inverted colours. In the usual
    // white it would vanish against the white square.
    tile->switchLetterVisual(7);
    EXPECT_EQ(tile->back()->colour(), WHITE);
    EXPECT_EQ(tile->letterImage()->colour(), back);

    // Unlinking needs no direction. It restores both colours and removes the line, which leaves
    // the glyph as the layer's one child.
    tile->linkMe(false);
    EXPECT_FALSE(tile->isLinked);
    EXPECT_EQ(tile->back()->colour(), back);
    EXPECT_EQ(tile->letterImage()->colour(), WHITE);
    EXPECT_EQ(tile->linkImage(), nullptr);
    EXPECT_EQ(graphics->numChildren(), 1);
}

TEST_F(TileTest, SetPositionTwiceWithTheSameCellMovesAndFadesOnce)
{
    auto tile = addTile({{"colour", 0}, {"letter", 5}});
    // Taken before any movement, so that the end of the test can show that every tween started in
    // between is gone.
    const std::size_t before = services().juggler.size();
    tile->setPosition(2, 1, 0.5, 0, 0, 10, 20);
    const std::size_t started = services().juggler.size();
    EXPECT_GT(started, before);
    // The square is hidden as soon as the fade is set up, before any time has passed.
    EXPECT_FLOAT_EQ(tile->back()->alpha(), 0);
    advance(0.3);
    const float fading = tile->back()->alpha();
    const float moving = tile->x();
    EXPECT_GT(fading, 0);

    // The same cell again must not restart anything: a restart would put the alpha back to 0.
    // Callers may therefore place a tile repeatedly while it is still moving.
    tile->setPosition(2, 1, 0.5, 0, 0, 10, 20);
    EXPECT_EQ(services().juggler.size(), started);
    EXPECT_FLOAT_EQ(tile->back()->alpha(), fading);
    EXPECT_FLOAT_EQ(tile->x(), moving);

    advance(1.0);
    // 10 + 2 * 60 = 130 across and 20 + 60 = 80 down: the grid's start plus column and row times
    // the tile size.
    EXPECT_FLOAT_EQ(tile->x(), 10 + 2 * TILE_SIZE);
    EXPECT_FLOAT_EQ(tile->y(), 20 + TILE_SIZE);
    EXPECT_FLOAT_EQ(tile->back()->alpha(), 1);
    EXPECT_FLOAT_EQ(tile->letterImage()->alpha(), 1);
    EXPECT_FLOAT_EQ(tile->letterImage()->x(), 10 + 2 * TILE_SIZE);
    EXPECT_EQ(tile->column, 2);
    EXPECT_EQ(tile->row, 1);

    // Speed 0 and no fade: at once, with nothing left running.
    tile->setPosition(0, 0, 0, 0, -1, 0, 0);
    EXPECT_EQ(tile->x(), 0);
    EXPECT_EQ(services().juggler.size(), before);
}

TEST_F(TileTest, LinkFramesAndOffsetsScaleWithTheTile)
{
    // One expected link: the code given to linkMe, the frame in "links", and the offset from the
    // tile's corner, measured on a tile of 160.
    struct Direction {
        const char* code;
        int frame;
        float offsetX, offsetY;
    };
    // Opposite directions share a frame, as the line looks the same either way: l and r use 0, u
    // and d use 1, lu and rd use 3, ld and ru use 2.
    const Direction directions[] = {
        {"l", 0, -26, 73},   {"r", 0, 134, 73},  {"u", 1, 73, -26},   {"d", 1, 73, 134},
        {"lu", 3, -28, -28}, {"ld", 2, -28, 132}, {"ru", 2, 132, -28}, {"rd", 3, 132, 132},
    };
    for (const char* size : {"full", "half"}) {
        auto tile = addTile({{"colour", 2}, {"size", size}}, 100, 50);
        const float tileSize = std::string(size) == "half" ? TILE_SIZE / 2.0f : TILE_SIZE;
        EXPECT_FLOAT_EQ(tile->tileSize, tileSize);
        EXPECT_FLOAT_EQ(tile->back()->quadWidth(), tileSize);
        // 60 / 160 = 0.375 for a full tile and 0.1875 for a half one. A full tile's "l" link thus
        // stands at x = 100 - 26 * 0.375 = 90.25.
        const float unit = tileSize / 160;
        for (const auto& d : directions) {
            SCOPED_TRACE(std::string(size) + " " + d.code);
            tile->linkMe(true, d.code);
            const auto link = tile->linkImage();
            ASSERT_NE(link, nullptr);
            // The tile goes through all directions without being unlinked, so each new line has to
            // replace the one before it.
            EXPECT_EQ(graphics->numChildren(), 1);
            EXPECT_EQ(link->texture(), texture("links", d.frame));
            EXPECT_FLOAT_EQ(link->x(), 100 + d.offsetX * unit);
            EXPECT_FLOAT_EQ(link->y(), 50 + d.offsetY * unit);
            // Width and height are rounded to whole pixels, but the position above is not.
            EXPECT_FLOAT_EQ(link->width(), std::round(LINK_SIZES[d.frame][0] * unit));
            EXPECT_FLOAT_EQ(link->height(), std::round(LINK_SIZES[d.frame][1] * unit));
            EXPECT_EQ(link->colour(), colourAt(PALETTE_0, 2));
            EXPECT_FLOAT_EQ(link->alpha(), 0.6f);
        }
        // The first tile of a chain, and a code nobody knows, get no line.
        for (const char* none : {"none", "x"}) {
            // The line of the last direction must go as well, although the tile still counts as
            // linked.
            tile->linkMe(true, none);
            EXPECT_EQ(tile->linkImage(), nullptr);
            EXPECT_TRUE(tile->isLinked);
        }
        tile->removeFromParent();
    }

    // An odd size shows that the half is not cut to a whole number: 61 / 2 is 30.5, not 30.
    services().gridInfo["tileSize"] = 61;
    EXPECT_FLOAT_EQ(Tile(0, 0, {{"size", "half"}}).tileSize, 30.5f);
}

TEST_F(TileTest, PaletteChangeRecoloursTilesThatFollowTheCurrentPalette)
{
    // Four cases: a palette index with no palette named, an index tied to palette 0, a number far
    // beyond any index and so used as the colour itself, and a linked tile whose colours are
    // inverted.
    auto follows = addTile({{"colour", 3}, {"letter", 5}, {"multiplier", 2}});
    auto fixed = addTile({{"colour", 3}, {"palette", 0}});
    auto literal = addTile({{"colour", 0xDEDEDE}});
    auto linked = addTile({{"colour", 1}, {"letter", 5}});
    linked->linkMe(true, "d");
    EXPECT_EQ(literal->back()->colour(), 0xDEDEDEu);

    changePalette(1);
    EXPECT_EQ(follows->back()->colour(), colourAt(PALETTE_1, 3));
    EXPECT_EQ(follows->multiplyNumber()->colour(), colourAt(PALETTE_1, 3));
    EXPECT_EQ(follows->letterImage()->colour(), WHITE);
    EXPECT_EQ(fixed->back()->colour(), colourAt(PALETTE_0, 3));
    EXPECT_EQ(literal->back()->colour(), 0xDEDEDEu);
    // A linked tile's square stays white through the change. The new palette colour goes to its
    // glyph and its line instead.
    EXPECT_EQ(linked->back()->colour(), WHITE);
    EXPECT_EQ(linked->letterImage()->colour(), colourAt(PALETTE_1, 1));
    EXPECT_EQ(linked->linkImage()->colour(), colourAt(PALETTE_1, 1));
}

TEST_F(TileTest, ColourDefaultsToAnIndexOfTheCurrentPalette)
{
    // Several tiles are made because the default index need not be the same for each. The chosen
    // one is written back into the config, where it can be read and compared with backColour.
    for (int i = 0; i < 10; ++i) {
        const Tile tile(0, 0);
        const int index = tile.config["colour"].get<int>();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(PALETTE_0.size()));
        EXPECT_EQ(tile.backColour, colourAt(PALETTE_0, index));
    }
}

TEST_F(TileTest, RemovalTakesGlyphLinkAndMarkOutOfTheGraphicsLayer)
{
    // Counts are compared with this starting value, since other listeners may already be on the
    // bus.
    const auto before = services().bus.listenerCount("paletteEvent");
    auto tile = addTile({{"colour", 0}, {"letter", 5}, {"multiplier", 2}});
    tile->linkMe(true, "ru");
    // A slow move with a fade is still running when the tile is removed, so removal has to stop
    // tweens as well as drop parts.
    tile->setPosition(3, 3, 1, 0, 0, 0, 0);
    // Glyph, badge back, badge number and link.
    EXPECT_EQ(graphics->numChildren(), 4);
    EXPECT_EQ(services().bus.listenerCount("paletteEvent"), before + 1);
    // The test still holds the tile itself, so this pointer can expire only if the tile lets go of
    // its glyph on removal.
    std::weak_ptr<glimmet::QuickImage> letter = tile->letterImage();

    tile->removeFromParent();
    EXPECT_EQ(graphics->numChildren(), 0);
    EXPECT_EQ(tile->numChildren(), 0);
    EXPECT_TRUE(letter.expired());
    EXPECT_FALSE(services().juggler.containsTweens(std::weak_ptr<const void>(tile)));
    EXPECT_EQ(services().bus.listenerCount("paletteEvent"), before);
    // The clock and the bus go on without it.
    advance(2);
    changePalette(1);
}

TEST_F(TileTest, WithoutAGraphicsLayerThePartsStayInsideTheTile)
{
    // The config has no "layers", so the glyph becomes a child of the tile and its position is
    // relative to it. It stays at 0 while the tile moves, where a part in the graphics layer would
    // have to be moved along.
    auto tile = tiles->addChild(std::make_shared<Tile>(40, 40, json{{"colour", 0}, {"letter", 5}}));
    ASSERT_NE(tile->letterImage(), nullptr);
    EXPECT_EQ(tile->letterImage()->parent(), tile.get());
    EXPECT_EQ(tile->letterImage()->x(), 0);
    tile->setX(90);
    EXPECT_EQ(tile->letterImage()->x(), 0);
    tile->removeFromParent();
    EXPECT_EQ(tile->numChildren(), 0);
}

TEST_F(TileTest, ARemovedTileLeavesNothingBehindWhenStillTalkedTo)
{
    // The grid may still reach a tile it has just taken away (a pending call, a last link update).
    auto tile = addTile({{"colour", 0}, {"letter", 5}});
    // The local pointer keeps the object alive, so the calls below reach a tile that is off the
    // stage. They must not build parts: nothing would remove them later.
    tile->removeFromParent();
    tile->switchLetterVisual(7);
    tile->linkMe(true, "l");
    tile->toggleLetter(true);
    tile->setAlpha(0.5f);
    EXPECT_EQ(graphics->numChildren(), 0);
    EXPECT_EQ(tile->letterImage(), nullptr);
    EXPECT_EQ(tile->linkImage(), nullptr);
}

TEST_F(TileTest, ColourMarksGiveEachColourItsOwnShapeInTheTilesDrawCall)
{
    // The switch for colour marks is kept in the user's data, so a user record is needed. It lives
    // in memory and has no saved switch yet, in which case marks are shown.
    services().cookie = std::make_shared<glimmet::CookieManager>(
        "glimmet", false, std::make_shared<glimmet::MemoryCookieStorage>(json{{"users", {{{"name", "ann"}}}}, {"userID", "0"}}));
    std::vector<std::shared_ptr<Tile>> marked;
    for (int colour = 0; colour < 5; ++colour)
        marked.push_back(addTile({{"colour", colour}, {"letter", 1}, {"multiplier", 2}, {"colourMark", true}},
                                 static_cast<float>(colour) * TILE_SIZE));
    const auto plain = addTile({{"colour", 0}, {"letter", 1}});
    EXPECT_EQ(plain->colourMark(), nullptr);
    for (int colour = 0; colour < 5; ++colour) {
        SCOPED_TRACE(colour);
        const auto mark = marked[static_cast<std::size_t>(colour)]->colourMark();
        ASSERT_NE(mark, nullptr);
        // Frames follow the colour index from 111 on, so colour 3 has frame 114.
        EXPECT_EQ(mark->texture(), texture("letters", 111 + colour));
        EXPECT_EQ(mark->parent(), graphics.get());
        EXPECT_EQ(mark->x(), static_cast<float>(colour) * TILE_SIZE);
    }

    // Squares, letters, badges and marks all come from the letter atlas: one batch.
    glimmet::engine::Renderer renderer(sdlRenderer());
    // Plain squares are drawn with the white texture. Taking it from the letter atlas keeps them
    // on the same texture as the glyphs; another texture would split the batch.
    renderer.setWhiteTexture(texture("letters", 0));
    renderer.render(*stage);
    EXPECT_EQ(renderer.drawCalls(), 1);

    // The shape tells the square's colour: it inverts with the glyph and never shows before the square.
    const auto& first = marked.front();
    // "none" inverts the colours without adding a line.
    first->linkMe(true, "none");
    EXPECT_EQ(first->colourMark()->colour(), first->backColour);
    first->linkMe(false, "none");
    EXPECT_EQ(first->colourMark()->colour(), WHITE);
    first->setPosition(0, 1, 0.5, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(first->colourMark()->alpha(), 0);
    advance(1.5);
    EXPECT_FLOAT_EQ(first->colourMark()->alpha(), 1);
    EXPECT_FLOAT_EQ(first->colourMark()->y(), TILE_SIZE);

    // Turning the switch off is seen on a tile added afterwards.
    services().cookie->saveUserData(glimmet::Constants::COLOUR_MARKS_SWITCH, "0");
    EXPECT_EQ(addTile({{"colour", 0}, {"letter", 1}, {"colourMark", true}})->colourMark(), nullptr);
    // The services are shared, so the manager is taken out again before other code can meet it.
    services().cookie.reset();
}

// A tile that shows another record must look as a tile built for it would, whatever it went
// through before: linked, falling, fading, with or without a mark.
TEST_F(TileTest, AReskinnedTileLooksBuiltAnewForItsNewRecord)
{
    // "from" is the config the tile starts with, the numbers are the record it shows next. A
    // multiplier of 1 means no badge.
    const struct {
        const char* name;
        json from;
        int letter;
        int multiplier;
        int colour;
    } cases[] = {
        {"plain to plain", {{"colour", 0}, {"letter", 5}}, 7, 1, 2},
        {"marked to plain", {{"colour", 1}, {"letter", 5}, {"multiplier", 3}}, 8, 1, 3},
        {"plain to marked", {{"colour", 2}, {"letter", 5}}, 9, 2, 0},
        {"marked to marked", {{"colour", 3}, {"letter", 5}, {"multiplier", 2}}, 3, 3, 1},
        {"no letter to a letter", {{"colour", 0}}, 4, 1, 1},
        {"colour mark to another colour's", {{"colour", 1}, {"letter", 5}, {"colourMark", true}}, 6, 1, 3},
        {"colour mark to a colour without one", {{"colour", 1}, {"letter", 5}, {"colourMark", true}}, 6, 1, 7},
    };
    services().cookie = std::make_shared<glimmet::CookieManager>(
        "glimmet", false, std::make_shared<glimmet::MemoryCookieStorage>(json{{"users", {{{"name", "ann"}}}}, {"userID", "0"}}));
    // Moved after the re-skin, or put in its place by it.
    for (const bool placed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(placed ? "placed by the re-skin" : "moved after");
            auto fresh = addTile({{"colour", c.colour}, {"letter", c.letter}, {"multiplier", c.multiplier},
                                  {"colourMark", c.from.value("colourMark", false)}},
                                 30, 40);
            // Lists the parts in the order they are added to the layer, with null for a missing
            // one. The child order is checked against this further down.
            const auto partsOf = [](const Tile& t) {
                return std::vector<std::shared_ptr<glimmet::QuickImage>>{t.multiplyBack(), t.multiplyNumber(), t.letterImage(),
                                                                         t.colourMark()};
            };
            // Must be read before the removal, when the tile drops its pointers. The copies keep
            // the parts alive for the comparison.
            const auto expected = partsOf(*fresh);
            fresh->removeFromParent();

            // Started away from the target, linked, and stopped partway through its move and fade,
            // so that whatever the re-skin fails to reset shows up below.
            auto tile = addTile(c.from, 200, 200);
            tile->linkMe(true, "r");
            tile->setPosition(2, 1, 0.5, 0, 0.1, 10, 20);
            advance(0.2);
            // A neighbour added later has its glyph above this tile's parts. They must end up
            // above it after the re-skin.
            auto other = addTile({{"colour", 0}, {"letter", 1}});

            if (placed) {
                tile->reskin(c.letter, c.multiplier, c.colour, nullptr, glimmet::engine::Point{30, 40});
            } else {
                tile->reskin(c.letter, c.multiplier, c.colour);
                // Tile has its own setPosition for grid cells, which hides the one of the base
                // class. The cast reaches the plain one that takes x and y.
                static_cast<glimmet::engine::DisplayObject&>(*tile).setPosition(30, 40);
                tile->baseX = 30;
                tile->baseY = 40;
            }
            // Gives a tween left over from the old record time to move or fade the tile away from
            // the values checked next.
            advance(1.0);
            EXPECT_EQ(tile->x(), 30) << "no fall of the old record goes on";
            EXPECT_EQ(tile->y(), 40);
            EXPECT_EQ(tile->baseX, 30);
            EXPECT_EQ(tile->baseY, 40);
            EXPECT_FLOAT_EQ(tile->alpha(), 1);
            EXPECT_FLOAT_EQ(tile->back()->alpha(), 1);
            EXPECT_FALSE(tile->isLinked);
            EXPECT_EQ(tile->linkImage(), nullptr);
            // If cell (2, 1) were still remembered, placing the tile there again would count as a
            // repeat and leave it where it is.
            EXPECT_EQ(tile->column, -1) << "the next placement moves it";
            EXPECT_EQ(tile->letter(), c.letter);
            EXPECT_EQ(tile->multiplier(), c.multiplier);
            EXPECT_EQ(tile->colourIndex(), c.colour);
            EXPECT_EQ(tile->backColour, fresh->backColour);
            EXPECT_EQ(tile->back()->colour(), fresh->back()->colour());

            const auto parts = partsOf(*tile);
            std::vector<std::shared_ptr<glimmet::engine::DisplayObject>> shown;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // The set of parts has to match first: a part too many is as wrong as one missing.
                ASSERT_EQ(parts[i] != nullptr, expected[i] != nullptr) << "part " << i;
                if (!parts[i])
                    continue;
                shown.push_back(parts[i]);
                EXPECT_EQ(parts[i]->texture(), expected[i]->texture());
                EXPECT_EQ(parts[i]->colour(), expected[i]->colour());
                EXPECT_FLOAT_EQ(parts[i]->width(), expected[i]->width());
                EXPECT_FLOAT_EQ(parts[i]->height(), expected[i]->height());
                EXPECT_FLOAT_EQ(parts[i]->alpha(), 1);
                EXPECT_TRUE(parts[i]->visible());
                EXPECT_EQ(parts[i]->x(), 30);
                EXPECT_EQ(parts[i]->y(), 40);
            }
            // Its parts stand on top of the layer, in the order a new tile adds them: after the other tile's.
            ASSERT_EQ(graphics->numChildren(), static_cast<int>(shown.size()) + 1);
            // Child 0 is the neighbour's glyph, hence i + 1. A badged tile without a colour mark
            // has its badge back at 1, the number at 2 and the glyph at 3.
            for (std::size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(graphics->getChildAt(static_cast<int>(i + 1)), shown[i]);

            tile->removeFromParent();
            other->removeFromParent();
            EXPECT_EQ(graphics->numChildren(), 0) << "and it takes them along when it goes";
        }
    }
    services().cookie.reset();
}

TEST_F(TileTest, PartsAReskinDropsComeBackAtTheNextOneAsIfBuilt)
{
    // The badge goes and comes back: the parts that come back are the ones that went, looking as the
    // parts of a tile built for the record do, on top of the layer, with nothing left of their fade.
    auto fresh = addTile({{"colour", 2}, {"letter", 9}, {"multiplier", 2}}, 30, 40);
    auto tile = addTile({{"colour", 1}, {"letter", 5}, {"multiplier", 3}});
    // Sets a fade going on the badge, so that its parts are put aside in the middle of it.
    tile->setPosition(0, 0, 0, 0, 0.1, 0, 0);
    const auto badge = tile->multiplyBack();
    const auto number = tile->multiplyNumber();
    // A multiplier of 1 needs no badge, so its two parts become spares. The pointers held here
    // allow them to be recognised later.
    tile->reskin(7, 1, 0);
    EXPECT_EQ(tile->multiplyBack(), nullptr);
    EXPECT_EQ(badge->parent(), nullptr) << "out of the layer while spare";
    EXPECT_EQ(number->parent(), nullptr);
    tile->reskin(9, 2, 2);
    static_cast<glimmet::engine::DisplayObject&>(*tile).setPosition(30, 40);
    advance(1.0);
    const std::vector<std::pair<std::shared_ptr<glimmet::QuickImage>, std::shared_ptr<glimmet::QuickImage>>> pairs = {
        {tile->multiplyBack(), fresh->multiplyBack()}, {tile->multiplyNumber(), fresh->multiplyNumber()}};
    for (const auto& [part, expected] : pairs) {
        ASSERT_NE(part, nullptr);
        // Either spare may serve as back or as number, because texture, colour and size are set
        // anew. The check therefore accepts both.
        EXPECT_TRUE(part == badge || part == number) << "a spare, not one built anew";
        EXPECT_EQ(part->texture(), expected->texture());
        EXPECT_EQ(part->colour(), expected->colour());
        EXPECT_FLOAT_EQ(part->width(), expected->width());
        EXPECT_FLOAT_EQ(part->height(), expected->height());
        EXPECT_FLOAT_EQ(part->alpha(), 1);
        EXPECT_EQ(part->x(), 30);
        EXPECT_EQ(part->parent(), graphics.get());
    }
    // -1 asks for the last child: the glyph must stay above the badge parts that have just
    // returned.
    EXPECT_EQ(graphics->getChildAt(-1), tile->letterImage());
    tile->removeFromParent();
    fresh->removeFromParent();
    EXPECT_EQ(graphics->numChildren(), 0);
}

TEST_F(TileTest, TilesThatShareTheirSparesTakeTheOnesAnotherDropped)
{
    // One store for both tiles. It has to be handed over before the re-skins, so that the giver's
    // dropped parts land where the taker looks.
    auto spares = std::make_shared<Tile::SpareParts>();
    auto giver = addTile({{"colour", 1}, {"letter", 5}, {"multiplier", 3}});
    auto taker = addTile({{"colour", 2}, {"letter", 6}}, 30, 40);
    giver->shareSpares(spares);
    taker->shareSpares(spares);
    const auto badge = giver->multiplyBack();
    const auto number = giver->multiplyNumber();
    giver->reskin(7, 1, 0);
    EXPECT_EQ(spares->size(), 2u);
    taker->reskin(9, 2, 2);
    // Both parts were taken out, not merely used, so no third tile could pick up a part that is
    // already on show.
    EXPECT_TRUE(spares->empty());
    for (const auto& part : {taker->multiplyBack(), taker->multiplyNumber()}) {
        EXPECT_TRUE(part == badge || part == number) << "a spare of the other tile, not one built anew";
        EXPECT_EQ(part->parent(), graphics.get());
        EXPECT_EQ(part->x(), 30);
        EXPECT_EQ(part->y(), 40);
    }
    // The number came from a x3 badge with frame 120 and must now show x2 in the taker's colour,
    // with nothing kept from the giver.
    EXPECT_EQ(taker->multiplyNumber()->texture(), texture("letters", 65));
    EXPECT_EQ(taker->multiplyNumber()->colour(), taker->backColour);
    // The badge now belongs to the taker, so the giver takes just its own parts away and the taker
    // clears the rest.
    giver->removeFromParent();
    taker->removeFromParent();
    EXPECT_EQ(graphics->numChildren(), 0);
}
