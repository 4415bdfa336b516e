// Scenario: from the home menu's play entry to the mode select and on to the challenge select in the
// real game, with every text on both screens from the text table.
#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using glimmet::testing::dumpOf;
using glimmet::testing::HeadlessRun;
using glimmet::testing::texts;
using nlohmann::json;

namespace {

// The centre of the first visible text that reads `label` and lies on the screen, as a tap.
std::optional<std::string> tapOn(const json& dump, const std::string& label, int width, int height)
{
    for (const auto& text : texts(dump)) {
        if (text["text"] != label || !text.value("visible", false))
            continue;
        const auto& glyphs = text["glyphs"];
        const double x = glyphs["x"].get<double>() + glyphs["width"].get<double>() / 2;
        const double y = glyphs["y"].get<double>() + glyphs["height"].get<double>() / 2;
        if (x > 0 && x < width && y > 0 && y < height)
            return "tap " + std::to_string(static_cast<long>(x)) + " " + std::to_string(static_cast<long>(y));
    }
    return std::nullopt;
}

} // namespace

TEST(ModeSelectScenario, MenuPlayOpensTheModesAndStoryPlayTheChallengesWithNoMissingText)
{
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 800}, {800, 480}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        HeadlessRun run("mode-select-" + size);
        const auto save = [&] {
            std::ofstream(run.folder / "save" / "glimmet.json") << R"({"users":[{"name":"ann"}],"userID":"0","tutorial":"1"})";
        };
        const std::string options = "--size " + size;

        save();
        ASSERT_EQ(run.run("8 dump menu\n", 500, options), 0);
        const auto menuTap = tapOn(dumpOf(run, "menu"), "PLAY", width, height);
        ASSERT_TRUE(menuTap);

        std::string script = "8 " + *menuTap + "\n11 dump modes\n";
        save();
        ASSERT_EQ(run.run(script, 680, options), 0);
        const auto modes = dumpOf(run, "modes");
        ASSERT_TRUE(modes.is_object());
        EXPECT_EQ(modes["page"]["id"], "play");
        // The story panel comes first; its play button is the one on the screen.
        const auto playTap = tapOn(modes, "PLAY", width, height);
        ASSERT_TRUE(playTap);

        script += "11.2 " + *playTap + "\n14 dump challenges\n";
        save();
        ASSERT_EQ(run.run(script, 860, options), 0);
        const auto challenges = dumpOf(run, "challenges");
        ASSERT_TRUE(challenges.is_object());
        EXPECT_EQ(challenges["page"]["id"], "play-story");

        for (const auto* dump : {&modes, &challenges}) {
            const auto shown = texts(*dump);
            EXPECT_FALSE(shown.empty());
            for (const auto& text : shown)
                EXPECT_EQ(text["text"].get<std::string>().find("N/A"), std::string::npos) << text["text"];
        }
    }
}
