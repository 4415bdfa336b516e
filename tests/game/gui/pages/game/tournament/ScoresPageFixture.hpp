// Test fixture for the tournament scores page: the stand-in service behind the game's request
// queue, the texts the page shows, a player, a clock fixed on 20 April 2014, and the page opened.
#pragma once

#include "engine/platform/TaskQueue.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/CookieManager.hpp"
#include "game/gui/pages/game/tournament/PageGameTournamentModeScores.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"
#include "game/support/FakeTournamentService.hpp"

#include <map>
#include <memory>
#include <string>

namespace glimmet::testing {

class ScoresPageFixture : public ToolkitFixture {
protected:
    static constexpr int TILE = 20;
    // Noon (UTC) of Sunday 20 April 2014.
    static constexpr std::time_t TODAY = 1397995200;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["tileSize"] = TILE;
        services().gridInfo["dead-columns"] = 5;
        services().gridInfo["borderY"] = 10;
        services().stageHeight = STAGE_H;
        services().clock = [] { return TODAY; };
        services().config["months"] = "January,February,March,April,May,June,July,August,September,October,November,December";
        services().config["days"] = "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";
        services().config["date-display-tournament-results"] = "DAY DDth MMM YYYY";
        services().icons = {{"back", 57}, {"next", 52}, {"retry", 53}, {"error", 65}, {"exclamation", 64},
                            {"cup-1", 96}, {"cup-2", 97}, {"cup-3", 7}};
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        const std::map<std::string, std::string> words = {
            {"tournament-scores-panel-title", "YYY ZZZ"},
            {"tournament-scores-panel-title-you", "You placed XXX of YYY ZZZ"},
            {"tournament-scores-you", "You"},
            {"tournament-scores-none", "No entries for this day"},
            {"tournament-title-cycle-1", "Daily tournament"},
            {"tournament-title-cycle-2", "Weekly tournament"},
            {"units-entries-single", "entry"},
            {"units-entries-multiple", "entries"},
            {"units-points-single", "point"},
            {"units-points-multiple", "points"}};
        for (const auto& [id, text] : words)
            services().dictionary->addWord(id, text);
        services().cookie->createNewUser("Ann", "0123abcd-4567-89ef-0123-456789abcdef");
        services().api = std::make_shared<APIHandler>(service.url());
        service.answerOK("tournament-list", {{"items", {"05-04-2014", "18-04-2014"}}});
    }

    void TearDown() override
    {
        if (page)
            page->removeFromParent();
        page.reset();
        ToolkitFixture::TearDown();
    }

    // The results of a day: the tournaments given, answered for whatever day is asked.
    void answerResults(nlohmann::json tournaments)
    {
        service.answer("tournament-results", [tournaments](const FakeTournamentService::Request& request) {
            return nlohmann::json{{"code", "OK"},
                                  {"response", {{"date", request.fields.count("date") ? request.fields.at("date") : ""},
                                                {"tournaments", tournaments}}}};
        });
    }

    std::shared_ptr<PageGameTournamentModeScores> open(const nlohmann::json& settings = nlohmann::json::object())
    {
        nlohmann::json config = {{"width", STAGE_W}, {"height", STAGE_H}, {"baseColour", 1}};
        config.update(settings);
        page = stage->addChild(std::make_shared<PageGameTournamentModeScores>(0, 0, config));
        return page;
    }

    // Game time passes frame by frame, and the service's answers arrive as they would between frames.
    void settle(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 0.1) {
            run(0.1);
            engine::TaskQueue::main().waitIdle();
        }
    }

    // Opened and settled on the day the calendar picks by itself.
    std::shared_ptr<PageGameTournamentModeScores> openOnResults()
    {
        open();
        settle(6);
        return page;
    }

    FakeTournamentService service;
    std::shared_ptr<PageGameTournamentModeScores> page;
};

} // namespace glimmet::testing
