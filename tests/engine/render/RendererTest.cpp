// Tests of batching, clipping, colour and read-back of the renderer on a software surface.
#include "engine/render/Renderer.hpp"

#include "engine/assets/PixelImage.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/KeptFrameWatch.hpp"
#include "engine/render/SoftwareCanvas.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/TextField.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace glimmet::engine;
using glimmet::engine::testing::SoftwareCanvas;

namespace {

// Channel-wise closeness: the software rasteriser rounds blends a little differently per platform.
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// One atlas page: a white corner for flat quads, tile art, and a font's glyphs.
struct AtlasScene {
    SoftwareCanvas canvas{128, 128};
    std::shared_ptr<Texture> atlas = canvas.solidTexture(64, 64, 0xFFFFFFFF);
    std::shared_ptr<Texture> white = atlas->subTexture({0, 0, 4, 4});
    std::shared_ptr<Texture> tile = atlas->subTexture({8, 0, 8, 8});
    std::shared_ptr<BitmapFont> font = BitmapFont::parse("info face=\"Tiny\" size=8\n"
                                                         "common lineHeight=8 base=7\n"
                                                         "page id=0 file=\"tiny.png\"\n"
                                                         "char id=65 x=32 y=0 width=6 height=8 xadvance=7 page=0\n")
                                           .font;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(128, 128);
    Renderer renderer{canvas.renderer.get()};

    AtlasScene() { font->setPageTexture(0, atlas->subTexture({0, 32, 64, 32})); }

    std::shared_ptr<TextField> text(const std::string& value)
    {
        auto field = std::make_shared<TextField>(60, 10, value);
        field->setFont(font);
        return field;
    }
};

// A 32x32 black stage with a white bar turned inside a panel clipped to its left half, so SDL must cut it.
std::shared_ptr<Stage> turnedBarInAClip()
{
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    auto panel = stage->addChild(std::make_shared<Container>());
    panel->setClipRect(Rectangle{0, 0, 16, 32});
    auto bar = panel->addChild(std::make_shared<Quad>(40, 6, 0xFFFFFF));
    bar->setPosition(0, 2);
    bar->setRotation(0.2f);
    return stage;
}

} // namespace

TEST(RendererTest, OneAtlasPageDrawsInOneCall)
{
    AtlasScene scene;
    scene.renderer.setWhiteTexture(scene.white);
    for (int i = 0; i < 150; ++i) {
        scene.stage->addChild(std::make_shared<Quad>(8, 8, 0x336699))->setPosition(float(i % 15) * 8, float(i / 15) * 8);
        scene.stage->addChild(std::make_shared<Image>(scene.tile))->setPosition(float(i % 15) * 8, float(i / 15) * 8);
    }
    for (int i = 0; i < 20; ++i)
        scene.stage->addChild(scene.text("AAA"))->setY(float(i) * 5);
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.drawCalls(), 1);

    // Without the atlas's white region, every quad and every image starts a batch of its own;
    // the texts then join the last image's batch.
    Renderer plain(scene.canvas.renderer.get());
    plain.render(*scene.stage);
    EXPECT_EQ(plain.drawCalls(), 300);
}

TEST(RendererTest, TextureAndBlendChangesEndABatchButClipsDoNot)
{
    AtlasScene scene;
    scene.renderer.setWhiteTexture(scene.white);
    const auto otherAtlas = scene.canvas.solidTexture(8, 8, 0xFF0000FF);
    scene.stage->addChild(std::make_shared<Image>(scene.tile));
    scene.stage->addChild(std::make_shared<Quad>(4, 4));
    scene.stage->addChild(std::make_shared<Image>(otherAtlas));
    scene.stage->addChild(std::make_shared<Image>(scene.tile));
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.drawCalls(), 3);

    scene.stage->addChild(std::make_shared<Quad>(4, 4))->setBlendMode(BlendMode::Add);
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.drawCalls(), 4);

    // A panel's layers share its clip; their upright quads are cut on the CPU and join the batch.
    for (int layer = 0; layer < 3; ++layer) {
        auto clipped = scene.stage->addChild(std::make_shared<Container>());
        clipped->setClipRect(Rectangle{0, 0, 10, 10});
        clipped->addChild(std::make_shared<Quad>(40, 4))->setBlendMode(BlendMode::Add);
    }
    scene.stage->addChild(std::make_shared<Quad>(20, 4))->setBlendMode(BlendMode::Add);
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.drawCalls(), 4);

    // A turned quad reaching out of its clip needs SDL's clip, which the quads before it, reaching
    // out too, must not get.
    auto turnedClip = scene.stage->addChild(std::make_shared<Container>());
    turnedClip->setClipRect(Rectangle{0, 0, 10, 10});
    turnedClip->setBlendMode(BlendMode::Add);
    turnedClip->addChild(std::make_shared<Quad>(40, 4))->setRotation(0.5f);
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.drawCalls(), 5);

    // Hidden, transparent and empty objects cost nothing.
    scene.stage->removeChildren();
    scene.stage->addChild(std::make_shared<Quad>(4, 4))->setVisible(false);
    scene.stage->addChild(std::make_shared<Quad>(4, 4))->setAlpha(0);
    scene.stage->addChild(std::make_shared<Image>(nullptr));
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.drawCalls(), 0);
}

