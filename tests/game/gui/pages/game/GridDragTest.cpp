// Scenario: a finger dragged across a word on a full grid of the baked art, the chain it links, its submission, and a screenshot.
#include "core/GridData.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/QuickImage.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/game/TouchManager.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/preloader/FileParser.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace glimmet {
namespace {

using engine::TouchPhase;
using nlohmann::json;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;
constexpr double FRAME = 1.0 / 60.0;
constexpr const char* SCREENSHOT = "/tmp/glimmet-grid-chain.png";

// Fifteen columns of ten letters; "planet" lies in row 4, columns 5 to 10.
const std::vector<std::string> ROWS = {
    "quietmorningsky", "fieldsofbrightx", "lettersfallwide", "wordsaregoldenz", "tilesplanetlink",
    "bravecoastlines", "hummingdropsoft", "jumpyvexedquack", "mirthfulpondsea", "calmbluegridend",
};

// The grid data string of those rows: per column the glyphs top to bottom, then a colour digit
// and a multiplier digit per tile.
std::string gridDataText()
{
    std::string text;
    for (std::size_t column = 0; column < ROWS.front().size(); ++column) {
        std::string glyphs, colours, multipliers;
        for (std::size_t row = 0; row < ROWS.size(); ++row) {
            glyphs += (row ? ":" : "") + std::to_string(ROWS[row][column] - 'a');
            colours += std::to_string((column + 2 * row) % 5);
            multipliers += (column * 7 + row * 3) % 23 == 0 ? "2" : (column * 5 + row) % 41 == 0 ? "3" : "1";
        }
        text += (column ? "," : "") + glyphs + "*" + colours + "*" + multipliers;
    }
    return text;
}

class WordList : public core::SpellChecker {
public:
    bool check(const std::string& word) const override { return word == "planet"; }
};

class GridDragTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(SDL_INIT_VIDEO); }

    void SetUp() override
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();

        m_savedInstall = FileParser::installFolder();
        FileParser::setInstallFolder(std::string(GLIMMET_ASSETS_PATH) + "/../");
        m_store = std::make_shared<engine::AssetStore>(m_sdl);
        m_store->enqueue(std::string(GLIMMET_ASSETS_PATH) + "/textures/");
        m_store->loadQueue([](double) {});
        while (!m_store->loadStep()) {
        }
        ASSERT_NE(m_store->getTexture("white"), nullptr) << "baked assets not found in " << GLIMMET_ASSETS_PATH;
        services().assetStore = m_store;
        Assets::initPalettes();

        services().screenWidth = services().stageWidth = WIDTH;
        services().screenHeight = services().stageHeight = HEIGHT;
        services().gridInfo["columns"] = 15;
        services().gridInfo["rows"] = 10;
        Helper::calculateTileSize();
        Helper::calculateGridSize();
        services().random.seed(2024);

        stage = std::make_shared<engine::Stage>(WIDTH, HEIGHT, 0xFFFFFF);
        page = std::make_shared<ViewItem>(0, 0);
        stage->addChild(page);
        for (const char* layer : {"quads", "graphics", "text"})
            page->addLayer(layer, 0, 0);
        page->addLayer("interface", 0, 0, true);

        m_wordListener = services().bus.subscribe("wordEvent", [this](CustomEvent& event) { submitted.push_back(event.params); });
    }

    void TearDown() override
    {
        services().bus.unsubscribe(m_wordListener);
        if (grid)
            grid->destroyMe();
        grid.reset();
        // The page's tear-down as the game does it: every item leaves the stage, then the layer
        // map lets go of its layers (tiles hold the map, and the map holds the tiles' layer).
        if (page) {
            page->removeFromParent();
            page->layers->clear();
        }
        page.reset();
        stage.reset();
        services().juggler.clear();
        Assets::releaseMedia();
        m_store.reset();
        FileParser::setInstallFolder(m_savedInstall);
        if (m_sdl)
            SDL_DestroyRenderer(m_sdl);
        if (m_surface)
            SDL_FreeSurface(m_surface);
    }

    float tileSize() const { return grid->tileSize(); }
    float centreX(int column) const { return m_originX + tileSize() * (static_cast<float>(column) + 0.5f); }
    float centreY(int row) const { return m_originY + tileSize() * (static_cast<float>(row) + 0.5f); }

    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            services().juggler.advanceTime(FRAME);
    }

    void start()
    {
        const auto parsed = core::GridData::parse(gridDataText());
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        m_originX = Record::real(services().gridInfo, "borderX");
        m_originY = Record::real(services().gridInfo, "borderY");
        const json rules = {{"colours", 5},       {"minWordLength", 3}, {"maxWordLength", 10},
                            {"diagonals", false}, {"wordRepeat", false}, {"multipliers", true}};
        grid = std::make_shared<GridManager>(m_originX, m_originY, page->layersId(), rules, parsed.columns);
        grid->setSpelling(std::make_shared<WordList>());
        grid->generateInitialLetters(false);
        grid->gameStarted();
        const auto size = grid->getDimensions();
        touch = std::make_shared<TouchManager>(
            m_originX, m_originY, json{{"width", size.width}, {"height", size.height}, {"layers", page->layersId()}, {"levelConfig", rules}});
        page->addChild(touch);
        // Every tile has faded in.
        frame(120);
    }

    std::shared_ptr<engine::Stage> stage;
    std::shared_ptr<ViewItem> page;
    std::shared_ptr<GridManager> grid;
    std::shared_ptr<TouchManager> touch;
    std::vector<json> submitted;

    SDL_Renderer* sdl() const { return m_sdl; }
    std::shared_ptr<engine::AssetStore> store() const { return m_store; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::shared_ptr<engine::AssetStore> m_store;
    std::string m_savedInstall;
    float m_originX = 0;
    float m_originY = 0;
    Services::Bus::SubscriptionId m_wordListener = 0;
};

