// Tests of the panel template: buttons, tabs by owner, masked layers, content cursor, fades, tear-down.
#include "game/templates/Overlay.hpp"

#include "engine/render/Renderer.hpp"
#include "game/Constants.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::CustomEvent;
using glimmet::GenericButton;
using glimmet::Helper;
using glimmet::Overlay;
using glimmet::ViewItem;
using nlohmann::json;

namespace {

// The fixture's tile size.
constexpr float T = 60;

// A panel class as the game writes them, with its builders opened up and its tab hooks recorded.
class ProbePanel : public Overlay {
public:
    ProbePanel(float x, float y, const json& config, json tabRecords = json::array(), json buttonRecords = json::array())
        : Overlay(x, y, config)
    {
        tabList = std::move(tabRecords);
        buttonList = std::move(buttonRecords);
    }

    using Overlay::addStat;
    using Overlay::addStatsBlock;
    using Overlay::introShow;
    using Overlay::pageBreak;
    using Overlay::setContentPosition;
    using Overlay::showMe;

    void tabContentShow(const std::string& id, double delay) override
    {
        calls.push_back("show " + id + " after " + std::to_string(delay).substr(0, 3) + " (current '" + tabCurrent + "')");
        Overlay::tabContentShow(id, delay);
    }
    void tabCleanup() override
    {
        calls.push_back("cleanup " + tabCurrent);
        Overlay::tabCleanup();
    }
    void showHideComplete(bool show) override
    {
        Overlay::showHideComplete(show);
        completions.push_back(show);
    }

    std::vector<std::string> calls;
    std::vector<bool> completions;
};

class OverlayTest : public glimmet::testing::DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        ASSERT_EQ(TILE_SIZE, T);
        m_savedShadow = glimmet::Constants::SHADOW_DISTANCE;
        m_savedIcons = glimmet::Assets::icons;
        glimmet::Assets::icons = {{"exclamation", 64}, {"error", 65}, {"confirm", 1}, {"cancel", 2}};
        glimmet::Constants::SHADOW_DISTANCE = 4;
        host = std::make_shared<ViewItem>(0, 0);
        for (const char* name : {"shadows", "quads", "graphics", "text", "items", "interface"})
            host->addLayer(name, 0, 0, std::string(name) == "interface");
        stage->addChild(host);
    }

    void TearDown() override
    {
        glimmet::Constants::SHADOW_DISTANCE = m_savedShadow;
        glimmet::Assets::icons = m_savedIcons;
        DisplayFixture::TearDown();
    }

    std::shared_ptr<ProbePanel> place(float x, float y, json config, json tabRecords = json::array(),
                                      json buttonRecords = json::array(), const char* layer = "items")
    {
        config["layers"] = host->layersId();
        auto panel = std::make_shared<ProbePanel>(x, y, config, std::move(tabRecords), std::move(buttonRecords));
        host->layers->at(layer)->addChild(panel);
        return panel;
    }

    static json records(int n)
    {
        json list = json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"label", "B" + std::to_string(i)}, {"action", "b" + std::to_string(i)}});
        return list;
    }

    // Frame by frame, as the game runs: calls scheduled during a frame start in the next.
    void run(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60)
            advance(1.0 / 60);
    }

    std::shared_ptr<ViewItem> host;

private:
    double m_savedShadow = 0;
    std::map<std::string, int> m_savedIcons;
};

TEST_F(OverlayTest, ButtonsShareTheWidthOrFormACentredRow)
{
    struct Case {
        const char* name;
        int count;
        json settings;
        std::vector<float> xs;
        std::vector<float> widths;
        float height;
        float gapBelow;
    };
    const float small = std::floor(0.6f * T);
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
        ASSERT_EQ(panel->buttons.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const auto& button = panel->buttons[i];
            EXPECT_FLOAT_EQ(button->x(), 20 + c.xs[i]);
            EXPECT_FLOAT_EQ(button->config["width"].get<float>(), c.widths[i]);
            EXPECT_FLOAT_EQ(button->config["height"].get<float>(), c.height);
            EXPECT_FLOAT_EQ(button->y(), 10 + 300 - (c.height + c.gapBelow));
            // Side by side without a gap, the later buttons draw the separator at their left edge.
            const bool gapless = config.value("buttonSpaceX", 0) == 0 && !config.contains("smallButtons");
            EXPECT_EQ(button->config["split"].get<bool>(), !(i == 0 && gapless));
            EXPECT_EQ(button->parent(), host->layers->at("interface").get());
        }
        panel->removeFromParent();
    }
}

