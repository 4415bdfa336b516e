// Tests of the grid's touch input: cells under points, margins, the dead zone, allowed cells and drags.
#include "game/gui/pages/game/TouchManager.hpp"

#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace glimmet {
namespace {

using engine::TouchPhase;
using nlohmann::json;

// A 4 x 3 grid of 60-pixel tiles centred on the fixture's 320 x 240 stage: origin (40, 30).
constexpr float ORIGIN_X = 40;
constexpr float ORIGIN_Y = 30;

// Column 1 gives 40 + 60 + 30 = 130. Centres are well inside the inner part of a tile, so they
// count with or without the margin.
float centreX(int column) { return ORIGIN_X + 60 * static_cast<float>(column) + 30; }
float centreY(int row) { return ORIGIN_Y + 60 * static_cast<float>(row) + 30; }

// Sends touches through the stage, as a finger would, and keeps each resulting tileEvent as a
// short text. A whole gesture can then be compared with a plain list of strings.
class TouchManagerTest : public testing::DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        services().stageWidth = 320;
        services().stageHeight = 240;
        services().gridInfo["columns"] = 4;
        services().gridInfo["rows"] = 3;
        // Columns 1 and 2 of the bottom row lie under the score board.
        services().gridInfo["dead-left"] = 0;
        // The left bound itself stays live and the right bound is dead: with 0 and 2, columns 1
        // and 2 are blocked while 0 and 3 can still be touched. This holds for the bottom row
        // alone, as cell 1,1 shows below.
        services().gridInfo["dead-right"] = 2;
        page = std::make_shared<ViewItem>(0, 0);
        stage->addChild(page);
        // The touch area is placed in this layer, so the layer has to exist before make() adds a
        // manager to the page.
        interface = page->addLayer("interface", 0, 0, true);
        // The callback holds a pointer to this fixture and appends to its list, so it must not
        // outlive the test.
        m_listener = services().bus.subscribe("tileEvent", [this](CustomEvent& event) { sent.push_back(describe(event.params)); });
    }

    void TearDown() override
    {
        // Unsubscribes before the base fixture tears down, while the bus is still there to be
        // asked.
        services().bus.unsubscribe(m_listener);
        DisplayFixture::TearDown();
    }

    std::shared_ptr<TouchManager> make(json config = json::object())
    {
        config["layers"] = page->layersId();
        // The size matches the grid set up above: 4 x 60 = 240 wide and 3 x 60 = 180 high.
        config["width"] = 240;
        config["height"] = 180;
        auto touch = std::make_shared<TouchManager>(ORIGIN_X, ORIGIN_Y, config);
        page->addChild(touch);
        return touch;
    }

    // "press 0,0", "move 1,0 2,0", "release 1,0", "reset".
    static std::string describe(const json& params)
    {
        std::string text = params.value("method", "");
        // A missing column or row reads as -9, which no test expects, so an incomplete position
        // fails the comparison instead of throwing.
        auto cell = [](const json& pos) { return std::to_string(pos.value("column", -9)) + "," + std::to_string(pos.value("row", -9)); };
        if (params.contains("pos")) {
            const auto& pos = params["pos"];
            // A drag may carry a list of cells, while a press or release carries a single one. A
            // list of one cell and a single cell read the same here.
            if (pos.is_array())
                for (const auto& entry : pos)
                    text += " " + cell(entry);
            else
                text += " " + cell(pos);
        }
        return text;
    }

    std::shared_ptr<ViewItem> page;
    std::shared_ptr<engine::Container> interface;
    std::vector<std::string> sent;

private:
    Services::Bus::SubscriptionId m_listener = 0;
};

