// Tests of the toolkit panel: buttons, tabs by owner, statistic boxes at the content cursor, fades, moves, tear-down.
#include "game/gui/pages/generic/Panel.hpp"

#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/support/PanelHostFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::GenericButton;
using glimmet::Helper;
using glimmet::Overlay;
using glimmet::Panel;
using nlohmann::json;

namespace {

// A panel class as the game writes them, with a column of statistic boxes and its tab hooks recorded.
class ProbePanel : public Panel {
public:
    // The records are handed over in the body, after the Panel base has been constructed, so the
    // base constructor cannot build any buttons or tabs from them.
    ProbePanel(float x, float y, const json& given, json tabRecords = json::array(), json buttonRecords = json::array())
        : Panel(x, y, given)
    {
        tabs().setRecords(std::move(tabRecords));
        setButtonList(std::move(buttonRecords));
    }

    // Records the call before passing it on, so currentTab() in the entry still names the tab that
    // is being left.
    void tabContentShow(const std::string& id, double delay) override
    {
        // std::to_string writes six decimals, and the first three characters are enough for the
        // delays used here: 0.7 becomes "0.700000" and then "0.7".
        calls.push_back("show " + id + " after " + std::to_string(delay).substr(0, 3) + " (current '" + currentTab() + "')");
        Panel::tabContentShow(id, delay);
    }
    // Also records first, so the entry holds the outgoing tab's id, or nothing after the space
    // when no tab has been shown yet.
    void tabCleanup() override
    {
        calls.push_back("cleanup " + currentTab());
        Panel::tabCleanup();
    }
    // The base handles the completion first and the value is stored afterwards: true for a
    // finished show, false for a finished hide.
    void showHideComplete(bool show) override
    {
        Panel::showHideComplete(show);
        completions.push_back(show);
    }

    // As a member of the derived class it is created after the Panel base it refers to and
    // destroyed before it.
    glimmet::StatisticList stats{*this};
    std::vector<std::string> calls;
    std::vector<bool> completions;
};

class PanelTest : public glimmet::testing::PanelHostFixture {
protected:
    // This overload hides the base fixture's template of the same name, so the call inside has to
    // be qualified to reach that one.
    std::shared_ptr<ProbePanel> place(float x, float y, json config, json tabRecords = json::array(),
                                      json buttonRecords = json::array())
    {
        return PanelHostFixture::place<ProbePanel>(x, y, std::move(config), std::move(tabRecords), std::move(buttonRecords));
    }

    // Makes n button records with labels B0, B1 and so on and actions b0, b1 and so on. Starting
    // from json::array() gives an empty list for n = 0, where a plain json would be null.
    static json records(int n)
    {
        json list = json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"label", "B" + std::to_string(i)}, {"action", "b" + std::to_string(i)}});
        return list;
    }
};