TEST_F(OverlayTest, ShowMeStaggersThePartsAndReportsWhenTheTitleHasArrived)
{
    auto buttons = records(2);
    buttons[1]["enabled"] = false;
    auto panel = place(0, 0, {{"width", 200}, {"height", 200}, {"title", "TITLE"}, {"body", "text"}, {"delay", 0.5},
                              {"autoShowSpeed", 0.5}},
                       json::array(), buttons);
    EXPECT_FLOAT_EQ(panel->body()->alpha(), 0);
    run(0.5 + 0.5 + 0.05);
    EXPECT_FLOAT_EQ(panel->body()->alpha(), 1);
    EXPECT_LT(panel->title()->alpha(), 1);
    EXPECT_TRUE(panel->completions.empty());
    run(0.2);
    EXPECT_FLOAT_EQ(panel->title()->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->bodyText()->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->shadow()->alpha(), glimmet::Constants::SHADOW_ALPHA);
    EXPECT_FLOAT_EQ(panel->buttons[0]->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->buttons[1]->alpha(), GenericButton::DISABLED_ALPHA);
    EXPECT_EQ(panel->completions, std::vector<bool>{true});
    EXPECT_TRUE(panel->isShown);

    panel->removeMe(0.3);
    run(0.3 + 0.2 + 0.05);
    for (const std::shared_ptr<glimmet::engine::DisplayObject>& part :
         {std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->body()), std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->title()),
          std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->shadow()), std::static_pointer_cast<glimmet::engine::DisplayObject>(panel->buttons[0])})
        EXPECT_FLOAT_EQ(part->alpha(), 0);
    EXPECT_EQ(panel->completions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(panel->isShown);
}

TEST_F(OverlayTest, TitleBarHeightFollowsTitlesLogoAndGivenHeight)
{
    struct Case {
        const char* name;
        json settings;
        float topHeight;
    };
    const std::vector<Case> cases = {
        {"no title, no logo", {{"headerHeight", 50}}, 0},
        {"title", {{"title", "A"}}, std::round(1.2f * T)},
        {"two titles", {{"title", "A"}, {"titleTwo", "B"}}, std::round(1.35f * T)},
        {"given height", {{"title", "A"}, {"headerHeight", 50}}, 50},
        {"short panel", {{"title", "A"}, {"height", 40}}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json config = {{"width", 200}, {"height", 200}};
        config.update(c.settings);
        auto panel = place(0, 0, config);
        EXPECT_FLOAT_EQ(panel->topHeight, c.topHeight);
        EXPECT_FLOAT_EQ(panel->titleBar()->height(), c.topHeight);
        // A panel that is all title bar has no body.
        EXPECT_EQ(panel->body() == nullptr, c.topHeight == config["height"].get<float>());
        panel->removeFromParent();
    }
}

TEST_F(OverlayTest, ContentCursorStartsBelowTitleAndTabsAndPageBreaksMoveItOnePanelRight)
{
    auto panel = place(30, 40, {{"width", 200}, {"height", 300}, {"title", "A"}},
                       json::array({{{"id", "one"}, {"title", "ONE"}}}));
    const float top = 40 + 0.3f * T + std::round(1.2f * T) + std::floor(0.66f * T);
    panel->setContentPosition();
    EXPECT_FLOAT_EQ(panel->xPos, 30 + 0.5f * T);
    EXPECT_FLOAT_EQ(panel->yPos, top);

    panel->addStat(0, 7, "1", "ONE", "", 0);
    panel->addStat(1, 8, "2", "TWO", "", 0);
    EXPECT_FLOAT_EQ(panel->yPos, top + 2 * panel->itemSpaceY);
    EXPECT_FLOAT_EQ(panel->stats[1]->y(), top + panel->itemSpaceY);
    // Colours wrap round the five of a palette; later boxes wait a little longer.
    EXPECT_EQ(panel->stats[0]->config["colour"], 2);
    EXPECT_DOUBLE_EQ(panel->stats[1]->config["delay"].get<double>(), 0.05);

    panel->pageBreak();
    EXPECT_FLOAT_EQ(panel->xPos, 30 + 0.5f * T + 200);
    EXPECT_FLOAT_EQ(panel->yPos, top);
}

TEST_F(OverlayTest, PanelMovedAfterItsBuildCarriesButtonsTabsBoxesAndMask)
{
    auto panel = place(30, 40, {{"width", 200}, {"height", 300}, {"title", "A"}},
                       json::array({{{"id", "one"}, {"title", "ONE"}}, {{"id", "two"}, {"title", "TWO"}}}), records(2));
    panel->setContentPosition();
    panel->addStat(0, 0, "1", "ONE", "", 0);
    panel->setX(130);
    EXPECT_FLOAT_EQ(panel->buttons[0]->x(), 130);
    EXPECT_FLOAT_EQ(panel->buttons[1]->x(), 230);
    EXPECT_FLOAT_EQ(panel->tabs[1]->x(), 230);
    EXPECT_FLOAT_EQ(panel->stats[0]->x(), 130 + 0.5f * T);
    EXPECT_FLOAT_EQ(panel->body()->x(), 130);
    EXPECT_FLOAT_EQ(panel->shadow()->x(), 134);
    const auto& clip = host->layers->at("items")->getChildAt(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<glimmet::engine::Container>(clip));
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<glimmet::engine::Container>(clip)->clipRect()->x, 130);
}

