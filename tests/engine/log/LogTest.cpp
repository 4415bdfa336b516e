// The log: which lines reach stderr, the observers and the file, and how the file keeps the last runs.
#include "engine/log/Log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace glimmet::engine {
namespace {

namespace fs = std::filesystem;

// Writes lines through the static Log and checks where they turn up: on stderr, which gtest
// captures, with observers, or in files in a temporary folder. The log is shared by the whole
// process, so the fixture closes the file and clears the folder around each test, and observers
// last as long as the subscription they were given. Reading a file that cannot be opened yields an
// empty string, so a search in it simply fails.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Files left by a run that died midway would upset the count of kept logs; a folder that
        // does not exist is no error here.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // Closes the file before its folder goes, also when a test stopped early.
        Log::closeFile();
        fs::remove_all(m_folder);
    }

    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path m_folder = fs::temp_directory_path() / ("glimmet-log-" + std::to_string(::getpid()));
};

TEST_F(LogTest, ErrorsAndWarningsReachStderrAndInfoStaysOut)
{
    const struct {
        LogLevel level;
        const char* expected;
    } cases[] = {
        {LogLevel::Error, "glimmet: error: the line\n"},
        {LogLevel::Warning, "glimmet: warning: the line\n"},
        {LogLevel::Info, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(logLevelName(c.level)));
        ::testing::internal::CaptureStderr();
        Log::write(c.level, "the line");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
}

TEST_F(LogTest, ObserversSeeEveryLevelUntilTheirSubscriptionGoes)
{
    std::vector<std::string> seen;
    {
        // The subscription has to be held in a variable: it ends with this block, before "after"
        // is logged.
        const auto watch = Log::observe([&](LogLevel level, std::string_view line) {
            seen.push_back(std::string(logLevelName(level)) + " " + std::string(line));
        });
        Log::info("one");
        ::testing::internal::CaptureStderr();
        Log::error("two");
        ::testing::internal::GetCapturedStderr();
    }
    Log::info("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"info one", "error two"}));
}

TEST_F(LogTest, AnObserverMayLogAndDropAnotherWhileALineIsDelivered)
{
    std::vector<std::string> seen;
    Log::Subscription second;
    const auto first = Log::observe([&](LogLevel, std::string_view line) {
        seen.emplace_back(line);
        // Reacts to "outer" alone, or the nested line would log itself without end.
        if (line == "outer") {
            second = Log::Subscription();
            // Delivered in full inside the delivery of "outer", so it is recorded before the
            // second observer gets "outer".
            Log::info("inner");
        }
    });
    second = Log::observe([&](LogLevel, std::string_view line) { seen.push_back("second " + std::string(line)); });
    Log::info("outer");
    // The second observer was in the snapshot of "outer" and still hears it; "inner" comes after it went.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "second outer"}));
}

TEST_F(LogTest, TheFileTakesEveryLineAndKeepsTheLastRuns)
{
    // Four runs with three files kept: each opening moves the older logs up one number, so run 4
    // ends in glimmet.log, runs 3 and 2 in the numbered files, and run 1 is dropped.
    for (int run = 1; run <= 4; ++run) {
        ASSERT_TRUE(Log::openFile(m_folder, 3));
        Log::info("run " + std::to_string(run));
        Log::closeFile();
    }
    EXPECT_NE(readAll(m_folder / "glimmet.log").find("info: run 4"), std::string::npos);
    EXPECT_NE(readAll(m_folder / "glimmet.1.log").find("info: run 3"), std::string::npos);
    EXPECT_NE(readAll(m_folder / "glimmet.2.log").find("info: run 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_folder / "glimmet.3.log"));
}

TEST_F(LogTest, AFolderThatCannotTakeTheFileIsReportedAndLoggingGoesOn)
{
    ::testing::internal::CaptureStderr();
    // Missing parent folders are not created; the call returns false and does not throw.
    EXPECT_FALSE(Log::openFile(m_folder / "missing" / "deeper"));
    Log::error("still heard");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("could not write the log"), std::string::npos) << printed;
    EXPECT_NE(printed.find("still heard"), std::string::npos) << printed;
}

} // namespace
} // namespace glimmet::engine
