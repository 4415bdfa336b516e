// Test fixture for the mode and challenge select pages: the modes section, the texts and icons they
// show, a recorder of played sounds, and a page opened at the stage's size.
#pragma once

#include "game/Services.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/profiles/ProfilesFixture.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::testing {

// Adds the mode list, texts and icons to the profiles fixture and keeps track of the one page on
// the stage. A derived fixture should call this SetUp before adding its own icons or modes, as
// both are assigned whole here.
class ModeSelectFixture : public ProfilesFixture {
protected:

    void SetUp() override
    {
        ProfilesFixture::SetUp();
        // Replaces the complete map, dropping any icons set before.
        services().icons = {{"play", 57}, {"question", 75}, {"story", 54}, {"timetrial", 55}, {"tournament", 56}};
        const std::map<std::string, std::string> words = {
            {"mode-title-story", "Challenges"},      {"mode-subtitle-story", "Beat the goals"},
            {"mode-title-timetrial", "Time Trial"},  {"mode-subtitle-timetrial", "Race the clock"},
            {"mode-title-tournament", "Tournament"}, {"mode-subtitle-tournament", "Same grid"},
            {"mode-intro-title-story", "Story"},     {"mode-intro-text-story", "Work through them."},
            {"mode-intro-title-timetrial", "Trial"}, {"mode-intro-text-timetrial", "Find words."},
            {"mode-title-about", "About"},           {"mode-title-statistics", "Statistics"},
            {"timetrial-scores", "Best scores"},     {"timetrial-title-no-scores", "No scores yet"},
            {"timetrial-body-no-scores", "Play one."}, {"game-button-play", "Play"},
            {"mode-coming-soon", "Coming soon"},     {"units-points-single", "point"},
            {"units-points-multiple", "points"},     {"units-score-single", "point"},
            {"units-score-multiple", "points"},      {"units-games-multiple", "games"},
            {"units-attempts-single", "attempt"},    {"units-attempts-multiple", "attempts"},
            {"level-select-locked", "Locked"}};
        for (const auto& [id, text] : words)
            services().dictionary->addWord(id, text);
        services().config["stats-story"] = "games";
        services().config["stats-timetrial"] = "score-1,score-2,games";
        services().config["date-display-timetrial"] = "DD/MM/YYYY";
        // The default list leaves the tournament inactive; tests of that panel call useModes()
        // again before opening a page.
        useModes("<item id='story' active='1'/><item id='timetrial' active='1'/><item id='tournament' active='0'/>");
        sounds = recordSounds({"SFX-Button"});
    }

    // The page goes before the base class takes down what it stands on. `shown` is null if no page
    // was opened.
    void TearDown() override
    {
        if (shown)
            shown->removeFromParent();
        shown.reset();
        ProfilesFixture::TearDown();
    }

    // The ids of a panel's tab records, in order.
    static std::vector<std::string> tabIds(const Panel& info)
    {
        std::vector<std::string> ids;
        for (const auto& tab : info.tabs().records())
            ids.push_back(tab["id"]);
        return ids;
    }

    // Loading replaces the previous list, so pass every mode the page should have. Pages opened
    // earlier are not rebuilt.
    static void useModes(const std::string& items) { services().sections.gameModes.load_string(items.c_str()); }

    // Puts a page of that class on the stage, replacing the one shown, and lets it fade in for
    // `settle` seconds.
    template <class T>
    std::shared_ptr<T> open(nlohmann::json config = nlohmann::json::object(), double settle = 2)
    {
        // Only one page may be on the stage at a time, so loops can open page after page without
        // removing them.
        if (shown)
            shown->removeFromParent();
        config["width"] = STAGE_W;
        config["height"] = STAGE_H;
        // Unlike width and height, which are always overwritten, a colour given by the caller is
        // kept.
        if (!config.contains("baseColour"))
            config["baseColour"] = 2;
        auto page = stage->addChild(std::make_shared<T>(0, 0, config));
        shown = page;
        // Pass a smaller `settle` to see the page before its fade is over.
        run(settle);
        return page;
    }

    std::shared_ptr<SoundLog> sounds;
    // Held as the base type, so that open() can keep a page of whatever class and TearDown can
    // remove it.
    std::shared_ptr<ViewItem> shown;
};

} // namespace glimmet::testing
