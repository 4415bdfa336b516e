// Start-up from the command line: preloader progress, the first page, the records store and its
// recovery from broken files.
#include "DumpTree.hpp"
#include "HeadlessRun.hpp"
#include "engine/assets/PixelImage.hpp"

#include <gtest/gtest.h>

#include <functional>

using glimmet::testing::HeadlessRun;

namespace {
// Each script line is a time in seconds, a command and a name. Frames run at 60 a second, so the
// last pair at 14 seconds falls on frame 840 and needs a run longer than that; the 900 frames used
// below leave one second to spare.
const char* SHOTS = "1 shot logo-maker\n1 dump logo-maker\n5 shot logo-game\n5 dump logo-game\n14 shot after-start\n14 dump after-start\n";
}

TEST(StartupScenario, EmptySaveFolderReachesTheFirstProfilePageAndStoresDefaults)
{
    HeadlessRun run("startup");
    ASSERT_EQ(run.run(SHOTS, 900), 0);

    const auto progress = run.events("preloadEvent", "progress");
    ASSERT_FALSE(progress.empty());
    // Starting below zero lets a first ratio of 0 pass. Repeated ratios are accepted, but a drop
    // such as 50 to 40 fails, and the last one must be exactly 100.
    int last = -1;
    for (const auto& p : progress) {
        EXPECT_GE(p["params"]["ratio"].get<int>(), last);
        last = p["params"]["ratio"].get<int>();
    }
    EXPECT_EQ(last, 100);
    ASSERT_EQ(run.events("preloadEvent", "complete").size(), 1u);

    const auto pages = run.events("pageEvent", "change");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]["params"]["page"], "profiles-first");
    // Subtracting one makes the strict comparison mean "at or after": with loading complete on
    // frame 300, a page change on frame 300 passes and one on 299 fails.
    EXPECT_GT(pages[0]["frame"].get<long>(), run.events("preloadEvent", "complete")[0]["frame"].get<long>() - 1);
    EXPECT_EQ(run.events("appEvent", "exit").size(), 1u);

    // The whole object is compared, so an extra or missing key fails too. The id and the tutorial
    // flag are stored as texts: a number 0 would not equal "0".
    EXPECT_EQ(run.store(), (nlohmann::json{{"users", nlohmann::json::array()}, {"userID", "0"}, {"tutorial", "0"}}));
    for (const char* shot : {"logo-maker.png", "logo-game.png", "after-start.png", "after-start.json"})
        EXPECT_TRUE(std::filesystem::exists(run.folder / "shots" / shot)) << shot;

    // With exceptions turned off, parse returns a discarded value for an unreadable or malformed
    // file, and the object check below then fails the test.
    const auto dump = nlohmann::json::parse(std::ifstream(run.folder / "shots" / "after-start.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["tree"]["type"], "Stage");
    EXPECT_TRUE(dump.contains("drawCalls"));
    // The loading screen alone: its art and text are one sheet, drawn in one call.
    for (const char* logo : {"logo-maker", "logo-game"}) {
        SCOPED_TRACE(logo);
        // The default of -1 makes a dump object without a draw count fail the comparison instead
        // of throwing.
        EXPECT_EQ(glimmet::testing::dumpOf(run, logo).value("drawCalls", -1), 1);
    }
}

TEST(StartupScenario, BrokenStoreIsKeptAsideAndTheGameStillStarts)
{
    // Three kinds of damage: bytes that are not JSON, JSON that stops halfway, and valid JSON
    // whose top level is a list instead of an object. The last parses without error, so only a
    // check of its shape can catch it.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", std::string("\x01\xff not json at all {{{")},
        {"cut-off", R"({"users":[{"name":"ann","records":{"story":{"games":"3")"},
        {"not-a-record", "[1, 2, 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run(std::string("broken-") + c.name);
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the game starts. Binary mode keeps them exactly as given for the comparison with the
        // kept copy.
        std::ofstream(run.folder / "save" / "glimmet.json", std::ios::binary) << c.content;
        ASSERT_EQ(run.run("", 420), 0);
        const auto pages = run.events("pageEvent", "change");
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]["params"]["page"], "profiles-first");

        int keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(run.folder / "save")) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test. The rest of the name is left open, which is why the folder is
            // scanned.
            if (entry.path().filename().string().rfind("glimmet.json.broken-", 0) != 0)
                continue;
            ++keptAside;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, c.content);
        }
        EXPECT_EQ(keptAside, 1);
        // The list case would fail here if the broken store were still in place.
        EXPECT_TRUE(run.store().is_object());
    }
}