TEST(RendererTest, AKeptFrameBatchesAgainFromItsFirstChangeAsAFreshOneWould)
{
    // A row of tiles edited frame after frame: each frame keeps the batches before its first changed
    // quad, and the check compares its batches with those of the whole stream.
    AtlasScene scene;
    scene.renderer.setWhiteTexture(scene.white);
    scene.renderer.setCheckingKeptFrames(true);
    const auto otherAtlas = scene.canvas.solidTexture(8, 8, 0xFF0000FF);
    std::vector<std::shared_ptr<Image>> row;
    for (int i = 0; i < 8; ++i) {
        row.push_back(scene.stage->addChild(std::make_shared<Image>(scene.tile)));
        row.back()->setX(static_cast<float>(i) * 8);
    }
    std::shared_ptr<Container> clipped;
    const struct {
        const char* name;
        std::function<void()> change;
        int calls;
    } steps[] = {
        {"nothing", [] {}, 1},
        {"a blend in the middle", [&] { row[4]->setBlendMode(BlendMode::Add); }, 3},
        {"the blend back", [&] { row[4]->setBlendMode(BlendMode::Auto); }, 1},
        {"another texture last", [&] { row[7]->setTexture(otherAtlas); }, 2},
        {"the first removed", [&] { scene.stage->removeChild(row[0].get()); }, 2},
        {"the last removed", [&] { scene.stage->removeChild(row[7].get()); }, 1},
        {"a tile moved", [&] { row[2]->setY(4); }, 1},
        {"a tile added", [&] { scene.stage->addChild(std::make_shared<Image>(scene.tile)); }, 1},
        // Reaching out of its clip, it needs SDL's, which the tiles on either side must not get.
        {"a turned quad in a clip in the middle",
         [&] {
             clipped = scene.stage->addChildAt(std::make_shared<Container>(), 3);
             clipped->setClipRect(Rectangle{0, 0, 10, 10});
             clipped->addChild(std::make_shared<Quad>(40, 4))->setRotation(0.5f);
         },
         3},
        {"a blend before it", [&] { row[1]->setBlendMode(BlendMode::Add); }, 4},
        {"its clip moved", [&] { clipped->setClipRect(Rectangle{0, 0, 12, 12}); }, 4},
        {"a tile after it moved", [&] { row[6]->setY(4); }, 4},
        {"it removed", [&] { clipped->removeFromParent(); }, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.renderer.drawCalls(), step.calls);
    }
}

TEST(RendererTest, ClippedTurnedQuadsAndFaintLayersTakeOnlyTheCallsTheyNeed)
{
    // The quads before the turned one are within its clip, or reach out of it: only then does the
    // turned quad need a batch of its own. An alpha that rounds to no opacity draws nothing at any
    // depth; the smallest that rounds up draws.
    struct Case {
        float before;
        float layerAlpha;
        int drawCalls;
    };
    for (const Case& c : {Case{8, 1.0f, 1}, Case{12, 1.0f, 2}, Case{8, 0.5f / 255.0f, 1}, Case{8, 0.49f / 255.0f, 0}}) {
        AtlasScene scene;
        scene.renderer.setWhiteTexture(scene.white);
        auto layer = scene.stage->addChild(std::make_shared<Container>());
        layer->setAlpha(c.layerAlpha);
        layer->addChild(std::make_shared<Quad>(c.before, 4));
        auto panel = layer->addChild(std::make_shared<Container>());
        panel->setClipRect(Rectangle{0, 0, 10, 10});
        panel->addChild(std::make_shared<Quad>(40, 4))->setRotation(0.5f);
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.renderer.drawCalls(), c.drawCalls) << c.before << " wide, alpha " << c.layerAlpha;
    }
}

TEST(RendererTest, TintAndAlphaColourThePixels)
{
    SoftwareCanvas canvas(32, 32);
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    stage->addChild(std::make_shared<Quad>(10, 10, 0xFF8000))->setPosition(2, 2);
    auto layer = stage->addChild(std::make_shared<Container>());
    layer->setAlpha(0.5f);
    const auto white = canvas.solidTexture(4, 4, 0xFFFFFFFF);
    auto image = layer->addChild(std::make_shared<Image>(white));
    image->setPosition(20, 20);
    image->setScale(2);
    image->setColour(0x00FF00);
    auto gradient = stage->addChild(std::make_shared<Quad>(4, 4, 0x0000FF));
    gradient->setPosition(0, 28);
    gradient->setVertexColour(3, 0xFF0000);

    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);
    EXPECT_TRUE(near(canvas.pixel(5, 5), 0xFF8000FF));
    EXPECT_TRUE(near(canvas.pixel(12, 12), 0x000000FF)) << "right and bottom edges are not covered";
    EXPECT_TRUE(near(canvas.pixel(24, 24), 0x008000FF));
    EXPECT_TRUE(near(canvas.pixel(28, 24), 0x000000FF)) << "the scaled image ends at 28";
    EXPECT_TRUE(near(canvas.pixel(0, 28), 0x0000FFFF));
}