// Without a fixed size the buttons divide the panel's width with nothing left over; with one they
// keep it and the row is centred. In both cases the row stands at the panel's bottom edge, above
// any gap set for it.
TEST_F(PanelTest, ButtonsShareTheWidthOrFormACentredRow)
{
    struct Case {
        const char* name;
        int count;
        json settings;
        // Left edges relative to the panel, which is why the checks add its x of 20.
        std::vector<float> xs;
        std::vector<float> widths;
        float height;
        float gapBelow;
    };
    // Small buttons are squares of 0.6 tile, rounded down. The gaps between and below them are 0.2
    // and 0.3 tile, also rounded down.
    const float small = std::floor(0.6f * T);
    // For three buttons in 200 the edges are rounded down to 0, 66 and 133, so the last is 67 wide
    // and ends at 200. For the fixed width the row takes 2 * 50 + 10 = 110, so it starts at (200 -
    // 110) / 2 = 45 and the second button at 45 + 60 = 105.
    const std::vector<Case> cases = {
        {"three share 200", 3, json::object(), {0, 66, 133}, {66, 66, 67}, T, 0},
        {"one takes all", 1, json::object(), {0}, {200}, T, 0},
        {"fixed width, centred with gaps", 2, {{"buttonWidth", 50}, {"buttonSpaceX", 10}, {"buttonHeight", 30}, {"buttonSpaceY", 5}},
         {45, 105}, {50, 50}, 30, 5},
        {"small buttons", 2, {{"smallButtons", true}},
         {std::round((200 - (2 * small + std::floor(0.2f * T))) / 2), std::round((200 - (2 * small + std::floor(0.2f * T))) / 2) + small + std::floor(0.2f * T)},
         {small, small}, small, std::floor(0.3f * T)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json config = c.settings;
        config["width"] = 200;
        config["height"] = 300;
        auto panel = place(20, 10, config, json::array(), records(c.count));
        // The loop below indexes buttons() by the expected positions, so a wrong count has to end
        // the test here.
        ASSERT_EQ(panel->buttons().size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const auto& button = panel->buttons()[i];
            EXPECT_FLOAT_EQ(button->x(), 20 + c.xs[i]);
            EXPECT_FLOAT_EQ(button->config["width"].get<float>(), c.widths[i]);
            EXPECT_FLOAT_EQ(button->config["height"].get<float>(), c.height);
            // Measured up from the panel's bottom edge at 310: with height 30 and gap 5 the
            // button's top is at 275.
            EXPECT_FLOAT_EQ(button->y(), 10 + 300 - (c.height + c.gapBelow));
            // Side by side without a gap, the later buttons draw the separator at their left edge.
            const bool gapless = config.value("buttonSpaceX", 0) == 0 && !config.contains("smallButtons");
            // Only the first button of a gapless row has split off. In a spaced row the first one
            // has it on as well.
            EXPECT_EQ(button->config["split"].get<bool>(), !(i == 0 && gapless));
            EXPECT_EQ(button->parent(), host->layers->at("interface").get());
        }
        panel->removeFromParent();
    }
}

// Follows a panel through one show and one hide. The parts do not arrive together, and completion
// is reported once for each direction, after the late title.
TEST_F(PanelTest, ShowMeStaggersThePartsAndReportsWhenTheTitleHasArrived)
{
    auto buttons = records(2);
    // One button is disabled to show that the fade ends at its reduced alpha and not at 1.
    buttons[1]["enabled"] = false;
    auto panel = place(0, 0, {{"width", 200}, {"height", 200}, {"title", "TITLE"}, {"body", "text"}, {"delay", 0.5},
                              {"autoShowSpeed", 0.5}},
                       json::array(), buttons);
    EXPECT_FLOAT_EQ(panel->body()->alpha(), 0);
    // The delay of 0.5 s and the show time of 0.5 s have passed, plus a small margin. The body is
    // done by now, but the title is still fading, so no completion may have been reported.
    run(0.5 + 0.5 + 0.05);
    EXPECT_FLOAT_EQ(panel->body()->alpha(), 1);
    EXPECT_LT(panel->title()->alpha(), 1);
    EXPECT_TRUE(panel->completions.empty());
    run(0.2);
    EXPECT_FLOAT_EQ(panel->title()->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->bodyText()->alpha(), 1);
    // The shadow's fade ends at its own constant alpha, so it must not be compared with 1.
    EXPECT_FLOAT_EQ(panel->shadow()->alpha(), glimmet::Constants::SHADOW_ALPHA);
    EXPECT_FLOAT_EQ(panel->buttons()[0]->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->buttons()[1]->alpha(), GenericButton::DISABLED_ALPHA);
    EXPECT_EQ(panel->completions, std::vector<bool>{true});
    EXPECT_TRUE(panel->isShown);

    panel->removeMe(0.3);
    // The hide also needs 0.2 s beyond the time given before the last part is gone and the
    // completion arrives.
    run(0.3 + 0.2 + 0.05);
    // The casts give the list a single element type; the parts are of different classes and a
    // braced list cannot mix them.
    for (const std::shared_ptr<glimmet::engine::DisplayObject>& part :
         {std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->body()), std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->title()),
          std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->shadow()), std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->buttons()[0])})
        EXPECT_FLOAT_EQ(part->alpha(), 0);
    EXPECT_EQ(panel->completions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(panel->isShown);
}