TEST(StartupScenario, UnknownTopLevelKeysGoAndProfilesStay)
{
    HeadlessRun run("keys");
    // The id "0" picks the first entry, ann, and the tutorial is marked as seen, so the launch is
    // expected to open home and not a profile or tutorial page.
    std::ofstream(run.folder / "save" / "glimmet.json")
        << R"({"users":[{"name":"ann","accessID":"A","palette":"1","music":"0"}],"userID":"0","tutorial":"1","stale":"x"})";
    ASSERT_EQ(run.run("", 420), 0);
    const auto store = run.store();
    EXPECT_FALSE(store.contains("stale"));
    ASSERT_TRUE(store["users"].is_array());
    EXPECT_EQ(store["users"][0]["name"], "ann");
    const auto pages = run.events("pageEvent", "change");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]["params"]["page"], "home");
}

TEST(StartupScenario, OutsideAccountGetsAProfileAndDebugLogsReachTheTrace)
{
    HeadlessRun run("outside");
    // The launch parameters stand in for the first profile page: the id is stored as accessID and
    // the name as the profile's name, so the first page is the tutorial.
    ASSERT_EQ(run.run("", 420, "_userID=ACC-1 _userName=Lee _debug=1"), 0);
    const auto store = run.store();
    ASSERT_EQ(store["users"].size(), 1u);
    EXPECT_EQ(store["users"][0]["accessID"], "ACC-1");
    EXPECT_EQ(store["users"][0]["name"], "Lee");
    EXPECT_EQ(run.events("pageEvent", "change").at(0)["params"]["page"], "tutorial");
    EXPECT_FALSE(run.events("log").empty());

    // The counterpart without the debug parameter shows that the log events above come from the
    // launch parameters and are not in every trace.
    HeadlessRun quiet("quiet");
    ASSERT_EQ(quiet.run("", 420), 0);
    EXPECT_TRUE(quiet.events("log").empty());
}

TEST(StartupScenario, BadScriptIsRefusedWithItsLine)
{
    HeadlessRun run("badscript");
    // Code 2 marks a refused script. Other tests here expect 1 for a start that stops at the error
    // screen and 3 for a run that carries on after logging errors.
    EXPECT_EQ(run.run("1 tap 10\n", 10), 2);
    std::ifstream in(run.folder / "output.txt");
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(output.find("line 1"), std::string::npos) << output;
}

TEST(StartupScenario, BrokenFontAndAtlasAreNamedOnStderrAndInTheLogAndTheRunFails)
{
    HeadlessRun run("broken-assets");
    const auto assets = run.copyGame();
    // These paths serve twice: they locate the files to damage in the copied game, and they are
    // the text that both the output and the log must contain.
    const char* broken[] = {"fonts/BrandonRegular-46.fnt", "textures/letters.xml"};
    for (const char* file : broken)
        std::ofstream(assets / file, std::ios::binary | std::ios::trunc) << "\x01\xff<<< not what it should be";

    EXPECT_EQ(run.run("", 420), 3) << run.output();
    // The game carries on without them: it still reaches its first page.
    ASSERT_EQ(run.events("pageEvent", "change").size(), 1u);
    std::ifstream in(run.folder / "save" / "glimmet.log");
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* file : broken) {
        SCOPED_TRACE(file);
        EXPECT_NE(run.output().find(file), std::string::npos) << run.output();
        EXPECT_NE(logged.find(file), std::string::npos) << logged;
    }
}