TEST(RendererTest, ClipRectanglesCutDrawingAndNestedOnesIntersect)
{
    SoftwareCanvas canvas(32, 32);
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    auto outer = stage->addChild(std::make_shared<Container>());
    outer->setClipRect(Rectangle{0, 0, 10, 10});
    outer->addChild(std::make_shared<Quad>(32, 32, 0xFFFFFF));
    auto inner = outer->addChild(std::make_shared<Container>());
    inner->setClipRect(Rectangle{20, 20, 5, 5}); // disjoint from the outer clip: nothing shows
    inner->addChild(std::make_shared<Quad>(32, 32, 0xFF0000));
    stage->addChild(std::make_shared<Quad>(2, 2, 0x00FF00))->setPosition(30, 30);

    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);
    EXPECT_TRUE(near(canvas.pixel(5, 5), 0xFFFFFFFF));
    EXPECT_TRUE(near(canvas.pixel(15, 5), 0x000000FF));
    EXPECT_TRUE(near(canvas.pixel(22, 22), 0x000000FF));
    EXPECT_TRUE(near(canvas.pixel(31, 31), 0x00FF00FF)) << "the clip ends with its container";
}

TEST(RendererTest, QuadsCutToTheirClipKeepTheirTexelsAndColours)
{
    SoftwareCanvas canvas(32, 32);
    // Left half red, right half green: a cut that squeezed the whole texture into what is left
    // would show green left of the clip's edge.
    const SurfacePtr halves = canvas.picture(8, 4, [](int x, int) { return x < 4 ? 0xFF0000FFu : 0x00FF00FFu; });
    const auto texture = Texture::fromSurface(canvas.renderer.get(), halves.get());
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    auto panel = stage->addChild(std::make_shared<Container>());
    panel->setClipRect(Rectangle{0, 0, 10, 32});
    auto image = panel->addChild(std::make_shared<Image>(texture));
    image->setPosition(2, 0);
    image->setScale(2); // 2..18 across: red to 10, cut there
    auto mirrored = panel->addChild(std::make_shared<Image>(texture));
    mirrored->setPosition(18, 10);
    mirrored->setScaleX(-2); // mirrored: green 2..10, red beyond the cut
    auto gradient = panel->addChild(std::make_shared<Quad>(20, 4, 0x000000));
    gradient->setPosition(0, 20);
    gradient->setVertexColour(1, 0xFFFFFF);
    gradient->setVertexColour(3, 0xFFFFFF);

    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);
    EXPECT_EQ(renderer.drawCalls(), 2) << "one call per texture, none for the clip";
    EXPECT_TRUE(near(canvas.pixel(3, 2), 0xFF0000FF));
    EXPECT_TRUE(near(canvas.pixel(9, 2), 0xFF0000FF));
    EXPECT_TRUE(near(canvas.pixel(11, 2), 0x000000FF));
    EXPECT_TRUE(near(canvas.pixel(9, 12), 0x00FF00FF));
    EXPECT_TRUE(near(canvas.pixel(12, 12), 0x000000FF));
    // The gradient runs black to white over its whole 20 pixels; cut at 10 it ends at grey.
    EXPECT_TRUE(near(canvas.pixel(9, 22), 0x767676FF, 16));
}

TEST(RendererTest, TurnedQuadsInAClipAreCutBySdl)
{
    SoftwareCanvas canvas(32, 32);
    auto stage = turnedBarInAClip();
    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);
    EXPECT_TRUE(near(canvas.pixel(10, 6), 0xFFFFFFFF));
    EXPECT_TRUE(near(canvas.pixel(20, 8), 0x000000FF));
}

TEST(RendererTest, TheCpuDisplayListsTrianglesCountWithTheFrame)
{
    SoftwareCanvas canvas(8, 8);
    Stage stage(8, 8, 0x000000);
    stage.addChild(std::make_shared<Quad>(4, 4, 0xFFFFFF));
    Renderer renderer(canvas.renderer.get());
    renderer.render(stage);
    renderer.drawTriangles({});
    EXPECT_EQ(renderer.drawCalls(), 1);
    renderer.drawTriangles({{{0, 0}, {255, 0, 0, 255}, {0, 0}}, {{8, 0}, {255, 0, 0, 255}, {0, 0}}, {{0, 8}, {255, 0, 0, 255}, {0, 0}}});
    EXPECT_EQ(renderer.drawCalls(), 2);
    EXPECT_TRUE(near(canvas.pixel(1, 1), 0xFF0000FF));
    renderer.render(stage);
    EXPECT_EQ(renderer.drawCalls(), 1) << "a new frame starts a new count";
}

