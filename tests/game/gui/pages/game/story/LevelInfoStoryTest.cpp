// Tests of the story information panel: its goals and rules tabs, the goals' state while paused.
#include "game/gui/pages/game/story/LevelInfoStory.hpp"

#include "../GamePanelFixture.hpp"

#include <string>
#include <vector>

using glimmet::LevelInfoStory;
using nlohmann::json;

namespace {

using LevelInfoStoryTest = glimmet::testing::GamePanelFixture;

// Collects each goal box's "value" in item order, so one vector comparison checks their number and
// order as well. A value that is not a string would throw here, which is why a goal without a
// state has to hold an empty string.
std::vector<std::string> values(const glimmet::LevelInfo& panel)
{
    std::vector<std::string> found;
    for (const auto& box : panel.statistics().items())
        found.push_back(box->config["value"].get<std::string>());
    return found;
}

} // namespace

TEST_F(LevelInfoStoryTest, GoalsComeFirstWithTheirStateOnlyWhilePaused)
{
    auto before = panel<LevelInfoStory>();
    EXPECT_EQ(tabIds(*before), (std::vector<std::string>{"goals", "settings"}));
    EXPECT_EQ(before->currentTab(), "goals");
    EXPECT_EQ(before->config["height"], PANEL_H + 5) << "a quarter tile taller";
    EXPECT_EQ(values(*before), (std::vector<std::string>{"", ""}));
    // A wrong count ends the test here, before the lines below index items 0 and 1.
    ASSERT_EQ(before->statistics().items().size(), 2u);
    EXPECT_EQ(before->statistics().items()[0]->config["type"], "goal");
    EXPECT_EQ(before->statistics().items()[0]->config["label"], "SCORE 100 POINTS");
    EXPECT_EQ(before->statistics().items()[1]->config["colour"], (1 + 1 + 1) % 5);

    // Two four-letter words but only 50 points: the points goal is not met yet.
    auto paused = panel<LevelInfoStory>({{"paused", true}, {"stats", twoWordGame(50)}});
    EXPECT_EQ(values(*paused), (std::vector<std::string>{"icon-fail", "icon-pass"}));

    // With 130 points the 100-point goal is met too. The words are the same as before, so only the
    // first icon changes.
    auto later = panel<LevelInfoStory>({{"paused", true}, {"stats", twoWordGame(130)}});
    EXPECT_EQ(values(*later), (std::vector<std::string>{"icon-pass", "icon-pass"}));
}
