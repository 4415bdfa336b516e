// Fixture of the stock panel tests: a real page at a real screen size, its stock panels made by the panel classes.
#pragma once

#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/AlertWindow.hpp"
#include "game/gui/pages/generic/ErrorPanel.hpp"
#include "game/gui/pages/generic/StockPage.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::testing {

class StockPanelFixture : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        services().shadowDistance = 4;
        services().icons = {{"error", 65}, {"confirm", 1}, {"cancel", 2}};
        m_clicks = services().bus.subscribe("genericButtonEvent", [this](CustomEvent& e) { clicks.push_back(e.params["action"]); });
        useScreen(800, 480);
    }

    void TearDown() override
    {
        services().bus.unsubscribe(m_clicks);
        page.reset();
        DisplayFixture::TearDown();
    }

    // Sizes the grid for that screen, as the game does at start, and puts a fresh page on the stage.
    void useScreen(int width, int height)
    {
        if (page)
            page->removeFromParent();
        services().screenWidth = services().stageWidth = width;
        services().screenHeight = services().stageHeight = height;
        Helper::calculateGridSize();
        page = std::make_shared<StockPage>(0, 0, nlohmann::json{{"width", width}, {"height", height}});
        stage->addChild(page);
    }

    float tile() const { return static_cast<float>(Helper::tileSize()); }

    // Frame by frame, as the game runs: calls scheduled during a frame start in the next.
    void run(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60)
            advance(1.0 / 60);
    }

    static engine::Rectangle boxOf(const engine::DisplayObject& part)
    {
        return {part.x(), part.y(), part.width(), part.height()};
    }

    static bool overlaps(const engine::Rectangle& a, const engine::Rectangle& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    static bool within(const engine::Rectangle& inner, const engine::Rectangle& outer)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }

    std::shared_ptr<Page> page;
    std::vector<nlohmann::json> clicks;

    static constexpr int SCREENS[2][2] = {{1280, 800}, {800, 480}};

private:
    Services::Bus::SubscriptionId m_clicks{};
};

} // namespace glimmet::testing
