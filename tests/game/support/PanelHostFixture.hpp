// Test fixture for panels: a host item with a page's layers on the stage, and panels placed in its "items" layer.
#pragma once

#include "game/Constants.hpp"
#include "game/Services.hpp"
#include "game/support/DisplayFixture.hpp"
#include "game/templates/ViewItem.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace glimmet::testing {

class PanelHostFixture : public DisplayFixture {
protected:
    // The fixture's tile size.
    static constexpr float T = 60;

    void SetUp() override
    {
        DisplayFixture::SetUp();
        ASSERT_EQ(TILE_SIZE, T);
        services().icons = {{"exclamation", 64}, {"error", 65}, {"confirm", 1}, {"cancel", 2}};
        services().shadowDistance = 4;
        host = std::make_shared<ViewItem>(0, 0);
        for (const char* name : {"shadows", "quads", "graphics", "text", "items", "interface"})
            host->addLayer(name, 0, 0, std::string(name) == "interface");
        stage->addChild(host);
    }

    // A panel of that class built in the host's layers.
    template <typename P, typename... Extra>
    std::shared_ptr<P> place(float x, float y, nlohmann::json config, Extra&&... extra)
    {
        config["layers"] = host->layersId();
        auto panel = std::make_shared<P>(x, y, config, std::forward<Extra>(extra)...);
        host->layers->at("items")->addChild(panel);
        return panel;
    }

    // Frame by frame, as the game runs: calls scheduled during a frame start in the next.
    void run(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60)
            advance(1.0 / 60);
    }

    std::shared_ptr<ViewItem> host;
};

} // namespace glimmet::testing