TEST_F(OverlayTest, TabsSwitchOnlyOnTheirOwnPanelsEvent)
{
    const json tabRecords = json::array({{{"id", "one"}, {"title", "ONE"}}, {{"id", "two"}, {"title", "TWO"}}});
    auto panel = place(0, 0, {{"width", 200}, {"height", 300}, {"delay", 0.7}}, tabRecords);
    auto other = place(0, 0, {{"width", 200}, {"height", 300}}, tabRecords);
    ASSERT_EQ(panel->tabs.size(), 2u);
    EXPECT_FLOAT_EQ(panel->tabs[1]->x(), 100);
    EXPECT_FLOAT_EQ(panel->tabs[0]->config["height"].get<float>(), std::floor(0.66f * T));
    // The first tab's content waits for the panel; the clean-up sees the tab that is going.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"cleanup ", "show one after 0.7 (current '')"}));
    EXPECT_EQ(panel->tabCurrent, "one");

    panel->calls.clear();
    other->calls.clear();
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "one"}, {"owner", panel->itemId()}});
    EXPECT_TRUE(panel->calls.empty());
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"id", "two"}, {"owner", other->itemId()}});
    EXPECT_TRUE(panel->calls.empty());
    EXPECT_EQ(other->tabCurrent, "two");

    panel->tabs[1]->click();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"cleanup one", "show two after 0.0 (current 'one')"}));
    EXPECT_EQ(panel->tabCurrent, "two");
    EXPECT_TRUE(panel->tabs[1]->selected());
    EXPECT_FALSE(panel->tabs[0]->selected());
    EXPECT_FALSE(other->tabs[0]->selected());
}

TEST_F(OverlayTest, FriendsTabPagesTheScoresByItemMax)
{
    auto panel = place(0, 0, {{"width", 200}, {"height", 400}, {"friendsTabID", "level-3"}, {"apiListen", true}, {"colour", 1}});
    ASSERT_EQ(panel->tabs.size(), 1u);
    EXPECT_EQ(panel->tabCurrent, "friends");
    ASSERT_TRUE(panel->introIcon());

    json results = json::array();
    for (int i = 0; i < 7; ++i)
        results.push_back({{"isUser", 0}, {"name", "Ann Marie " + std::to_string(i)}, {"value", 10 * i}});
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "stats-friends"}, {"data", {{"response", {{"results", results}}}}}});
    EXPECT_FALSE(panel->introIcon());
    ASSERT_EQ(panel->stats.size(), 7u);
    const float left = 0.5f * T;
    const std::vector<float> xs = {left, left, left, left + 200, left + 200, left + 200, left + 400};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(panel->stats[i]->x(), xs[i]);
        EXPECT_EQ(panel->stats[i]->config["label"], "ANN");
        EXPECT_EQ(panel->stats[i]->config["colour"], static_cast<int>((i % 3 + 1 + 1) % 5));
    }
    ASSERT_TRUE(panel->dragList);
    EXPECT_EQ(panel->dragList->pageCount(), 3);

    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "stats-friends"}, {"data", {{"response", {{"results", json::array()}}}}}});
    EXPECT_TRUE(panel->stats.empty());
    EXPECT_TRUE(panel->introIcon());
    // Answers of other requests leave the tab alone.
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "tournament-info"}, {"data", {{"response", {{"results", results}}}}}});
    EXPECT_TRUE(panel->stats.empty());
}

TEST_F(OverlayTest, StatsBlockSkipsScoresThatWereNeverSet)
{
    auto panel = place(0, 0, {{"width", 200}, {"height", 400}});
    panel->setContentPosition();
    // Entries without a score above 0 make no box; a score kept as text still counts.
    const json group = {{"played", 4.0},
                        {"scores", {{"60", {{"score", 0}}}, {"90", {{"date", "x"}}}, {"30", {{"score", "12"}}}, {"45", {{"score", "many"}}}, {"120", {{"score", 55}, {"date", "2024-01-02"}}}}}};
    panel->addStatsBlock({"played", "score-60", "score-90", "score-30", "score-45", "score-15", "score-120"}, group, 1);
    ASSERT_EQ(panel->stats.size(), 3u);
    EXPECT_EQ(panel->stats[0]->config["value"], "4");
    EXPECT_EQ(panel->stats[1]->config["value"], "12");
    EXPECT_EQ(panel->stats[2]->config["value"], "55");
    EXPECT_EQ(panel->stats[2]->config["colour"], 3);
    EXPECT_FLOAT_EQ(panel->stats[2]->y(), 0.3f * T + 2 * panel->itemSpaceY);
}

