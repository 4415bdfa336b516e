// Tests of the toolkit's page: the page template places the toolkit's own buttons, list and panels.
#include "game/gui/pages/generic/StockPage.hpp"

#include "game/Services.hpp"
#include "game/gui/pages/generic/AlertWindow.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/ErrorPanel.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/PreloadPanel.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <string>

using glimmet::Page;
using glimmet::ViewItem;
using glimmet::services;
using nlohmann::json;

namespace {

// Sets up the grid values and helpers for a page on a bare stage, without a surrounding game.
class StockPageTest : public glimmet::testing::DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // These grid values are put in place before any page is built.
        services().gridInfo["dead-columns"] = 5;
        services().gridInfo["borderY"] = 12;
    }

    // Combines the given settings with a size of 800 x 600 and adds the page to the stage before
    // returning it, so tests get one that is ready for use.
    std::shared_ptr<glimmet::StockPage> show(const json& given)
    {
        auto page = std::make_shared<glimmet::StockPage>(0, 0, Page::withKeys({{"width", 800}, {"height", 600}}, given));
        stage->addChild(page);
        return page;
    }

    // A null part counts as not in the layer instead of being dereferenced. An unknown layer name
    // throws from at().
    static bool inLayer(const Page& page, const std::string& layer, const std::shared_ptr<glimmet::engine::DisplayObject>& part)
    {
        return part && part->parent() == page.layers->at(layer).get();
    }
};

// The page holds its parts through general types, so the casts are what prove that the toolkit's
// own classes were created.
TEST_F(StockPageTest, TemplatePlacesTheToolkitsButtonsListAndPanels)
{
    auto page = show({{"footerButtons", {{{"label", "OK"}}}}});
    page->addDraglist(2);
    page->addAlertBox("quit", "confirm", {{"title", "t"}, {"body", "b"}});
    page->showErrorPanel({{"errorTitle", "e"}});
    // The preloader is made by the test and handed to the page, unlike the other parts, which the
    // page creates itself.
    auto panel = std::make_shared<glimmet::PreloadPanel>(0, 0, json{{"layers", page->layersId()}, {"width", 300}, {"height", 200}});
    std::weak_ptr<ViewItem> preload = panel;
    page->preload = panel;
    page->layers->at("items")->addChild(panel);
    // Gives up the test's own reference, so the weak pointer expires as soon as the page and its
    // layer let go of the panel.
    panel.reset();

    // at(0) throws if no footer button was made, where an index would read past the end.
    EXPECT_TRUE(std::dynamic_pointer_cast<glimmet::GenericButton>(page->footerButtons.at(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<glimmet::DraggableClip>(page->dragList));
    EXPECT_TRUE(std::dynamic_pointer_cast<glimmet::AlertWindow>(page->alert));
    EXPECT_TRUE(std::dynamic_pointer_cast<glimmet::ErrorPanel>(page->error));
    EXPECT_TRUE(inLayer(*page, "interface", page->dragList));
    EXPECT_TRUE(inLayer(*page, "interface", page->alert));
    EXPECT_TRUE(inLayer(*page, "items", page->error));

    page->preloaderFadeRemove(0);
    // Even with a fade of 0 the removal is not immediate, so the clock has to run on before the
    // expiry is checked.
    advance(0.6);
    EXPECT_TRUE(preload.expired());
    // The alert and the error panel are released at once; their members are empty without the
    // clock being moved on.
    page->removeAlertBox();
    page->removeErrorPanel();
    EXPECT_FALSE(page->alert);
    EXPECT_FALSE(page->error);
}

} // namespace