TEST(RendererTest, TrimmedRegionsDrawAtTheirFrameOffset)
{
    SoftwareCanvas canvas(16, 16);
    const auto atlas = canvas.solidTexture(4, 4, 0xFFFFFFFF);
    auto trimmed = atlas->subTexture({0, 0, 4, 4}, Rectangle{-3, -2, 10, 10});
    auto stage = std::make_shared<Stage>(16, 16, 0x000000);
    auto image = stage->addChild(std::make_shared<Image>(trimmed));
    EXPECT_FLOAT_EQ(image->width(), 10);

    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);
    EXPECT_TRUE(near(canvas.pixel(1, 1), 0x000000FF));
    EXPECT_TRUE(near(canvas.pixel(4, 3), 0xFFFFFFFF));
    EXPECT_TRUE(near(canvas.pixel(7, 6), 0x000000FF));
}

// A 16x8 arrow of 4x4 cells: the top-left cell red, the rest of its left half blue, its right
// half green. Cells, not single texels, as SDL's software renderer may drop a region's last texel.
std::uint32_t arrow(int x, int y)
{
    if (x < 4 && y < 4)
        return 0xFF0000FF;
    return x < 8 ? 0x0000FFFF : 0x00FF00FF;
}

TEST(RendererTest, RotatedRegionsDrawUprightInTheBatchOfTheirAtlas)
{
    // A TexturePacker sheet: white at the top left, the arrow upright below it, and the arrow
    // turned clockwise twice on the right (8x16 in the sheet, as the XML gives it), once trimmed
    // and once trimmed with a pivot.
    SoftwareCanvas canvas(96, 64);
    const SurfacePtr sheet = canvas.picture(48, 24, [](int x, int y) -> std::uint32_t {
        if (x < 16 && y >= 16)
            return arrow(x, y - 16);
        if (x >= 32 && y < 16)
            return arrow(y, 7 - (x - 32) % 8);
        return x < 8 && y < 8 ? 0xFFFFFFFF : 0x000000FF;
    });
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Created with TexturePacker -->
<TextureAtlas imagePath="sheet.png" width="48" height="24">
    <SubTexture name="arrow" x="0" y="16" width="16" height="8"/>
    <SubTexture name="arrow-rotated" x="32" y="0" width="8" height="16" rotated="true"/>
    <SubTexture name="arrow-trimmed" x="40" y="0" width="8" height="16" rotated="true" frameX="-4" frameY="-8" frameWidth="28" frameHeight="20"/>
    <SubTexture name="arrow-pivot" x="40" y="0" width="8" height="16" rotated="true" frameX="-4" frameY="-8" frameWidth="28" frameHeight="20" pivotX="14" pivotY="10"/>
    <SubTexture name="white" x="0" y="0" width="8" height="8"/>
</TextureAtlas>)"));
    const auto atlas = TextureAtlas::parse(document);
    ASSERT_TRUE(atlas);
    std::map<std::string, std::shared_ptr<Texture>> textures;
    for (auto& [name, texture] : atlas->createTextures(Texture::fromSurface(canvas.renderer.get(), sheet.get())))
        textures[name] = texture;
    // A part of a turned region (a font page packed into the sheet, say) is turned with it.
    textures["arrow-left-half"] = textures["arrow-rotated"]->subTexture({0, 0, 8, 8});

    auto stage = std::make_shared<Stage>(96, 64, 0x000000);
    const struct {
        const char* name;
        float width, height;
        int trimX, trimY;   // where the arrow lies in the image
        float pivotX, pivotY;
        int x, y;           // where the arrow's top-left lands on the stage
        int cells;          // how many of the arrow's four columns of cells show
        bool clipped;       // in a panel whose clip ends after two columns
    } cases[] = {
        {"arrow", 16, 8, 0, 0, 0, 0, 2, 2, 4, false},
        {"arrow-rotated", 16, 8, 0, 0, 0, 0, 24, 2, 4, false},
        {"arrow-trimmed", 28, 20, 4, 8, 0, 0, 40, 30, 4, false},
        {"arrow-pivot", 28, 20, 4, 8, 14, 10, 2, 40, 4, false},
        {"arrow-left-half", 8, 8, 0, 0, 0, 0, 24, 20, 2, false},
        {"arrow-rotated", 16, 8, 0, 0, 0, 0, 64, 2, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = std::make_shared<Image>(textures[c.name]);
        if (c.clipped) {
            auto panel = stage->addChild(std::make_shared<Container>());
            panel->setClipRect(Rectangle{static_cast<float>(c.x), static_cast<float>(c.y), 8, 8});
            panel->addChild(image);
        } else {
            stage->addChild(image);
        }
        EXPECT_FLOAT_EQ(image->pivotX(), c.pivotX);
        EXPECT_FLOAT_EQ(image->pivotY(), c.pivotY);
        // Placed by its pivot: the point the artist marked lands on the image's position.
        image->setPosition(static_cast<float>(c.x - c.trimX) + c.pivotX, static_cast<float>(c.y - c.trimY) + c.pivotY);
        EXPECT_FLOAT_EQ(image->width(), c.width);
        EXPECT_FLOAT_EQ(image->height(), c.height);
    }
    stage->addChild(std::make_shared<Quad>(2, 2, 0xFF00FF))->setPosition(90, 60);
    Renderer renderer(canvas.renderer.get());
    renderer.setWhiteTexture(textures["white"]);
    renderer.render(*stage);
    EXPECT_EQ(renderer.drawCalls(), 1) << "turned regions share their atlas's batch, clipped or not";

    // The middle of each cell, and of the cells just outside what shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << (c.clipped ? " clipped" : ""));
        for (int y = -1; y <= 2; ++y)
            for (int x = -1; x <= c.cells; ++x) {
                SCOPED_TRACE(::testing::Message() << "arrow cell " << x << "," << y);
                const bool inside = x >= 0 && x < c.cells && y >= 0 && y < 2;
                const int px = 4 * x + 2, py = 4 * y + 2;
                EXPECT_TRUE(near(canvas.pixel(c.x + px, c.y + py), inside ? arrow(px, py) : 0x000000FF));
            }
    }
}