TEST_F(GridDragTest, ADragAcrossAWordLinksItsTilesAndATapSubmitsIt)
{
    start();
    ASSERT_EQ(grid->columns(), 15);
    ASSERT_EQ(grid->rowsDisplay(), 10);
    ASSERT_EQ(tileSize(), 78.0f);

    // A finger that wobbles a little, moving a few pixels every frame from p to t.
    const float fromX = centreX(5), toX = centreX(10), y = centreY(4);
    stage->processTouch(1, TouchPhase::Began, fromX, y);
    frame();
    int step = 0;
    for (float x = fromX; x < toX; x += 7, ++step) {
        stage->processTouch(1, TouchPhase::Moved, x, y + 6 * std::sin(static_cast<float>(step) * 0.7f));
        frame();
    }
    stage->processTouch(1, TouchPhase::Moved, toX, y);
    frame();
    stage->processTouch(1, TouchPhase::Ended, toX, y);
    frame(30);

    std::vector<core::Cell> expected;
    for (int column = 5; column <= 10; ++column)
        expected.push_back({column, 4});
    ASSERT_EQ(grid->letters(), expected);
    EXPECT_EQ(grid->releaseCount(), 1);
    EXPECT_TRUE(submitted.empty()) << "lifting the finger does not submit";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* tile = grid->getTileVisual(expected[i].column, expected[i].row);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->isLinked);
        const auto link = tile->linkImage();
        if (i == 0) {
            EXPECT_EQ(link, nullptr) << "the first tile has nothing to link to";
            continue;
        }
        // Each link points left, towards the previous tile, and reaches over the gap between them.
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->texture(), Assets::getTexture("links", 0));
        EXPECT_LT(link->x(), tile->x());
        EXPECT_EQ(link->parent(), (*page->layers)["graphics"].get());
    }
    const auto* outside = grid->getTileVisual(4, 4);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(outside->isLinked);

    engine::Renderer renderer(sdl());
    renderer.setWhiteTexture(store()->getTexture("white"));
    renderer.render(*stage);
    std::string error;
    EXPECT_TRUE(renderer.savePng(SCREENSHOT, &error)) << error;

    // A tap on any tile of the chain submits it.
    stage->processTouch(1, TouchPhase::Began, centreX(7), y);
    stage->processTouch(1, TouchPhase::Ended, centreX(7), y);
    ASSERT_EQ(submitted.size(), 1u);
    const json& info = submitted[0]["info"];
    EXPECT_EQ(submitted[0]["id"], 0);
    EXPECT_EQ(info["word"], "planet");
    EXPECT_EQ(info["result"], true);
    EXPECT_EQ(info["error"], "");
    json positions = json::array();
    json colours = json::array();
    for (int column = 5; column <= 10; ++column) {
        positions.push_back({{"x", column}, {"y", 4}});
        colours.push_back((column + 2 * 4) % 5);
    }
    EXPECT_EQ(info["positions"], positions);
    EXPECT_EQ(info["colours"], colours);
    EXPECT_EQ(info["multipliers"].size(), 6u);
    EXPECT_TRUE(grid->letters().empty());
    // A fixed grid does not refill: the tiles above fall one row and the top cells stay empty.
    frame(60);
    for (int column = 5; column <= 10; ++column) {
        EXPECT_EQ(grid->getTileDetails(column, 0), nullptr);
        const auto* fallen = grid->getTileDetails(column, 4);
        ASSERT_NE(fallen, nullptr);
        EXPECT_EQ(fallen->letter, ROWS[3][static_cast<std::size_t>(column)] - 'a');
        EXPECT_FLOAT_EQ(grid->getTileVisual(column, 4)->y(), centreY(4) - tileSize() / 2);
    }
}

} // namespace
} // namespace glimmet