// Boxes are placed at a cursor that starts inside the panel, moves down by itemSpaceY for each
// box, and jumps to a new column on a page break.
TEST_F(PanelTest, ContentCursorStartsBelowTitleAndTabsAndPageBreaksMoveItOnePanelRight)
{
    auto panel = place(30, 40, {{"width", 200}, {"height", 300}, {"title", "A"}},
                       json::array({{{"id", "one"}, {"title", "ONE"}}}));
    // The panel's y, then 0.3 tile of padding, 1.2 tiles for the title and 0.66 tile for the tabs.
    // The last two are rounded separately, so adding the factors first could give another result.
    const float top = 40 + 0.3f * T + std::round(1.2f * T) + std::floor(0.66f * T);
    panel->setContentPosition();
    EXPECT_FLOAT_EQ(panel->xPos(), 30 + 0.5f * T);
    EXPECT_FLOAT_EQ(panel->yPos(), top);

    // The second argument is the colour and may exceed the palette: 7 becomes 7 - 5 = 2.
    panel->stats.add(0, 7, "1", "ONE", "", 0);
    panel->stats.add(1, 8, "2", "TWO", "", 0);
    EXPECT_FLOAT_EQ(panel->yPos(), top + 2 * panel->itemSpaceY());
    EXPECT_FLOAT_EQ(panel->stats.items()[1]->y(), top + panel->itemSpaceY());
    // Colours wrap round the five of a palette; later boxes wait a little longer.
    EXPECT_EQ(panel->stats.items()[0]->config["colour"], 2);
    EXPECT_DOUBLE_EQ(panel->stats.items()[1]->config["delay"].get<double>(), 0.05);

    // The new column starts one panel width of 200 further right, and y returns to the top instead
    // of staying below the two boxes.
    panel->pageBreak();
    EXPECT_FLOAT_EQ(panel->xPos(), 30 + 0.5f * T + 200);
    EXPECT_FLOAT_EQ(panel->yPos(), top);
}

// The panel's parts lie in the host's layers and not inside the panel, so setX has to carry each
// of them along. All of them must shift by the same 100.
TEST_F(PanelTest, PanelMovedAfterItsBuildCarriesButtonsTabsBoxesAndMask)
{
    auto panel = place(30, 40, {{"width", 200}, {"height", 300}, {"title", "A"}},
                       json::array({{{"id", "one"}, {"title", "ONE"}}, {{"id", "two"}, {"title", "TWO"}}}), records(2));
    panel->setContentPosition();
    panel->stats.add(0, 0, "1", "ONE", "", 0);
    panel->setX(130);
    EXPECT_FLOAT_EQ(panel->buttons()[0]->x(), 130);
    // Two buttons share the width of 200, so the second stands 100 right of the panel's new x.
    EXPECT_FLOAT_EQ(panel->buttons()[1]->x(), 230);
    EXPECT_FLOAT_EQ(panel->tabs().items()[1]->x(), 230);
    EXPECT_FLOAT_EQ(panel->stats.items()[0]->x(), 130 + 0.5f * T);
    EXPECT_FLOAT_EQ(panel->body()->x(), 130);
    // The shadow keeps its offset of 4 from the body.
    EXPECT_FLOAT_EQ(panel->shadow()->x(), 134);
    // The clip is fetched by its position in the items layer, so a change in the order in which
    // parts are added there also changes this index.
    const auto& clip = host->layers->at("items")->getChildAt(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<glimmet::engine::Container>(clip));
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<glimmet::engine::Container>(clip)->clipRect()->x, 130);
}

