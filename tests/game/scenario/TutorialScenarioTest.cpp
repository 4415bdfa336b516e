// Scenario: a first launch from the welcome panel into the tutorial, through the whole lesson by the
// taps and the drag its "spell" lines ask for, to the closing tap and the home page; a second
// launch on the records it left opens the home page.
#include "game/scenario/Journey.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glimmet::testing;

namespace {

// Cell centres of the shown grid by 1-based column and row, from the full-size tiles of a dump, and
// the half-size tiles of the word to spell under it.
struct GridSpots {
    double x = 1e9;
    double y = 1e9;
    double tile = 0;
    int halfTiles = 0;

    explicit GridSpots(const json& dump)
    {
        std::vector<json> tiles;
        collect(dump.value("tree", json::object()), "Tile", tiles);
        for (const auto& t : tiles)
            tile = std::max(tile, t["width"].get<double>());
        for (const auto& t : tiles)
            if (t["width"].get<double>() == tile) {
                x = std::min(x, t["x"].get<double>());
                y = std::min(y, t["y"].get<double>());
            }
        // The word bar above the grid shows the last word in half-size tiles too.
        for (const auto& t : tiles)
            if (t["width"].get<double>() < tile && t["y"].get<double>() > y + 5 * tile && t.value("alpha", 0.0) > 0.5)
                ++halfTiles;
    }
    Spot cell(int column, int row) const { return {x + (column - 0.5) * tile, y + (row - 0.5) * tile}; }
};

} // namespace

TEST(TutorialScenario, AFirstRunIsTaughtByTheLessonThenASecondLaunchOpensHome)
{
    const int width = 800;
    const int height = 480;
    HeadlessRun run("tutorial");
    {
        Journey journey(run, width, height);
        const json welcome = journey.dump("welcome");
        ASSERT_EQ(pageOf(welcome), "profiles-first");
        const auto keys = Journey::keys(welcome);
        const Spot save = journey.text(welcome, "SAVE");
        journey.tap(journey.text(welcome, "LET'S GO"), 1.0);
        journey.type(keys, "ann");
        journey.wait(1.0);
        journey.tap(save, PAGE_WAIT);
        ASSERT_EQ(pageOf(journey.dump("lesson")), "tutorial");

        // The pointer's tap demonstration of "tap" ends about 23 s in; by 26 s "sun" is asked for.
        journey.wait(24);
        const json tapTurn = journey.dump("spell-by-tap");
        const GridSpots grid(tapTurn);
        ASSERT_GT(grid.tile, 0);
        EXPECT_EQ(grid.halfTiles, 3) << "the word to spell shows";
        journey.shot("tutorial-spell-" + std::to_string(width) + "x" + std::to_string(height));
        for (const int column : {5, 6, 7, 7})
            journey.tap(grid.cell(column, 5), 0.5);

        // Then a line, the drag demonstration of "dog", and the drag turn for "hat".
        journey.wait(16);
        const json dragTurn = journey.dump("spell-by-drag");
        EXPECT_EQ(GridSpots(dragTurn).halfTiles, 3) << "the word to spell shows";
        journey.touch("press", grid.cell(5, 5), 0.2);
        journey.touch("move", grid.cell(6, 5), 0.2);
        journey.touch("move", grid.cell(7, 5), 0.2);
        journey.touch("release", grid.cell(7, 5), 0.3);
        journey.tap(grid.cell(7, 5), 0.5);

        // The closing lines, then the tap anywhere.
        journey.wait(24);
        journey.tap({width / 2.0, height / 2.0}, PAGE_WAIT);
        EXPECT_EQ(pageOf(journey.dump("after")), "home");
        ASSERT_EQ(journey.finish(), 0) << run.output();
    }
    std::vector<std::string> words;
    for (const auto& submit : run.events("scoreEvent", "submit"))
        words.push_back(submit["params"].value("word", ""));
    EXPECT_EQ(words, (std::vector<std::string>{"tap", "sun", "dog", "hat"}));
    const json store = run.store();
    EXPECT_EQ(store["tutorial"], "1");
    EXPECT_FALSE(store["users"][0].contains("words")) << "the lesson's words change no records";

    Journey second(run, width, height);
    EXPECT_EQ(pageOf(second.dump("second-launch")), "home");
}
