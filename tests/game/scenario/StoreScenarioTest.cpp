// The records store from the command line: one game per save folder, a broken store told of once,
// stores of the wrong shape, and saves into a read-only folder.
#include "game/data/ReadOnlyFolder.hpp"
#include "game/data/TempFolder.hpp"
#include "game/scenario/Play.hpp"

#include "engine/storage/FolderLock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace glimmet::testing;
using glimmet::test::TempFolder;

extern char** environ;

namespace {

std::vector<std::string> brokenCopies(const HeadlessRun& run)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(run.folder / "save"))
        if (entry.path().filename().string().starts_with("glimmet.json.broken-"))
            found.push_back(entry.path().filename().string());
    return found;
}

// The folder's files by name, with their bytes.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = TempFolder::read(entry.path());
    return files;
}

// A game left running headless on a save folder until the test ends it with SIGKILL.
class RunningGame {
public:
    RunningGame(const std::filesystem::path& saveFolder, const std::filesystem::path& output)
    {
        const std::string frames = "100000000";
        std::vector<std::string> arguments = {GLIMMET_BIN_PATH, "--headless", "--draw-captures-only", "--frames", frames,
                                              "--save-dir", saveFolder.string(), "--api", HeadlessRun::NO_SERVICE};
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool running() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }

    // Whether the file appeared while the game ran, within half a minute.
    bool waitFor(const std::filesystem::path& file) const
    {
        return waitUntil([&file] { return std::filesystem::exists(file); });
    }
    bool waitUntil(const std::function<bool()>& done) const
    {
        for (int tries = 0; tries < 600 && running(); ++tries) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

// Two games on one folder both wrote the store, and their bytes could land in one file. The first
// game holds the folder for the whole of its run; the second is refused and writes nothing there.
TEST(StoreScenario, ASecondGameOnTheSameSaveFolderIsRefusedAndWritesNothing)
{
    HeadlessRun run("second-game");
    const auto save = run.folder / "save";
    std::ofstream(save / "glimmet.json") << R"({"users":[{"name":"ann","accessID":"A"}],"userID":"0","tutorial":"1"})";
    // Left by a game killed while it saved: the game that holds the folder removes it.
    std::ofstream(save / "glimmet.json.tmp-Killed") << R"({"users":[)";
    RunningGame first(save, run.folder / "first-game.txt");
    // The log is opened once the lock is held.
    ASSERT_TRUE(first.waitFor(save / "glimmet.log")) << TempFolder::read(run.folder / "first-game.txt");
    const std::string removed = "removed " + (save / "glimmet.json.tmp-Killed").string();
    EXPECT_TRUE(first.waitUntil([&] { return TempFolder::read(save / "glimmet.log").find(removed) != std::string::npos; }));
    EXPECT_FALSE(std::filesystem::exists(save / "glimmet.json.tmp-Killed"));
    // The first game's save in progress, as the second one sees it: not the second one's to remove.
    std::ofstream(save / "glimmet.json.tmp-Saving") << R"({"users":[)";
    const auto before = filesOf(save);

    EXPECT_EQ(run.run("0.5 quit\n", 60), 1);
    EXPECT_NE(run.output().find("the game is already running with the save folder " + save.string()), std::string::npos)
        << run.output();
    EXPECT_TRUE(first.running()) << "the second game ended the first";
    const auto after = filesOf(save);
    ASSERT_EQ(after.size(), before.size()) << "the second game made a file in the save folder";
    for (const auto& [name, bytes] : before) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.contains(name));
        // The first game may have logged more meanwhile; its log must not have been started again.
        if (name == "glimmet.log")
            EXPECT_TRUE(after.at(name).starts_with(bytes));
        else
            EXPECT_EQ(after.at(name), bytes);
    }
}