TEST(RendererTest, SavesTheFrameAsPng)
{
    SoftwareCanvas canvas(8, 8);
    auto stage = std::make_shared<Stage>(8, 8, 0x204060);
    stage->addChild(std::make_shared<Quad>(4, 8, 0xFFFFFF));
    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);

    const auto path = std::filesystem::temp_directory_path() / "glimmet-renderer-test.png";
    std::string error;
    ASSERT_TRUE(renderer.savePng(path.string(), &error)) << error;
    const auto image = PixelImage::load(path.string(), &error);
    std::filesystem::remove(path);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(image->pixel(6, 1), 0x204060FFu);
    EXPECT_EQ(image->pixel(8, 0), 0u);

    EXPECT_FALSE(renderer.savePng("/nonexistent-folder/x.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PixelImage::load("/nonexistent-folder/x.png", &error));
}

TEST(RendererTest, ScreenSizedFlatQuadsDrawOnTheSoftwareRenderer)
{
    // A translucent white quad over a whole 1280x800 screen, as a click blocker is, once crashed
    // SDL's software renderer; it must draw, batched as one call, and cover every corner.
    SoftwareCanvas canvas{1280, 800};
    auto atlas = canvas.solidTexture(1024, 1024, 0xFFFFFFFF);
    Stage stage(1280, 800, 0x000000);
    auto blocker = stage.addChild(std::make_shared<Quad>(1280, 800, 0xFFFFFF));
    blocker->setAlpha(0.75f);
    stage.addChild(std::make_shared<Quad>(40, 40, 0xFF0000))->setPosition(600, 380);
    Renderer renderer{canvas.renderer.get()};
    // Where the baked letters atlas keeps its white region: the texel that made the crash.
    renderer.setWhiteTexture(atlas->subTexture({572, 741, 4, 4}));
    renderer.render(stage);
    EXPECT_EQ(renderer.drawCalls(), 1);
    for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 799}, {1279, 799}, {700, 300}})
        EXPECT_TRUE(near(canvas.pixel(x, y), 0xBFBFBFFF)) << x << "," << y;
    EXPECT_TRUE(near(canvas.pixel(610, 390), 0xFF0000FF));
}

