// The records store from the command line: one game per save folder, and a broken store told of once.
#include "HeadlessRun.hpp"

#include "engine/storage/FolderLock.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using glimmet::testing::HeadlessRun;

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> brokenCopies(const HeadlessRun& run)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(run.folder / "save"))
        if (entry.path().filename().string().starts_with("glimmet.json.broken-"))
            found.push_back(entry.path().filename().string());
    return found;
}

} // namespace

// Two games on one folder both wrote the store, and their bytes could land in one file.
TEST(StoreScenario, ASecondGameOnTheSameSaveFolderIsRefusedAndWritesNothing)
{
    HeadlessRun run("second-game");
    const std::string stored = R"({"users":[{"name":"ann","accessID":"A"}],"userID":"0","tutorial":"1"})";
    std::ofstream(run.folder / "save" / "glimmet.json") << stored;
    // The lock that the first game holds for the whole of its run.
    glimmet::engine::FolderLock first;
    std::string message;
    ASSERT_EQ(first.take(run.folder / "save", message), glimmet::engine::FolderLock::Status::Held) << message;

    EXPECT_EQ(run.run("0.5 quit\n", 60), 1);
    EXPECT_NE(run.output().find("the game is already running with the save folder " + (run.folder / "save").string()),
              std::string::npos)
        << run.output();
    EXPECT_EQ(readFile(run.folder / "save" / "glimmet.json"), stored);
    for (const auto& entry : std::filesystem::directory_iterator(run.folder / "save"))
        EXPECT_TRUE(entry.path().filename() == "glimmet.json" || entry.path().filename() == glimmet::engine::FolderLock::FILE_NAME)
            << entry.path().filename() << " was written";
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
            EXPECT_EQ(readFile(run.folder / "save" / copies[0]), c.content);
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