// Both panels use the same tab ids, so the owner in the event is all that tells them apart. A
// switch runs the clean-up first, then shows the new content, and only then changes the current
// tab.
TEST_F(PanelTest, TabsSwitchOnlyOnTheirOwnPanelsEvent)
{
    const json tabRecords = json::array({{{"id", "one"}, {"title", "ONE"}}, {{"id", "two"}, {"title", "TWO"}}});
    // The delay of 0.7 is expected to come back in the first show call, while a later switch by
    // click shows its content with no delay.
    auto panel = place(0, 0, {{"width", 200}, {"height", 300}, {"delay", 0.7}}, tabRecords);
    auto other = place(0, 0, {{"width", 200}, {"height", 300}}, tabRecords);
    ASSERT_EQ(panel->tabs().items().size(), 2u);
    EXPECT_FLOAT_EQ(panel->tabs().items()[1]->x(), 100);
    EXPECT_FLOAT_EQ(panel->tabs().items()[0]->config["height"].get<float>(), std::floor(0.66f * T));
    // The first tab's content waits for the panel; the clean-up sees the tab that is going.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"cleanup ", "show one after 0.7 (current '')"}));
    EXPECT_EQ(panel->currentTab(), "one");

    panel->calls.clear();
    other->calls.clear();
    // The tab is already the current one, so even an event from the right owner must not run the
    // hooks again.
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "one"}, {"owner", panel->itemId()}});
    EXPECT_TRUE(panel->calls.empty());
    // Same id, other owner: the first panel stays on its tab while the second one switches.
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "two"}, {"owner", other->itemId()}});
    EXPECT_TRUE(panel->calls.empty());
    EXPECT_EQ(other->currentTab(), "two");

    panel->tabs().items()[1]->click();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"cleanup one", "show two after 0.0 (current 'one')"}));
    EXPECT_EQ(panel->currentTab(), "two");
    EXPECT_TRUE(panel->tabs().items()[1]->selected());
    EXPECT_FALSE(panel->tabs().items()[0]->selected());
    // The second panel left its first tab through the earlier event, and the click in the first
    // panel did not bring it back.
    EXPECT_FALSE(other->tabs().items()[0]->selected());
}

// Skipped entries leave no hole: neither the row nor the colour moves on for them, so the boxes
// follow one another without gaps.
TEST_F(PanelTest, StatsBlockSkipsScoresThatWereNeverSet)
{
    auto panel = place(0, 0, {{"width", 200}, {"height", 400}});
    panel->setContentPosition();
    // Entries without a score above 0 make no box; a score kept as text still counts.
    const json group = {{"played", 4.0},
                        {"scores", {{"60", {{"score", 0}}}, {"90", {{"date", "x"}}}, {"30", {{"score", "12"}}}, {"45", {{"score", "many"}}}, {"120", {{"score", 55}, {"date", "2024-01-02"}}}}}};
    // Of the seven keys three give a box. played is 4.0 and shows as "4", score-30 is the text
    // "12", and score-120 is 55. The others are 0, have no score, hold a text that is not a
    // number, or are missing from the group, as score-15 is.
    panel->stats.addBlock({"played", "score-60", "score-90", "score-30", "score-45", "score-15", "score-120"}, group, 1);
    ASSERT_EQ(panel->stats.items().size(), 3u);
    EXPECT_EQ(panel->stats.items()[0]->config["value"], "4");
    EXPECT_EQ(panel->stats.items()[1]->config["value"], "12");
    EXPECT_EQ(panel->stats.items()[2]->config["value"], "55");
    // Colours count up from the 1 passed in, by boxes made and not by keys: the third box has 1 +
    // 2 = 3.
    EXPECT_EQ(panel->stats.items()[2]->config["colour"], 3);
    // This panel has no title and no tabs, so the cursor starts just 0.3 tile below its top.
    EXPECT_FLOAT_EQ(panel->stats.items()[2]->y(), 0.3f * T + 2 * panel->itemSpaceY());
}

// A panel that is given no layers key creates its own layers on the stage, and has to remove them
// when it leaves.
TEST_F(PanelTest, PanelWithoutLayersBuildsInLayersOfItsOwnAndTakesThemAlong)
{
    // Made directly and not through place(), which would put it into the host's layers.
    auto panel = std::make_shared<ProbePanel>(10, 10, json{{"width", 100}, {"height", 100}, {"title", "A"}},
                                              json::array({{{"id", "one"}, {"title", "ONE"}}}), records(2));
    stage->addChild(panel);
    ASSERT_TRUE(panel->titleBar());
    EXPECT_EQ(panel->buttons().size(), 2u);
    EXPECT_EQ(panel->tabs().items().size(), 1u);
    EXPECT_NE(panel->buttons()[0]->parent(), nullptr);
    // Counted while the panel and its layers are still on the stage; the check after the removal
    // is relative to this number.
    const int withPanel = stage->numChildren();
    panel->removeFromParent();
    // The size is cast to int so that the subtraction stays signed. A layer left behind would make
    // the count too high.
    EXPECT_EQ(stage->numChildren(), withPanel - 1 - 5 - static_cast<int>(Overlay::maskedLayerNames().size()));
}

} // namespace