TEST(RendererTest, AFailedDrawIsLoggedOnceWithSdlsReason)
{
    std::vector<std::string> errors;
    const auto watch = Log::observe([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    bool reported = false;
    reportGeometryResult(0, reported);
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        SDL_SetError("the driver said no");
        reportGeometryResult(-1, reported);
    }
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the driver said no"), std::string::npos) << errors[0];
}

namespace {

// A stage with a row of four quads along its bottom and, two containers deep, a red and a green
// quad side by side; the renderer checks every frame it keeps against one drawn afresh.
struct KeptScene {
    SoftwareCanvas canvas{32, 32};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(32, 32, 0x000000);
    std::shared_ptr<Container> outer = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<Container> middle = outer->addChild(std::make_shared<Container>());
    std::shared_ptr<Quad> leaf = middle->addChild(std::make_shared<Quad>(4, 4, 0xFF0000));
    std::shared_ptr<Quad> beside = middle->addChild(std::make_shared<Quad>(4, 4, 0x00FF00));
    Renderer renderer{canvas.renderer.get()};

    KeptScene()
    {
        for (int i = 0; i < 4; ++i)
            stage->addChild(std::make_shared<Quad>(4, 4, 0x0000FF))->setPosition(float(i) * 4, 28);
        middle->setPosition(8, 8);
        beside->setX(4);
        renderer.setCheckingKeptFrames(true);
    }
};

} // namespace

TEST(RendererTest, EveryChangeShowsInTheNextFrameWhileWhatDidNotChangeIsCopied)
{
    const struct {
        const char* name;
        std::function<void(KeptScene&)> change;
        unsigned copied; // the row's four quads and what else did not change
    } cases[] = {
        {"x", [](KeptScene& s) { s.leaf->setX(2); }, 5},
        {"y", [](KeptScene& s) { s.leaf->setY(2); }, 5},
        {"scale", [](KeptScene& s) { s.leaf->setScaleX(2); }, 5},
        {"rotation", [](KeptScene& s) { s.leaf->setRotation(0.3f); }, 5},
        {"pivot", [](KeptScene& s) { s.leaf->setPivotY(1); }, 5},
        {"alpha", [](KeptScene& s) { s.leaf->setAlpha(0.5f); }, 5},
        {"hidden", [](KeptScene& s) { s.leaf->setVisible(false); }, 5},
        {"blend", [](KeptScene& s) { s.leaf->setBlendMode(BlendMode::Add); }, 5},
        {"colour", [](KeptScene& s) { s.leaf->setColour(0xFFFFFF); }, 5},
        {"corner colour", [](KeptScene& s) { s.leaf->setVertexColour(2, 0xFFFFFF); }, 5},
        {"size", [](KeptScene& s) { s.leaf->setSize(6, 2); }, 5},
        {"width", [](KeptScene& s) { s.leaf->setWidth(3); }, 5},
        {"container moved", [](KeptScene& s) { s.middle->setY(9); }, 4},
        {"container clipped", [](KeptScene& s) { s.middle->setClipRect(Rectangle{0, 0, 2, 2}); }, 4},
        {"child added", [](KeptScene& s) { s.middle->addChild(std::make_shared<Quad>(2, 2, 0xFFFF00)); }, 6},
        {"child removed", [](KeptScene& s) { s.middle->removeChild(s.leaf.get()); }, 5},
        {"child moved up", [](KeptScene& s) { s.middle->setChildIndex(s.leaf.get(), 1); }, 6},
        {"child raised", [](KeptScene& s) { s.middle->raiseChildren({s.leaf}); }, 6},
        {"child moved to another container", [](KeptScene& s) { s.outer->addChild(s.leaf); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptScene scene;
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.renderer.copiedQuads(), 0u);
        // Values set again as they are change nothing: the whole frame is the last one.
        scene.leaf->setX(0);
        scene.leaf->setColour(0xFF0000);
        scene.middle->setClipRect(std::nullopt);
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.renderer.copiedQuads(), 6u);

        c.change(scene);
        scene.renderer.render(*scene.stage);
        // The frame matches one drawn afresh, or the check fails the test.
        EXPECT_EQ(scene.renderer.copiedQuads(), c.copied);
    }
}

TEST(RendererTest, AFrameEditsTheLastOneThroughChangesOfCountAndOrder)
{
    // A row of five quads A..E in a layer, and a quad after the layer: each change moves quads
    // about in the stream, and every frame is checked against one drawn afresh.
    struct Row {
        SoftwareCanvas canvas{32, 32};
        std::shared_ptr<Stage> stage = std::make_shared<Stage>(32, 32, 0x000000);
        std::shared_ptr<Container> layer = stage->addChild(std::make_shared<Container>());
        std::vector<std::shared_ptr<Quad>> quads;
        std::shared_ptr<Quad> after = stage->addChild(std::make_shared<Quad>(4, 4, 0xFFFFFF));
        Renderer renderer{canvas.renderer.get()};
        Row()
        {
            for (int i = 0; i < 5; ++i) {
                quads.push_back(layer->addChild(std::make_shared<Quad>(4, 4, 0x100000u * static_cast<unsigned>(i + 1))));
                quads.back()->setX(static_cast<float>(i) * 4);
            }
            after->setY(8);
            renderer.setCheckingKeptFrames(true);
        }
        std::shared_ptr<Quad> extra() { return std::make_shared<Quad>(2, 2, 0x00FF00); }
    };
    const struct {
        const char* name;
        std::function<void(Row&)> change;
        unsigned kept;
    } cases[] = {
        // One in, B after C: C lines up again, but B still reads its old place, which must not be overwritten.
        {"inserted before a child moved down",
         [](Row& r) {
             r.layer->addChildAt(r.extra(), 1);
             r.layer->setChildIndex(r.quads[1].get(), 3);
         },
         6},
        {"grown in front, shrunk behind",
         [](Row& r) {
             r.layer->addChildAt(r.extra(), 0);
             r.layer->removeChild(r.quads[2].get());
         },
         5},
        // As a grid raises its new tiles: the others still read in order, and move down in place.
        {"recoloured and raised", [](Row& r) { r.quads[1]->setColour(0x00FFFF); r.layer->raiseChildren({r.quads[1]}); }, 5},
        {"first and last swapped", [](Row& r) { r.layer->raiseChildren({r.quads[0]}); r.layer->setChildIndex(r.quads[4].get(), 0); }, 6},
        {"recoloured and moved in place", [](Row& r) { r.quads[1]->setColour(0x0000FF); r.quads[3]->setY(4); }, 4},
        {"hidden in the middle", [](Row& r) { r.quads[2]->setVisible(false); }, 5},
        {"moved out into the stage", [](Row& r) { r.stage->addChild(r.quads[0]); }, 5},
        {"layer moved and grown", [](Row& r) { r.layer->setY(12); r.layer->addChild(r.extra()); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        row.renderer.render(*row.stage);
        c.change(row);
        row.renderer.render(*row.stage);
        EXPECT_EQ(row.renderer.copiedQuads(), c.kept);
        // And back from there, by a further change on the edited frame.
        row.after->setColour(0xFF00FF);
        row.quads[4]->setX(1);
        row.renderer.render(*row.stage);
    }
}

TEST(RendererTest, AnyMixOfChangesDrawsWhatAFreshFrameDraws)
{
    // Random edits of a small tree, frame after frame; the check compares each frame with one drawn afresh.
    SoftwareCanvas canvas(32, 32);
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    Renderer renderer(canvas.renderer.get());
    renderer.setCheckingKeptFrames(true);
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return below ? (seed >> 8) % below : 0u;
    };
    const auto everything = [&] {
        std::vector<std::shared_ptr<DisplayObject>> all;
        std::function<void(const Container&)> walk = [&](const Container& container) {
            for (const auto& child : container.children()) {
                all.push_back(child);
                if (auto inner = std::dynamic_pointer_cast<Container>(child))
                    walk(*inner);
            }
        };
        walk(*stage);
        return all;
    };
    const auto someContainer = [&]() -> std::shared_ptr<Container> {
        std::vector<std::shared_ptr<Container>> containers;
        for (const auto& object : everything())
            if (auto container = std::dynamic_pointer_cast<Container>(object))
                containers.push_back(container);
        if (containers.empty() || next(4) == 0)
            return stage;
        return containers[next(static_cast<std::uint32_t>(containers.size()))];
    };
    const auto quad = [&] {
        auto made = std::make_shared<Quad>(2 + static_cast<float>(next(4)), 2, next(0x1000000));
        made->setPosition(static_cast<float>(next(28)), static_cast<float>(next(28)));
        return made;
    };
    for (int i = 0; i < 6; ++i)
        stage->addChild(std::make_shared<Container>())->addChild(quad());
    for (int frame = 0; frame < 400; ++frame) {
        for (std::uint32_t edits = 1 + next(3); edits > 0; --edits) {
            const auto all = everything();
            const auto some = all.empty() ? nullptr : all[next(static_cast<std::uint32_t>(all.size()))];
            auto into = someContainer();
            const int place = static_cast<int>(next(static_cast<std::uint32_t>(into->numChildren() + 1)));
            switch (next(9)) {
            case 0:
                into->addChildAt(quad(), place);
                break;
            case 1:
                into->addChildAt(std::make_shared<Container>(), place)->addChild(quad());
                break;
            case 2:
                if (some)
                    some->removeFromParent();
                break;
            case 3:
                if (some)
                    into->addChildAt(some, place);
                break;
            case 4:
                if (into->numChildren() > 1)
                    into->raiseChildren({into->getChildAt(0), into->getChildAt(static_cast<int>(next(2)))});
                break;
            case 5:
                if (auto flat = std::dynamic_pointer_cast<Quad>(some))
                    flat->setColour(next(0x1000000));
                break;
            case 6:
                if (some)
                    some->setPosition(static_cast<float>(next(28)), static_cast<float>(next(28)));
                break;
            case 7:
                if (some)
                    some->setVisible(!some->visible());
                break;
            default:
                into->setClipRect(next(2) ? std::optional<Rectangle>{} : Rectangle{0, 0, 16, 16});
                break;
            }
        }
        renderer.render(*stage);
    }
    EXPECT_GT(renderer.quads(), 0u);
}

TEST(RendererTest, AMovedContainerIsDrawnAgainWhileItsUnchangedSiblingsAreCopied)
{
    KeptScene scene;
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.canvas.pixel(9, 9), 0xFF0000FFu);

    scene.outer->setPosition(12, 4);
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.copiedQuads(), 4u) << "the row";
    EXPECT_EQ(scene.canvas.pixel(9, 9), 0x000000FFu);
    EXPECT_EQ(scene.canvas.pixel(21, 13), 0xFF0000FFu);
    EXPECT_EQ(scene.canvas.pixel(25, 13), 0x00FF00FFu);

    // Now the moved container is the unchanged one: a change in the row copies both its quads.
    scene.stage->getChildAt(1)->setY(20);
    scene.renderer.render(*scene.stage);
    EXPECT_EQ(scene.renderer.copiedQuads(), 5u);
    EXPECT_EQ(scene.canvas.pixel(1, 21), 0x0000FFFFu);
    EXPECT_EQ(scene.canvas.pixel(25, 13), 0x00FF00FFu);
}

