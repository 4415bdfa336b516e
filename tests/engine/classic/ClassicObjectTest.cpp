// The CPU display list: bounds through scale and children, colour transforms and alpha, and batches.
#include "engine/classic/CollectedVertices.hpp"
#include "engine/classic/ClassicBitmap.hpp"
#include "engine/classic/ClassicShape.hpp"
#include "engine/classic/ClassicText.hpp"
#include "engine/render/SoftwareCanvas.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace glimmet::engine;

// Checks that a child's box reaches its parent scaled and shifted, and that an object with nothing
// drawn below it still gives usable bounds.
TEST(ClassicObject, BoundsCoverChildrenInParentSpace)
{
    auto root = std::make_shared<ClassicObject>();
    auto shape = std::make_shared<ClassicShape>();
    shape->fillRect(10, 10, 20, 10, 0xFF0000);
    shape->x = 5;
    shape->scaleX = 2;
    root->addChild(shape);
    const auto b = root->bounds();
    // The scale applies before the position: the left edge 10 becomes 10 * 2 + 5 = 25 and the
    // width 20 * 2 = 40. The y axis has neither, so it keeps 10 and 10.
    EXPECT_FLOAT_EQ(b.x, 25);
    EXPECT_FLOAT_EQ(b.y, 10);
    EXPECT_FLOAT_EQ(b.width, 40);
    EXPECT_FLOAT_EQ(b.height, 10);

    auto empty = std::make_shared<ClassicObject>();
    EXPECT_FLOAT_EQ(empty->bounds().width, 0);
}

TEST(ClassicObject, OuterColourTransformWinsAndAlphaMultiplies)
{
    auto outer = std::make_shared<ClassicObject>();
    auto inner = std::make_shared<ClassicShape>();
    inner->fillRect(0, 0, 1, 1, 0x112233, 0.5f);
    inner->tint = 0x00FF00;
    outer->addChild(inner);

    auto v = glimmet::testing::collectedVertices(*outer);
    // One rectangle is two triangles of three vertices each.
    ASSERT_EQ(v.size(), 6u);
    // A tint replaces the fill instead of multiplying it: the fill's green is only 0x22, yet 255
    // comes out. The alpha 0.5 gives 127.5, which rounds to 128.
    EXPECT_EQ(v[0].color.g, 255);
    EXPECT_EQ(v[0].color.a, 128);

    outer->tint = 0x0000FF;
    outer->alpha = 0.5f;
    v = glimmet::testing::collectedVertices(*outer);
    // The parent's blue now overrides the child's green, while the alphas multiply: 0.5 * 0.5 *
    // 255 = 63.75, which rounds to 64.
    EXPECT_EQ(v[0].color.b, 255);
    EXPECT_EQ(v[0].color.g, 0);
    EXPECT_EQ(v[0].color.a, 64);

    outer->visible = false;
    v = glimmet::testing::collectedVertices(*outer);
    EXPECT_TRUE(v.empty());
}

TEST(ClassicText, RunsKeepTheirColoursAndMeasureByCells)
{
    ClassicText text(3);
    text.setRuns({{"AB", 0x999999}, {"1", 0xAAAAAA}});
    EXPECT_EQ(text.text(), "AB1");
    // A character takes a cell of 6 units, less the blank unit after the last one, and each unit
    // is 3 pixels: (18 - 1) * 3 = 51. The height is 7 units, so 21.
    EXPECT_FLOAT_EQ(text.textWidth(), (3 * 6 - 1) * 3);
    EXPECT_FLOAT_EQ(text.textHeight(), 21);
    const auto v = glimmet::testing::collectedVertices(text);
    ASSERT_FALSE(v.empty());
    // Vertices come out in reading order, so the first belongs to the "AB" run and the last to the
    // "1" run.
    EXPECT_EQ(v.front().color.r, 0x99);
    EXPECT_EQ(v.back().color.r, 0xAA);
}

