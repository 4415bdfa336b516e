// Test fixture for the game pages: a 4 x 3 grid on a small stage, a records store with one player,
// the texts the page shows, a recorder of bus events, and a frame-by-frame clock.
#pragma once

#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/game/GameBarsFixture.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/game/PageGame.hpp"

#include <map>
#include <string>
#include <vector>

namespace glimmet::testing {

// Prepares the services a game page reads and gives tests the steps to open one, start it and play
// a word on it. SetUp() builds on the bars fixture, then sets the grid, a seeded letter source and
// one player, and starts recording page and notification events. A test calls useLevels() first if
// it needs story levels, then show(), playUntilRunning() and playWord(), which work on the page
// held in game. The spell checker here accepts any text, so a traced path counts as a word
// whatever letters the grid was dealt.
class AnyWord : public core::SpellChecker {
public:
    bool check(const std::string&) const override { return true; }
};

class GamePageFixture : public GameBarsFixture {
protected:
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 3;
    static constexpr int BORDER_X = 40;
    static constexpr int BORDER_Y = 30;

    void SetUp() override
    {
        // Has to come first: it creates the dictionary the texts go into and sets a dead-columns
        // value that is replaced below.
        GameBarsFixture::SetUp();
        services().stageHeight = STAGE_H;
        services().gridInfo["columns"] = COLUMNS;
        services().gridInfo["rows"] = ROWS;
        services().gridInfo["borderX"] = BORDER_X;
        services().gridInfo["borderY"] = BORDER_Y;
        // Matches the two sides set next, 0 on the left and 2 on the right, and replaces the 4
        // that the bars fixture set.
        services().gridInfo["dead-columns"] = 2;
        services().gridInfo["dead-left"] = 0;
        services().gridInfo["dead-right"] = 2;
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        // Seeded before the letter manager takes its source from it, so every run deals the same
        // letters.
        services().random.seed(7);
        services().letters = std::make_shared<LetterManager>(services().random.visuals());
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("Anna Maria");
        for (const auto& [id, text] : std::map<std::string, std::string>{
                 {"game-hurry-title", "Hurry up!"}, {"game-hurry-subtitle", "Only XXX seconds left"},
                 {"game-countdown-ready", "Get ready"}, {"game-countdown-ready-subtitle", "Soon"},
                 {"game-level-title", "Challenge"}, {"game-level-paused", "Paused"},
                 {"mode-title-timetrial", "Time Trial"}})
            services().dictionary->addWord(id, text);
        // The recorders start last, so the lists hold what the test causes and not what the set-up
        // does.
        pages = record("pageEvent");
        notices = record("notificationEvent");
    }

    void TearDown() override
    {
        // A test may have taken the page off already, so the parent is checked first. The page
        // goes before the base fixture takes down what it uses.
        if (game && game->parent())
            game->removeFromParent();
        game.reset();
        GameBarsFixture::TearDown();
    }

    // Returns the page as its own type for the test, while game keeps it as a PageGame for the
    // other helpers and for TearDown(). T must therefore derive from PageGame.
    template <class T>
    std::shared_ptr<T> show(nlohmann::json config = nlohmann::json::object())
    {
        // The config is a copy, so the caller's object is untouched; a width or height given in it
        // is replaced by the stage size.
        config["width"] = STAGE_W;
        config["height"] = STAGE_H;
        // One page at a time, as the navigation keeps it.
        if (game && game->parent())
            game->removeFromParent();
        auto made = std::make_shared<T>(0, 0, config);
        // From here on the helpers act on the new page; the previous one is already off the stage.
        game = made;
        stage->addChild(made);
        return made;
    }

    // Frames until the game runs, through the real count-in.
    void playUntilRunning()
    {
        click("play");
        // Gives up after 600 frames, ten simulated seconds, so a count-in that never ends fails
        // the test instead of hanging it.
        for (int frame = 0; frame < 60 * 10 && game->isPaused(); ++frame)
            advance(1.0 / 60);
        // A failed ASSERT leaves just this helper; the calling test carries on unless it checks
        // for the failure itself.
        ASSERT_FALSE(game->isPaused()) << "the count-in never started the game";
    }

    // The story levels and the default rules, read as at start-up.
    static void useLevels(const std::string& levels)
    {
        // The rules are written before the list is built and processed, because a level takes the
        // defaults for what it does not set itself.
        for (const auto& [key, value] : std::map<std::string, std::string>{
                 {"default-setting-diagonals", "1"}, {"default-setting-multipliers", "1"},
                 {"default-setting-wordMultiply", "1"}, {"default-setting-wordRepeat", "0"},
                 {"default-setting-bonusKeyword", "1"}, {"default-setting-bonusFlush", "1"},
                 {"default-setting-minWordLength", "3"}, {"default-setting-maxWordLength", "15"},
                 {"default-setting-minWordMultiplyLength", "5"}, {"default-setting-minFlushLength", "3"},
                 {"default-setting-time", "120"}, {"default-setting-timetrial-time", "180"},
                 {"default-setting-score", "200"}, {"story-star-percentages", "1,1.5,3"},
                 {"story-star-round", "50"}, {"story-star-max-increment", "400"}})
            services().config[key] = value;
        services().sections.levels.load_string(levels.c_str());
        // A new list replaces the old one, so levels from an earlier call do not mix with these.
        // Call this before show(), so that the page is built with them.
        services().levels = std::make_shared<LevelList>();
        services().levels->processLevels();
    }

    // Traces the screen cells as a player does and submits their word, which the grid's dictionary knows.
    void playWord(const std::vector<core::Cell>& cells)
    {
        // Set on the grid of the current page, so a page has to be shown first, and it stays set
        // for the rest of that page's life.
        game->grid()->setSpelling(std::make_shared<AnyWord>());
        const auto at = [](const core::Cell& cell) { return nlohmann::json{{"column", cell.column}, {"row", cell.row}}; };
        auto path = nlohmann::json::array();
        // Starts at the second cell, because the press already gives the first. The list of cells
        // must not be empty, as its front and back are read below.
        for (std::size_t i = 1; i < cells.size(); ++i)
            path.push_back(at(cells[i]));
        // For cells A, B, C this sends press A, move over B and C, release C, then press and
        // release C again. The first three trace the word; the second tap on its last cell submits
        // it.
        for (const auto& params : {nlohmann::json{{"method", "press"}, {"pos", at(cells.front())}},
                                   nlohmann::json{{"method", "move"}, {"pos", path}},
                                   nlohmann::json{{"method", "release"}, {"pos", at(cells.back())}},
                                   nlohmann::json{{"method", "press"}, {"pos", at(cells.back())}},
                                   nlohmann::json{{"method", "release"}, {"pos", at(cells.back())}}})
            Helper::stageEvent("tileEvent", params);
    }

    // The page shown last; null until show() has been called.
    std::shared_ptr<PageGame> game;
    std::shared_ptr<std::vector<nlohmann::json>> pages;
    std::shared_ptr<std::vector<nlohmann::json>> notices;
};

} // namespace glimmet::testing
