// Scenario: the options page of the real game changes the palette for the screens after it, turns
// music and effects off and on in the store and in what is heard, and switches the dictionary to
// French, whose words a time trial then accepts.
#include "game/scenario/Play.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace glimmet::testing;

namespace {

// The home menu's entry blocks, left to right, by their tints.
std::vector<long> entryTints(const json& dump)
{
    std::vector<json> quads;
    collect(dump["tree"], "QuickQuad", quads, "notifications");
    std::vector<std::pair<double, long>> blocks;
    for (const auto& q : quads)
        if (q["alpha"].get<double>() == 1 && q["width"] == q["height"] && q["width"].get<double>() > 100)
            blocks.emplace_back(q["x"].get<double>(), q["tint"].get<long>());
    std::sort(blocks.begin(), blocks.end());
    std::vector<long> tints;
    for (const auto& b : blocks)
        tints.push_back(b.second);
    return tints;
}

Spot centreOf(const json& node)
{
    return {node["x"].get<double>() + node["width"].get<double>() / 2, node["y"].get<double>() + node["height"].get<double>() / 2};
}

} // namespace

TEST(OptionsScenario, PaletteSoundAndAFrenchDictionaryCarryIntoTheGame)
{
    HeadlessRun run("options");
    std::ofstream(run.folder / "save" / "glimmet.json")
        << R"({"users":[{"name":"ann","sfx":"1","music":"1","palette":"0","language":"en_US"}],"userID":"0","tutorial":"1"})";
    Journey journey(run, 1280, 800);
    const std::string dictionaries = std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/";
    WordFinder english(dictionaries + "en_US/");
    WordFinder french(dictionaries + "fr_FR/", "fr_FR");

    const json home = look(journey, "home");
    ASSERT_EQ(pageOf(home), "home");
    const auto before = entryTints(home);
    ASSERT_EQ(before.size(), 5u);
    journey.tap(journey.text(home, "OPTIONS"), PAGE_WAIT);

    const json options = look(journey, "options");
    ASSERT_EQ(pageOf(options), "options");
    journey.shot("options");
    std::vector<json> palettes;
    collect(options["tree"], "PaletteItem", palettes);
    ASSERT_GE(palettes.size(), 2u);
    journey.tap(centreOf(palettes[1]), 1.0);

    // Effects and music off: the store follows at once.
    const double effectsOff = journey.now();
    journey.tap(journey.text(options, "SOUND EFFECTS"), 0.5);
    const double musicOff = journey.now();
    journey.tap(journey.text(options, "MUSIC"), 0.5);
    const json off = look(journey, "options-off");
    journey.shot("options-recoloured");
    // The profile in the store after the look's run, which ends with the exit notice, and after the
    // same run ended by the system without notice: every option is a save point of its own.
    auto expectStored = [&run, &journey](const json& fields) {
        const json exited = run.store()["users"][0];
        EXPECT_NE(journey.runWithEnding(std::to_string(journey.now()) + " kill\n"), 0) << "the run was not killed";
        const json killed = run.store()["users"][0];
        for (const auto& [field, value] : fields.items()) {
            EXPECT_EQ(exited[field], value) << field;
            EXPECT_EQ(killed[field], value) << field << ", killed";
        }
    };
    expectStored({{"sfx", "0"}, {"music", "0"}, {"palette", "1"}});
    const double effectsOn = journey.now();
    journey.tap(journey.text(off, "SOUND EFFECTS"), 0.5);
    const double musicOn = journey.now();
    journey.tap(journey.text(off, "MUSIC"), 0.5);
    const double soundsDone = journey.now();

    journey.tap(journey.text(off, "FRANÇAIS"), 0.8);
    journey.shot("options-dictionary");
    journey.wait(3.0);
    const json french_ = look(journey, "options-french");
    EXPECT_EQ(pageOf(french_), "options");
    expectStored({{"sfx", "1"}, {"music", "1"}, {"language", "fr_FR"}});

    // The screens after the options take the new palette.
    journey.key("back", PAGE_WAIT);
    const json homeAgain = look(journey, "home-again");
    ASSERT_EQ(pageOf(homeAgain), "home");
    const auto after = entryTints(homeAgain);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i], before[i]) << "entry " << i;

    journey.tap(journey.text(openTimeTrial(journey, homeAgain), "PLAY"), COUNTDOWN_WAIT);

    // A word French knows and English does not, traced on the grid.
    const auto cells = readGrid(look(journey, "trial-grid"));
    int lastRow = 0;
    for (const auto& c : cells)
        lastRow = std::max(lastRow, c.row);
    const auto chain = french.best(cells, 3, 5, {0, lastRow}, {}, &english);
    ASSERT_FALSE(chain.empty()) << "no French-only word on the grid";
    const std::string word = WordFinder::spelling(chain);
    const double played = journey.now();
    traceWord(journey, chain);
    journey.wait(1.6);
    look(journey, "trial-after");
    journey.shot("trial-after");
    ASSERT_EQ(journey.finish(), 0);

    // What was heard: nothing from the switches while effects were off, the music stopped and
    // started again with its switch.
    const auto heard = [&](double from, double to) {
        std::vector<std::string> sounds;
        for (const auto& e : run.events("sound"))
            if (e["frame"].get<long>() >= std::lround(from * FPS) && e["frame"].get<long>() < std::lround(to * FPS))
                sounds.push_back(e["params"].value("method", "") + " " + e["params"].value("name", ""));
        return sounds;
    };
    EXPECT_EQ(heard(effectsOff, musicOff), std::vector<std::string>{});
    ASSERT_EQ(heard(musicOff, effectsOn).size(), 1u);
    EXPECT_EQ(heard(musicOff, effectsOn)[0].rfind("stop music-options-", 0), 0u);
    EXPECT_EQ(heard(effectsOn, musicOn), std::vector<std::string>{"effect SFX-Button"});
    const auto musicBack = heard(musicOn, soundsDone);
    ASSERT_EQ(musicBack.size(), 2u);
    EXPECT_EQ(musicBack[0].rfind("music music-options-", 0), 0u);
    EXPECT_EQ(musicBack[1], "effect SFX-Button");

    const auto scores = run.events("scoreEvent", "submit");
    ASSERT_EQ(scores.size(), 1u) << "\"" << word << "\" was not accepted";
    EXPECT_GT(scores[0]["frame"].get<long>(), std::lround(played * FPS));
}