// Before, a broken store was set aside in silence unless the debug console was open.
TEST(StoreScenario, AStoreKeptAsideIsToldOnceNamingTheKeptFile)
{
    const struct {
        const char* name;
        std::string content;
        const char* page;
    } cases[] = {
        {"unreadable", R"({"users":[{"name":"ann")", "profiles-first"},
        {"strays", R"({"users":[null,{"name":"ann","accessID":"A"},4],"userID":"1","tutorial":"1"})", "home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run(std::string("kept-aside-") + c.name);
        std::ofstream(run.folder / "save" / "glimmet.json", std::ios::binary) << c.content;
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch);
            ASSERT_EQ(run.run("", 420), 0) << run.output();
            const auto copies = brokenCopies(run);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(TempFolder::read(run.folder / "save" / copies[0]), c.content);
            const auto pages = run.events("pageEvent", "change");
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0]["params"]["page"], c.page);
            std::vector<nlohmann::json> told;
            for (const auto& notice : run.events("notificationEvent", "add"))
                if (notice["params"]["info"].value("label", "") == "OLD RECORDS KEPT")
                    told.push_back(notice["params"]["info"]);
            ASSERT_EQ(told.size(), launch == 0 ? 1u : 0u);
            if (launch == 0) {
                EXPECT_EQ(told[0].value("labelSub", ""), "AS " + copies[0]);
            }
        }
    }
}

