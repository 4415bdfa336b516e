// Tests of the friends tab: the pending introduction, the scores paged by the panel's itemMax, and answers of other requests.
#include "game/gui/pages/game/FriendsScores.hpp"

#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/support/PanelHostFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::FriendsScores;
using glimmet::Helper;
using nlohmann::json;

namespace {

// Wired to its panel as the game's information and results panels wire it.
class FriendsPanel : public glimmet::Panel {
public:
    using Panel::Panel;

    // The tab is added before the base init, which can then build the tab row with it and open it;
    // the test expects it to be the current tab straight away.
    void init() override
    {
        friends.addTab();
        Panel::init();
    }
    void apiLoadComplete(glimmet::CustomEvent& event) override { friends.apiLoadComplete(event); }
    void tabContentShow(const std::string& id, double delay) override
    {
        // Fills the tab only when its own id is shown; the base call follows for any tab.
        if (id == FriendsScores::TAB_ID)
            friends.show(delay);
        Panel::tabContentShow(id, delay);
    }
    void tabCleanup() override
    {
        // Runs while the tab being left is still the current one, so the friends' content is
        // cleared only when it was on show.
        if (currentTab() == FriendsScores::TAB_ID)
            friends.clear();
    }

    // Holds a reference to the panel it lives in. As a member it is built after the Panel base and
    // destroyed before it, so the reference stays valid.
    FriendsScores friends{*this};
};

using FriendsScoresTest = glimmet::testing::PanelHostFixture;

TEST_F(FriendsScoresTest, FriendsTabPagesTheScoresByItemMax)
{
    // The width of 200 is also the distance between pages of scores in the positions checked
    // below. apiListen lets the panel receive the apiEvent answers.
    auto panel = place<FriendsPanel>(0, 0, {{"width", 200}, {"height", 400}, {"friendsTabID", "level-3"}, {"apiListen", true}, {"colour", 1}});
    ASSERT_EQ(panel->tabs().items().size(), 1u);
    EXPECT_EQ(panel->currentTab(), "friends");
    ASSERT_TRUE(panel->friends.intro().icon());

    // Until an answer arrives the tab shows its introduction, whose icon the test uses as the sign
    // that it is there.
    json results = json::array();
    // Seven scores at three a page give pages of 3, 3 and 1. The names have three parts, to show
    // that the label keeps just the first, in capitals.
    for (int i = 0; i < 7; ++i)
        results.push_back({{"isUser", 0}, {"name", "Ann Marie " + std::to_string(i)}, {"value", 10 * i}});
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "stats-friends"}, {"data", {{"response", {{"results", results}}}}}});
    EXPECT_FALSE(panel->friends.intro().icon());
    ASSERT_EQ(panel->friends.statistics().items().size(), 7u);
    const float left = 0.5f * T;
    // Scores 0 to 2 sit at the left margin, 3 to 5 one panel width further and 6 two widths
    // further.
    const std::vector<float> xs = {left, left, left, left + 200, left + 200, left + 200, left + 400};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(panel->friends.statistics().items()[i]->x(), xs[i]);
        EXPECT_EQ(panel->friends.statistics().items()[i]->config["label"], "ANN");
        // The colour starts one above the panel's 1 and moves on with the row: 2, 3, 4 on a page,
        // then 2 again for score 3, because i % 3 restarts.
        EXPECT_EQ(panel->friends.statistics().items()[i]->config["colour"], static_cast<int>((i % 3 + 1 + 1) % 5));
    }
    ASSERT_TRUE(panel->dragList());
    EXPECT_EQ(panel->dragList()->pageCount(), 3);

    // An empty answer removes the old scores and brings the introduction back.
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "stats-friends"}, {"data", {{"response", {{"results", json::array()}}}}}});
    EXPECT_TRUE(panel->friends.statistics().items().empty());
    EXPECT_TRUE(panel->friends.intro().icon());
    // Answers of other requests leave the tab alone.
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "tournament-info"}, {"data", {{"response", {{"results", results}}}}}});
    // That answer carried the same seven scores, so its id alone is what keeps them out.
    EXPECT_TRUE(panel->friends.statistics().items().empty());
}

} // namespace