TEST(StartupScenario, MissingOrBrokenAssetsStopAtAnErrorScreenThatNamesTheFileAndKeepTheRecords)
{
    HeadlessRun run("startup-failure");
    const auto assets = run.copyGame();
    const std::string records = R"({"users":[{"name":"ann"}],"userID":"0","tutorial":"1"})";
    std::ofstream(run.folder / "save" / "glimmet.json") << records;
    // The cases share one copy of the game and must run in this order. Each later one first undoes
    // the damage before it, so config.xml returns before textures is moved away. Removing or
    // reordering a case makes a rename throw, because its source is not there.
    const struct {
        const char* name;
        std::function<void()> breakInstall;
        const char* shown;
        long frames;
    } cases[] = {
        {"config missing", [&] { std::filesystem::rename(assets / "config.xml", assets / "config-away.xml"); },
         "_assets/config.xml is missing", 30},
        {"textures folder missing",
         [&] {
             std::filesystem::rename(assets / "config-away.xml", assets / "config.xml");
             std::filesystem::rename(assets / "textures", assets / "textures-away");
         },
         "_assets/textures/ is missing", 30},
        // Judged once loaded, after the logos: the file is there but is no configuration.
        {"config broken",
         [&] {
             std::filesystem::rename(assets / "textures-away", assets / "textures");
             std::ofstream(assets / "config.xml", std::ios::trunc) << "<xml><config><item id='grid-columns'>15";
         },
         "_assets/config.xml cannot be read as the game's configuration", 420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakInstall();
        // The shot is taken six frames before the end: 30 frames give 0.4 seconds, frame 24, and
        // 420 give 6.9 seconds, frame 414. Dividing by 60.0 matters, since 30 / 60 in whole
        // numbers is 0.
        EXPECT_EQ(run.run(std::to_string(c.frames / 60.0 - 0.1) + " shot failure\n", c.frames), 1) << run.output();
        EXPECT_NE(run.output().find(c.shown), std::string::npos) << run.output();
        const auto failures = run.events("preloadEvent", "error");
        // Only the unreadable configuration raises a preload error event; the two missing paths
        // stop the game without one. The name is wrapped in a string so that text is compared and
        // not pointers.
        EXPECT_EQ(failures.size(), std::string(c.name) == "config broken" ? 1u : 0u);
        EXPECT_TRUE(run.events("pageEvent", "change").empty());
        EXPECT_TRUE(std::filesystem::exists(run.folder / "shots" / "failure.png"));
        std::ifstream in(run.folder / "save" / "glimmet.json");
        // The records are written once, before the loop, so this also shows that no earlier failed
        // start has changed them.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), records);
    }
}

TEST(StartupScenario, PortraitWindowShowsTheLandscapeStageBetweenBars)
{
    HeadlessRun run("portrait");
    ASSERT_EQ(run.run("14 shot portrait\n14 dump portrait\n", 900, "--size 800x1280"), 0) << run.output();
    const auto dump = glimmet::testing::dumpOf(run, "portrait");
    ASSERT_TRUE(dump.is_object());
    // 1280x800 turned and fitted to the width: 800x500, centred.
    EXPECT_EQ(dump["stage"], (nlohmann::json{{"x", 0}, {"y", 390}, {"width", 800}, {"height", 500}}));
    EXPECT_EQ(dump["screen"], (nlohmann::json{{"width", 800}, {"height", 1280}}));
    glimmet::testing::walk(dump["tree"], [](const nlohmann::json& node) {
        // A node with no visible flag counts as hidden. The glyph bounds below run from 0 to 500,
        // the height of the fitted stage, so they are measured from the stage's top and not from
        // the window's.
        if (!node.contains("glyphs") || !node.value("visible", false) || node["text"] == "")
            return;
        SCOPED_TRACE(node["text"].dump());
        const auto& g = node["glyphs"];
        EXPECT_GE(g["y"].get<double>(), 0);
        EXPECT_LE(g["y"].get<double>() + g["height"].get<double>(), 500);
    });

    const auto shot = glimmet::engine::PixelImage::load((run.folder / "shots" / "portrait.png").string());
    ASSERT_TRUE(shot);
    // The height is settled first so that row 1279, read below, lies inside the image.
    ASSERT_EQ(shot->height, 1280);
    // The stage covers rows 390 to 889, as (1280 - 500) / 2 = 390. Rows 389 and 890 are therefore
    // the bar rows that touch it, and 0 and 1279 are the window's edges; a stage one row off would
    // miss its place here.
    for (int y : {0, 389, 890, 1279}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(shot->pixel(400, y), 0x000000FFu);
    }
    // A point just inside the stage's top left corner must differ from the bars, or an entirely
    // blank picture would pass.
    EXPECT_NE(shot->pixel(5, 395), 0x000000FFu);
}