TEST_F(TouchManagerTest, PointsMapToCellsWithMarginsEdgesAndTheDeadZone)
{
    auto touch = make();
    struct Case {
        float x, y;
        bool margin;
        std::optional<core::Cell> cell;
    };
    // The margin is a tenth of the 60-pixel tile on each side, 6 pixels. Cell 0,0 therefore counts
    // from x = 40 + 6 = 46 to 100 - 6 = 94, and from y = 36 downwards. The cases sit on these
    // limits and a tenth of a pixel beyond them.
    const std::vector<Case> cases = {
        {centreX(0), centreY(0), true, core::Cell{0, 0}},
        {41, 31, false, core::Cell{0, 0}},
        {41, 31, true, std::nullopt},
        // The inner 80 % counts while dragging, its edges included.
        {46, centreY(0), true, core::Cell{0, 0}},
        {45.9f, centreY(0), true, std::nullopt},
        {94, centreY(0), true, core::Cell{0, 0}},
        {94.1f, centreY(0), true, std::nullopt},
        {centreX(1), 36, true, core::Cell{1, 0}},
        {centreX(1), 35.9f, true, std::nullopt},
        // The grid's edges themselves belong to no cell.
        {40, centreY(0), false, std::nullopt},
        {280, centreY(0), false, std::nullopt},
        {279.9f, centreY(0), false, core::Cell{3, 0}},
        {centreX(0), 210, false, std::nullopt},
        {centreX(0), 209.9f, false, core::Cell{0, 2}},
        {10, 10, false, std::nullopt},
        // The bottom row under the score board.
        {centreX(0), centreY(2), false, core::Cell{0, 2}},
        {centreX(1), centreY(2), false, std::nullopt},
        {centreX(2), centreY(2), false, std::nullopt},
        {centreX(3), centreY(2), false, core::Cell{3, 2}},
        {centreX(1), centreY(1), false, core::Cell{1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.margin ? " with margin" : ""));
        const auto cell = touch->getPosition(c.x, c.y, c.margin);
        // Stops here when one side has a cell and the other has none, so the comparison below
        // never reads an empty optional.
        ASSERT_EQ(cell.has_value(), c.cell.has_value());
        if (cell) {
            EXPECT_EQ(*cell, *c.cell);
        }
    }
}

TEST_F(TouchManagerTest, TouchesBecomeTileEvents)
{
    struct Step {
        TouchPhase phase;
        float x, y;
    };
    struct Case {
        const char* name;
        json config;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const json open = json::object();
    // A move of one tile, 60 pixels, sends one cell, while a longer one is sampled every 15
    // pixels. From x = 70 to 250 the samples at 100, 160 and 220 fall on tile edges and drop out.
    // That leaves 70 and 85 in column 0, three each in columns 1 and 2, and 235 and 250 in column
    // 3: ten cells. A cell may repeat, so receivers must cope with duplicates.
    const std::vector<Case> cases = {
        {"press, short moves, release", open,
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, centreX(1), centreY(0)},
          {TouchPhase::Moved, centreX(1) + 3, centreY(0) + 3}, {TouchPhase::Ended, centreX(1) + 3, centreY(0) + 3}},
         {"press 0,0", "move 1,0", "move 1,0", "release 1,0"}},
        {"a move into the outer part of a cell sends nothing", open,
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, 98, centreY(0)}},
         {"press 0,0"}},
        {"press and release count in the outer part of a cell", open,
         {{TouchPhase::Began, 41, 31}, {TouchPhase::Ended, 99, 89}},
         {"press 0,0", "release 0,0"}},
        {"a fast drag is sampled every quarter tile", open,
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, centreX(3), centreY(0)}},
         {"press 0,0", "move 0,0 0,0 1,0 1,0 1,0 2,0 2,0 2,0 3,0 3,0"}},
        {"a fast diagonal drag passes through the cells on its line", open,
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, centreX(2), centreY(2) - 60}},
         {"press 0,0", "move 0,0 0,0 1,0 1,1 2,1 2,1"}},
        {"a drag that ends off the grid sends no release", open,
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, centreX(0), 20},
          {TouchPhase::Ended, centreX(0), 5}},
         {"press 0,0"}},
        {"the dead zone can be neither pressed nor released on", open,
         {{TouchPhase::Began, centreX(1), centreY(2)}, {TouchPhase::Ended, centreX(1), centreY(2)}},
         {"reset"}},
        {"and a drag over it sends nothing", open,
         {{TouchPhase::Began, centreX(0), centreY(2)}, {TouchPhase::Moved, centreX(1), centreY(2)},
          {TouchPhase::Moved, centreX(0), centreY(1)}},
         {"press 0,2", "move 0,1"}},
        {"a drag from a press that found no cell starts where the finger is", open,
         {{TouchPhase::Began, centreX(3), centreY(0)}, {TouchPhase::Ended, centreX(3), centreY(0)},
          {TouchPhase::Began, centreX(1), centreY(2)}, {TouchPhase::Moved, centreX(1), centreY(1)}},
         {"press 3,0", "release 3,0", "reset", "move 1,1"}},
        {"without dragging only press and release count", {{"dragEnabled", false}},
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, centreX(1), centreY(0)},
          {TouchPhase::Ended, centreX(1), centreY(0)}},
         {"press 0,0", "release 1,0"}},
        {"only the listed cells may be touched", {{"restrictedTiles", {{0, 0}, {1, 0}}}},
         {{TouchPhase::Began, centreX(2), centreY(0)}, {TouchPhase::Ended, centreX(2), centreY(0)},
          {TouchPhase::Began, centreX(0), centreY(0)},
          {TouchPhase::Moved, centreX(0), centreY(1)}, {TouchPhase::Moved, centreX(1), centreY(0)},
          {TouchPhase::Ended, centreX(2), centreY(0)}},
         {"reset", "press 0,0", "move 1,0"}},
        {"a fast drag that crosses a cell not allowed sends nothing", {{"restrictedTiles", {{0, 0}, {2, 0}}}},
         {{TouchPhase::Began, centreX(0), centreY(0)}, {TouchPhase::Moved, centreX(2), centreY(0)}},
         {"press 0,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto touch = make(c.config);
        // Cleared after the manager is made and before the first touch, so the list holds this
        // case's events and none from the case before.
        sent.clear();
        for (const auto& step : c.steps)
            stage->processTouch(1, step.phase, step.x, step.y);
        // Some cases leave the finger down. Lifting it at 0,0, which is off the grid, ends the
        // touch without adding a release to the list.
        stage->processTouch(1, TouchPhase::Ended, 0, 0);
        EXPECT_EQ(sent, c.events);
        // A manager left on the page would keep its touch area in the layer and could answer the
        // next case's touches with the wrong configuration.
        touch->removeFromParent();
    }
}