TEST_F(OverlayTest, MaskedLayersBelongToThePanelAndClipItsContent)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    const auto pageQuads = host->layers->at("quads");
    const auto pageShadows = host->layers->at("shadows");
    auto panel = place(10, 10, {{"width", 40}, {"height", 40}});
    EXPECT_EQ(host->layers->at("quads"), pageQuads);
    EXPECT_EQ(host->layers->at("shadows"), pageShadows);
    EXPECT_NE(panel->layers->at("quads"), pageQuads);
    EXPECT_EQ(panel->layers->at("quads"), panel->layers->at("quads-masked"));
    EXPECT_EQ(panel->layers->at("interface"), host->layers->at("interface"));

    auto inside = std::make_shared<glimmet::QuickQuad>(15, 15, json{{"width", 10}, {"height", 10}, {"colour", 0xFF0000}});
    auto beyond = std::make_shared<glimmet::QuickQuad>(55, 15, json{{"width", 10}, {"height", 10}, {"colour", 0xFF0000}});
    panel->layers->at("quads")->addChild(inside);
    panel->layers->at("quads")->addChild(beyond);
    glimmet::engine::Renderer renderer(sdl);
    renderer.render(*stage);
    auto pixels = renderer.readPixels();
    ASSERT_TRUE(pixels);
    auto red = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
        return row[x * 4] == 255 && row[x * 4 + 1] == 0;
    };
    EXPECT_TRUE(red(20, 20));
    EXPECT_FALSE(red(60, 20));

    const auto items = host->layers->at("items");
    const std::size_t withPanel = items->numChildren();
    panel->removeFromParent();
    EXPECT_EQ(items->numChildren(), withPanel - 1 - Overlay::maskedLayerNames().size());
    EXPECT_EQ(host->layers->at("quads")->numChildren(), 0);
    EXPECT_EQ(host->layers->at("interface")->numChildren(), 0);
    pixels.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(OverlayTest, UnmaskedPanelDrawsIntoThePagesLayers)
{
    auto panel = place(10, 10, {{"width", 40}, {"height", 40}, {"useMaskedLayers", false}, {"title", "A"}});
    EXPECT_EQ(panel->layers, host->layers);
    EXPECT_EQ(panel->titleBar()->parent(), host->layers->at("quads").get());
    EXPECT_EQ(panel->shadow()->parent(), host->layers->at("shadows").get());
}

TEST_F(OverlayTest, TitleColoursFollowThePaletteOnlyWhenAsked)
{
    struct Case {
        const char* name;
        json settings;
        std::uint32_t barBefore, titleBefore, titleAfter;
    };
    const auto c0 = static_cast<std::uint32_t>(PALETTE_0[1]);
    const auto c1 = static_cast<std::uint32_t>(PALETTE_1[1]);
    const std::vector<Case> cases = {
        {"white bar, title in the panel colour", {{"actOnPaletteChange", true}}, 0xFFFFFF, c0, c1},
        {"coloured bar, white title", {{"actOnPaletteChange", true}, {"flipTitleColours", true}}, c0, 0xFFFFFF, 0xFFFFFF},
        {"not listening", json::object(), 0xFFFFFF, c0, c0},
        {"fixed palette", {{"palette", 1}}, 0xFFFFFF, c1, c1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changePalette(0);
        json config = {{"width", 100}, {"height", 100}, {"title", "A"}, {"colour", 1}};
        config.update(c.settings);
        auto panel = place(0, 0, config);
        EXPECT_EQ(panel->titleBar()->colour(), c.barBefore);
        EXPECT_EQ(panel->title()->colour(), c.titleBefore);
        changePalette(1);
        EXPECT_EQ(panel->title()->colour(), c.titleAfter);
        // The bars keep their colours.
        EXPECT_EQ(panel->titleBar()->colour(), c.barBefore);
        panel->removeFromParent();
    }
}

TEST_F(OverlayTest, PanelWithoutLayersBuildsInLayersOfItsOwnAndTakesThemAlong)
{
    auto panel = std::make_shared<ProbePanel>(10, 10, json{{"width", 100}, {"height", 100}, {"title", "A"}},
                                              json::array({{{"id", "one"}, {"title", "ONE"}}}), records(2));
    stage->addChild(panel);
    ASSERT_TRUE(panel->titleBar());
    EXPECT_EQ(panel->buttons.size(), 2u);
    EXPECT_EQ(panel->tabs.size(), 1u);
    EXPECT_NE(panel->buttons[0]->parent(), nullptr);
    const int withPanel = stage->numChildren();
    panel->removeFromParent();
    EXPECT_EQ(stage->numChildren(), withPanel - 1 - 5 - static_cast<int>(Overlay::maskedLayerNames().size()));
}

} // namespace
