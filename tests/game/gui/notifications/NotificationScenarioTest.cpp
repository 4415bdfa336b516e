// Scenario: the real game's one notification layer above the header, and the home menu's
// welcome-back notice dropping in there as a banner.
#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using glimmet::testing::collect;
using glimmet::testing::dumpOf;
using glimmet::testing::HeadlessRun;
using nlohmann::json;

TEST(NotificationScenario, TheWelcomeBackNoticeDropsInAsABannerAboveTheHeader)
{
    const int width = 1280;
    HeadlessRun run("notifications");
    std::ofstream(run.folder / "save" / "glimmet.json")
        << R"({"users":[{"name":"ann"},{"name":"bob"}],"userID":"1","tutorial":"1"})";
    // The menu stands from about 5.7 s; its greeting comes half a second later and stays 2.5 s.
    ASSERT_EQ(run.run("7.5 dump welcome\n", 480, "--size 1280x800"), 0);
    const auto dump = dumpOf(run, "welcome");
    ASSERT_TRUE(dump.is_object());
    ASSERT_EQ(dump["page"]["id"], "home");

    const json& root = dump["tree"]["children"][0];
    ASSERT_EQ(root.value("name", ""), "GUI");
    const json& slot = root["children"].back();
    ASSERT_EQ(slot.value("name", ""), "notifications");
    ASSERT_EQ(slot["children"].size(), 1u);
    EXPECT_EQ(slot["children"][0].value("type", ""), "NotificationHandler");

    std::vector<json> banners;
    collect(slot, "NotificationItem", banners);
    ASSERT_EQ(banners.size(), 1u);
    std::vector<json> texts;
    collect(banners[0], "QuickText", texts);
    std::vector<std::string> shown;
    for (const auto& text : texts)
        shown.push_back(text.value("text", ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"WELCOME BACK", "GOOD TO SEE YOU, BOB"}));

    // Its background, second after the shadow, stands centred and wholly on screen.
    std::vector<json> quads;
    collect(banners[0], "QuickQuad", quads);
    ASSERT_GE(quads.size(), 2u);
    const json& background = quads[1];
    EXPECT_GE(background["y"].get<double>(), 0);
    EXPECT_NEAR(background["x"].get<double>() + background["width"].get<double>() / 2, width / 2.0, 1);
    EXPECT_EQ(background["alpha"], 1);
}