TEST_F(TouchManagerTest, TheTouchAreaCoversTheGridInTheInterfaceLayerUntilTheItemLeaves)
{
    auto touch = make();
    ASSERT_EQ(interface->numChildren(), 1u);
    EXPECT_EQ(interface->getChildAt(0).get(), touch->hit.get());
    EXPECT_FLOAT_EQ(touch->hit->x(), ORIGIN_X);
    EXPECT_FLOAT_EQ(touch->hit->y(), ORIGIN_Y);
    EXPECT_FLOAT_EQ(touch->hit->width(), 240);
    EXPECT_FLOAT_EQ(touch->hit->height(), 180);
    // The area is invisible but still takes touches, as the gestures above show. It must be hidden
    // through its alpha in a way that keeps it touchable.
    EXPECT_FLOAT_EQ(touch->hit->alpha(), 0);
    touch->removeFromParent();
    EXPECT_EQ(interface->numChildren(), 0u);
    // With the area gone, a press on a cell that would otherwise count must stay silent.
    stage->processTouch(1, TouchPhase::Began, centreX(0), centreY(0));
    EXPECT_TRUE(sent.empty());
}

TEST_F(TouchManagerTest, TinyOrMissingTileSizesGiveNoCellsInsteadOfHanging)
{
    auto touch = make();
    for (int size : {0, 2}) {
        SCOPED_TRACE(size);
        // The size changes after the manager was made, so this also requires it to look the size
        // up at each call and not keep an old copy.
        services().gridInfo["tileSize"] = size;
        // Sets the start of the drag by hand, with no press before it. The way to 279,209 is 238
        // by 178 pixels, about 297 long.
        touch->lastPosition = {41, 31};
        // A quarter of a tile is the step between samples. For size 0 that step is zero and a
        // plain walk would never arrive; for size 2 it is half a pixel, close to 600 steps. The
        // limit of 400 keeps the result bounded in both cases.
        const auto cells = touch->getTilesBetweenPoints({279, 209});
        EXPECT_LE(cells.size(), 400u);
        // With no tile size there is nothing to divide the grid by, so even a point that is
        // normally the centre of a cell must give none.
        if (size == 0) {
            EXPECT_FALSE(touch->getPosition(centreX(0), centreY(0), false).has_value());
        }
    }
}

} // namespace
} // namespace glimmet
