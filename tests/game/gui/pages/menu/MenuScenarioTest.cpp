// Scenario: the home menu of the real game at three screen sizes, read back from the display dump,
// and a tap on an entry.
#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using glimmet::testing::collect;
using glimmet::testing::dumpOf;
using glimmet::testing::HeadlessRun;
using nlohmann::json;

namespace {

// A rectangle in screen pixels with y growing downwards. Touching edges count as contained, so a
// box contains itself.
struct Box {
    double x, y, width, height;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(const Box& o) const { return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom(); }
};

// The dump entry must hold all four values as numbers.
Box boxOf(const json& r)
{
    return {r["x"].get<double>(), r["y"].get<double>(), r["width"].get<double>(), r["height"].get<double>()};
}

} // namespace

TEST(MenuScenario, EntriesFitSideBySideWithTheirTextsCentredAtEverySize)
{
    // Listed from left to right, because each label is later paired with the block at the same
    // index.
    const std::vector<std::string> labels = {"PLAY", "AWARDS", "STATISTICS", "OPTIONS", "PROFILES"};
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 800}, {800, 480}, {2048, 1536}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        // The size is part of the run's name, so the three runs are kept apart.
        HeadlessRun run("menu-" + size);
        // The temporary stream closes at the end of this statement, so the save is complete on
        // disk before the game starts. User ID 1 counts from 0 and selects bob, whose name is
        // checked below.
        std::ofstream(run.folder / "save" / "glimmet.json")
            << R"({"users":[{"name":"ann"},{"name":"bob"}],"userID":"1","tutorial":"1"})";
        ASSERT_EQ(run.run("8 dump menu\n8 shot menu\n", 500, "--size " + size), 0);
        const auto dump = dumpOf(run, "menu");
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["page"]["id"], "home");
        const Box screen{0, 0, static_cast<double>(width), static_cast<double>(height)};

        std::vector<json> texts, quads;
        // The welcome-back banner drops in over the menu; its parts are not the menu's.
        collect(dump["tree"], "QuickText", texts, "notifications");
        collect(dump["tree"], "QuickQuad", quads, "notifications");
        std::vector<Box> blocks;
        // The entries are recognised by their look: fully opaque, exactly square and more than 100
        // wide.
        for (const auto& q : quads)
            if (q["alpha"].get<double>() == 1 && q["width"] == q["height"] && q["width"].get<double>() > 100)
                blocks.push_back(boxOf(q));
        // Fatal, because the loops below use one index for both blocks and labels.
        ASSERT_EQ(blocks.size(), labels.size());
        // Sorting by x makes neighbours comparable and puts the blocks in the order of the labels,
        // whatever their order in the tree.
        std::sort(blocks.begin(), blocks.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_TRUE(screen.contains(blocks[i])) << "entry " << i;
            if (i > 0) {
                EXPECT_LT(blocks[i - 1].right(), blocks[i].x) << "entries " << i - 1 << " and " << i << " overlap";
            }
        }

        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The whole text must match. The fatal check after it keeps the end iterator from
            // being read.
            const auto label = std::find_if(texts.begin(), texts.end(), [&](const json& t) { return t["text"] == labels[i]; });
            ASSERT_NE(label, texts.end()) << labels[i];
            const Box glyphs = boxOf((*label)["glyphs"]);
            // An empty box inside the entry would pass the next check, so the text must have some
            // width.
            EXPECT_GT(glyphs.width, 0) << labels[i];
            EXPECT_TRUE(blocks[i].contains(glyphs)) << labels[i] << " is cut off or outside its entry";
            // Compares the centres of the drawn text and its entry, allowing 1.5 pixels of
            // difference.
            EXPECT_NEAR(glyphs.x + glyphs.width / 2, blocks[i].x + blocks[i].width / 2, 1.5) << labels[i];
        }

        const auto user = std::find_if(texts.begin(), texts.end(), [](const json& t) { return t["text"] == "CURRENT USER: BOB"; });
        ASSERT_NE(user, texts.end());
        const Box line = boxOf((*user)["glyphs"]);
        EXPECT_TRUE(screen.contains(line));
        // Compared with the leftmost entry: the user line must end above its top edge.
        EXPECT_LT(line.bottom(), blocks.front().y);
    }
}

TEST(MenuScenario, ATapOnAnEntryChangesToItsPage)
{
    HeadlessRun run("menu-tap");
    std::ofstream(run.folder / "save" / "glimmet.json") << R"({"users":[{"name":"ann"}],"userID":"0","tutorial":"1"})";
    // At 1280x800 the third entry's centre is at (638.8, 400).
    ASSERT_EQ(run.run("8 tap 639 400\n", 540), 0);
    const auto changes = run.events("pageEvent", "change");
    // The first change is the start on the home page, the second comes from the tap. A third would
    // mean that the tap was handled twice.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["params"]["page"], "home");
    EXPECT_EQ(changes[1]["params"]["page"], "statistics");
}