TEST(RendererTest, AContainerShownAgainDrawsWhatChangedWhileItWasPassedOver)
{
    // Hidden, transparent or squashed, a container's changes are not drawn, and a change inside it
    // marks nothing above it; once it shows again, all of them are.
    const struct {
        const char* name;
        std::function<void(Container&)> hide, show;
    } cases[] = {
        {"hidden", [](Container& c) { c.setVisible(false); }, [](Container& c) { c.setVisible(true); }},
        {"transparent", [](Container& c) { c.setAlpha(0.001f); }, [](Container& c) { c.setAlpha(1); }},
        {"squashed", [](Container& c) { c.setScaleY(0); }, [](Container& c) { c.setScaleY(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptScene scene;
        scene.renderer.render(*scene.stage);
        scene.leaf->setColour(0xFFFFFF);
        c.hide(*scene.middle);
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.canvas.pixel(9, 9), 0x000000FFu);
        scene.beside->setColour(0x0000FF);
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.renderer.copiedQuads(), 4u);
        c.show(*scene.middle);
        scene.renderer.render(*scene.stage);
        EXPECT_EQ(scene.canvas.pixel(9, 9), 0xFFFFFFFFu);
        EXPECT_EQ(scene.canvas.pixel(13, 9), 0x0000FFFFu);
    }
}

TEST(RendererTest, ACopiedTurnedQuadKeepsTheClipSdlCutsItWith)
{
    SoftwareCanvas canvas(32, 32);
    auto stage = turnedBarInAClip();
    auto other = stage->addChild(std::make_shared<Quad>(4, 4, 0xFF0000));
    other->setPosition(24, 24);
    Renderer renderer(canvas.renderer.get());
    renderer.setCheckingKeptFrames(true);
    renderer.render(*stage);
    const int calls = renderer.drawCalls();

    other->setColour(0x00FF00);
    renderer.render(*stage);
    EXPECT_EQ(renderer.copiedQuads(), 1u);
    EXPECT_EQ(renderer.drawCalls(), calls);
    EXPECT_TRUE(near(canvas.pixel(10, 6), 0xFFFFFFFF));
    EXPECT_TRUE(near(canvas.pixel(20, 8), 0x000000FF)) << "cut at the clip";
    EXPECT_TRUE(near(canvas.pixel(25, 25), 0x00FF00FF));
}

namespace {

// Draws a colour of its own that it changes without telling anyone, as no object may.
class Unannounced : public DisplayObject {
public:
    std::uint32_t colour = 0xFF0000;
    void render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const override
    {
        renderer.addQuad(nullptr, {0, 0, 4, 4}, toStage, {colour, colour, colour, colour}, alpha, blend);
    }
};

} // namespace

TEST(RendererTest, TheCheckNamesWhatDrewAKeptQuadWrongAndDrawsTheFrameAfresh)
{
    SoftwareCanvas canvas(8, 8);
    auto stage = std::make_shared<Stage>(8, 8, 0x000000);
    auto layer = stage->addChild(std::make_shared<Container>());
    layer->setName("layer");
    layer->addChild(std::make_shared<Quad>(2, 2, 0x0000FF))->setPosition(6, 6);
    auto unannounced = layer->addChild(std::make_shared<Unannounced>());
    unannounced->setName("unannounced");
    Renderer renderer(canvas.renderer.get());
    renderer.setCheckingKeptFrames(true);
    renderer.render(*stage);

    unannounced->colour = 0x00FF00;
    ::testing::internal::CaptureStderr();
    EXPECT_NONFATAL_FAILURE(renderer.render(*stage),
                            "quad 1 of 2 (2 kept), drawn by glimmet::engine::Stage > \"layer\" #0 > \"unannounced\" #1");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(canvas.pixel(1, 1), 0x00FF00FFu);
    renderer.render(*stage);
    EXPECT_EQ(renderer.copiedQuads(), 0u) << "after a difference, nothing kept is trusted";
}