namespace {

// A 4x4 white sheet with frames "a" and "b", from a PNG made in memory.
std::shared_ptr<const ClassicSheet> smallSheet()
{
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFF);
    // Static storage keeps these bytes in place after the return, but each call writes over the
    // same buffer.
    static unsigned char png[4096];
    SDL_RWops* out = SDL_RWFromMem(png, sizeof png);
    // The last argument 0 leaves the stream open, because its position is read next to learn how
    // many bytes the PNG took.
    EXPECT_EQ(IMG_SavePNG_RW(white.get(), out, 0), 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(out));
    // Closing releases only the stream; the array stays readable for the sheet's constructor.
    SDL_RWclose(out);
    return std::make_shared<const ClassicSheet>(png, size, std::map<std::string, ClassicRect>{{"a", {0, 0, 2, 2}}, {"b", {2, 2, 2, 2}}},
                                                std::vector<ClassicFont>{});
}

} // namespace

TEST(ClassicBatch, ASheetsPicturesShareACallThatOnlyADrawnFlatShapeSplits)
{
    const auto sheet = smallSheet();
    ASSERT_EQ(sheet->width(), 4);
    auto root = std::make_shared<ClassicObject>();
    root->addChild(std::make_shared<ClassicBitmap>(sheet, "a"));
    // Nothing drawn of its own: containers and empty shapes must not split the call.
    auto group = std::make_shared<ClassicObject>();
    group->addChild(std::make_shared<ClassicShape>());
    group->addChild(std::make_shared<ClassicBitmap>(sheet, "b"));
    root->addChild(group);
    std::vector<ClassicBatch> batches;
    root->collect({}, batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].sheet, sheet.get());
    // Two pictures of six vertices each, in child order, so index 6 starts picture "b". Its left
    // edge is 2 / 4 = 0.5, and its third vertex lies on the bottom edge at (2 + 2) / 4 = 1.
    ASSERT_EQ(batches[0].vertices.size(), 12u);
    // Frame "b" reads the sheet's lower-right quarter.
    EXPECT_FLOAT_EQ(batches[0].vertices[6].tex_coord.x, 0.5f);
    EXPECT_FLOAT_EQ(batches[0].vertices[8].tex_coord.y, 1.0f);

    auto flat = std::make_shared<ClassicShape>();
    flat->fillRect(0, 0, 1, 1, 0xFF0000);
    root->addChild(flat);
    root->addChild(std::make_shared<ClassicBitmap>(sheet, "a"));
    batches.clear();
    root->collect({}, batches);
    // Drawing order has to hold, so the last picture cannot join the first batch across the flat
    // shape: sheet, no sheet, sheet.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1].sheet, nullptr);
    EXPECT_EQ(batches[2].sheet, sheet.get());
}

TEST(ClassicPainter, DrawsASheetTintedFromOneUploadAndLetsItGoOnceNoLongerDrawn)
{
    glimmet::engine::testing::SoftwareCanvas canvas(16, 16);
    Renderer renderer(canvas.renderer.get());
    ClassicPainter painter;
    auto root = std::make_shared<ClassicObject>();
    auto picture = std::make_shared<ClassicBitmap>(smallSheet(), "a");
    // The 2x2 frame now covers 8x8 pixels from the corner, so (3, 3) falls inside it and (12, 12)
    // stays background.
    picture->scaleX = picture->scaleY = 4;
    picture->tint = 0xFF0000;
    root->addChild(picture);

    for (int frame = 0; frame < 2; ++frame) {
        painter.draw(renderer, *root);
        // The second frame must reuse the first one's texture; an upload per frame would raise the
        // count.
        EXPECT_EQ(painter.textureCount(), 1u);
    }
    EXPECT_EQ(renderer.drawCalls(), 2);
    EXPECT_EQ(canvas.pixel(3, 3), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(12, 12), 0x00000000u);

    // Faded out for a moment it keeps its texture; gone for good, the texture goes too.
    picture->alpha = 0;
    // The texture outlasts exactly KEEP_FRAMES frames without being drawn, and the next draw drops
    // it. The frames are counted by calls to draw, so the painter has to keep being called for
    // textures to go.
    for (int frame = 0; frame < ClassicPainter::KEEP_FRAMES; ++frame)
        painter.draw(renderer, *root);
    EXPECT_EQ(painter.textureCount(), 1u);
    painter.draw(renderer, *root);
    EXPECT_EQ(painter.textureCount(), 0u);
}