// Stores of the wrong shape, as a damaged or hand-edited file leaves them, each followed by a time
// trial played to its results. Before, a profiles list that was no list was replaced without a
// copy; entries that were no profiles opened home with no current profile, so the game went
// unrecorded; an outside id that was not UTF-8 made a new profile on every launch; and 1e300
// reached the clock as an int, which UBSan stops.
TEST(StoreScenario, WrongShapeStoresKeepACopyAndTheRealProfilesAndTheGameIsRecorded)
{
    HeadlessRun run("wrong-shape");
    const std::string ann = R"({"name":"ann","accessID":"A"})";
    const std::string ben = R"({"name":"ben","accessID":"B"})";
    auto storeText = [](const std::string& users, const std::string& userID) {
        return R"({"users":)" + users + R"(,"userID":)" + userID + R"(,"tutorial":"1"})";
    };
    std::ofstream(run.folder / "save" / "glimmet.json") << storeText("[" + ann + "]", R"("0")");
    Journey journey(run, 800, 480);
    WordFinder finder(std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/en_US/");
    const json home = look(journey, "home");
    ASSERT_EQ(pageOf(home), "home");
    const json trialInfo = openTimeTrial(journey, home);
    ASSERT_EQ(pageOf(trialInfo), "play-timetrial");
    journey.tap(journey.text(trialInfo, "PLAY"), COUNTDOWN_WAIT);
    const double trialStart = journey.now();
    ASSERT_FALSE(playWords(journey, finder, "trial", 2, false).empty()) << "no word found on the grid";
    // The time trial lasts 180 seconds of play, or the plain game's 120 when its setting is unusable.
    journey.wait(trialStart + 182 - journey.now());
    const std::string script = journey.finishedScript();
    const long frames = std::lround((journey.now() + 1.5) * FPS);

    struct Case {
        const char* name;
        std::string store;
        // Launch parameters: an outside account, whose profile is made when none is left.
        std::string launch;
        bool keptAside;
        std::vector<std::string> profiles;
        std::string player;
        // default-setting-timetrial-time in the game's configuration, when not its own.
        const char* trialTime = nullptr;
    };
    const std::string outside = "_userID=A _userName=ann";
    const Case cases[] = {
        {"profiles in an object", storeText(R"({"ann":)" + ann + "}", R"("0")"), outside, true, {"ann"}, "ann"},
        {"profiles as a text", storeText(R"("ann")", R"("0")"), outside, true, {"ann"}, "ann"},
        {"profiles as a number", storeText("3", R"("0")"), outside, true, {"ann"}, "ann"},
        {"null and number entries", storeText("[null," + ann + ",4," + ben + "]", R"("3")"), "", true, {"ann", "ben"}, "ben"},
        // The stored id as the last launch stored it: with replacement characters.
        {"an outside id that is not UTF-8", storeText(R"([{"name":"ann","accessID":"id-\ufffd\ufffd"}])", R"("0")"),
         "_userID=id-\xff\xfe _userName=ann", false, {"ann"}, "ann"},
        {"1e300 as current profile and best score",
         storeText(R"([{"name":"ann","accessID":"A","records":{"timetrial":{"scores":["",{"score":1e300,"date":"x"}]}}}])", "1e300"), "",
         false, {"ann"}, "ann"},
        {"1e300 seconds of time trial", storeText("[" + ann + "]", R"("0")"), "", false, {"ann"}, "ann", "1e300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(run.folder / "save");
        std::filesystem::create_directories(run.folder / "save");
        std::ofstream(run.folder / "save" / "glimmet.json", std::ios::binary) << c.store;
        if (c.trialTime) {
            const auto config = run.copyGame() / "config.xml";
            std::string text = TempFolder::read(config);
            const std::string given = R"(<item id="default-setting-timetrial-time">180</item>)";
            ASSERT_NE(text.find(given), std::string::npos);
            text.replace(text.find(given), given.size(), std::string(R"(<item id="default-setting-timetrial-time">)") + c.trialTime + "</item>");
            std::ofstream(config, std::ios::binary | std::ios::trunc) << text;
        }

        // A case that fails goes on to the next, so that one run shows every case that fails.
        const int code = run.run(script, frames, "--size 800x480 " + c.launch);
        EXPECT_EQ(code, 0) << run.output();
        const auto copies = brokenCopies(run);
        EXPECT_EQ(copies.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside && !copies.empty()) {
            EXPECT_EQ(TempFolder::read(run.folder / "save" / copies[0]), c.store) << "the kept file is not the whole store";
        }
        const json store = run.store();
        std::vector<std::string> profiles;
        if (store.is_object() && store.value("users", json()).is_array())
            for (const json& user : store["users"])
                profiles.push_back(user.is_object() ? user.value("name", "") : user.dump());
        EXPECT_EQ(profiles, c.profiles);
        const auto player = std::find(profiles.begin(), profiles.end(), c.player) - profiles.begin();
        if (code != 0 || player == static_cast<long>(profiles.size()))
            continue;
        EXPECT_EQ(store["userID"], std::to_string(player));
        const json trial = store["users"][player].value(json::json_pointer("/records/timetrial"), json());
        EXPECT_EQ(trial.value("games", ""), "1") << "the game was not recorded";
        EXPECT_GT(trial.value(json::json_pointer("/scores/1/score"), 0LL), 0) << trial.dump();
        if (c.trialTime) {
            EXPECT_NE(run.output().find("default-setting-timetrial-time is 1e300,"), std::string::npos) << run.output();
        }
    }
}

// Before, a save into a read-only folder failed in silence.
TEST(StoreScenario, ASaveIntoAReadOnlyFolderIsToldAndTriedAgainAtEverySavePoint)
{
    HeadlessRun run("read-only");
    const auto save = run.folder / "save";
    const std::string stored = R"({"users":[{"name":"ann","accessID":"A"}],"userID":"0","tutorial":"1"})";
    std::ofstream(save / "glimmet.json") << stored;
    // Left by an earlier run: a folder that takes no new file still lets the game lock and log.
    std::ofstream(save / glimmet::engine::FolderLock::FILE_NAME);
    std::ofstream(save / "glimmet.log");
    glimmet::test::ReadOnlyFolder readOnly(save);
    if (!readOnly.refuses())
        GTEST_SKIP() << "this system lets the test write into any folder";

    // Home shows by 7 seconds. The failures are logged as errors, so the run ends with the code
    // that says so.
    EXPECT_EQ(run.run("8 background\n8.5 activate\n10 background\n10.5 activate\n12 quit\n", 900), 3) << run.output();
    std::vector<json> told;
    for (const auto& notice : run.events("notificationEvent", "add"))
        if (notice["params"]["info"].value("label", "") == "PROGRESS NOT SAVED")
            told.push_back(notice["params"]["info"]);
    ASSERT_EQ(told.size(), 3u) << "one notice for each save point: twice in the background, then the exit";
    for (const json& notice : told)
        EXPECT_EQ(notice.value("labelSub", ""), "THE SAVE FOLDER IS READ-ONLY");
    readOnly.release();
    EXPECT_EQ(TempFolder::read(save / "glimmet.json"), stored);
}
