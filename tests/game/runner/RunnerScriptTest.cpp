// The runner's script: timing of taps and drags, ordering, and refusal of bad lines.
#include "game/runner/RunnerScript.hpp"

#include "game/data/TempFolder.hpp"

#include <gtest/gtest.h>

using glimmet::RunnerScript;
using Kind = RunnerScript::Kind;

// Times are in seconds and steps in frames at 60 a second: 1 becomes frame 60 and the release
// follows at 63. Comments and blank lines make no step.
TEST(RunnerScript, TapIsPressThenReleaseThreeFramesLater)
{
    const auto r = RunnerScript::parse("1 tap 10 20 # a comment\n\n# only a comment\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0].kind, Kind::Press);
    EXPECT_EQ(r.steps[0].frame, 60);
    EXPECT_EQ(r.steps[1].kind, Kind::Release);
    EXPECT_EQ(r.steps[1].frame, 63);
    EXPECT_FLOAT_EQ(r.steps[1].x, 10);
    EXPECT_FLOAT_EQ(r.steps[1].y, 20);
}

// 0.1 seconds is 6 frames, so 6 moves between press and release, and 0.05 seconds puts the shot at
// frame 3. The move of frame 3 comes from an earlier line and stays ahead of the shot, which puts
// them at indexes 3 and 4.
TEST(RunnerScript, DragMovesEveryFrameAndInterleavesWithLaterCommands)
{
    const auto r = RunnerScript::parse("0 drag 0 0 100 50 0.1\n0.05 shot mid\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // press, 6 moves, release, and the shot at frame 3 between the moves
    ASSERT_EQ(r.steps.size(), 9u);
    EXPECT_EQ(r.steps.front().kind, Kind::Press);
    EXPECT_EQ(r.steps.back().kind, Kind::Release);
    EXPECT_FLOAT_EQ(r.steps.back().x, 100);
    EXPECT_FLOAT_EQ(r.steps.back().y, 50);
    EXPECT_EQ(r.steps[3].kind, Kind::Move);
    EXPECT_EQ(r.steps[4].kind, Kind::Shot);
    EXPECT_EQ(r.steps[4].frame, 3);
    // The steps of both lines are merged into one list whose frames never go back, so it can be
    // played from front to back.
    for (std::size_t i = 1; i < r.steps.size(); ++i)
        EXPECT_LE(r.steps[i - 1].frame, r.steps[i].frame);
}

// Steps are ordered by frame, and those of one frame keep their lines' order. "deactivate" is
// written fourth but comes first with frame 60, and the three commands at frame 120 follow as
// written.
TEST(RunnerScript, CommandsOfOneFrameKeepScriptOrder)
{
    const auto r = RunnerScript::parse("2 dump a\n2 key back\n2 shot b\n1 deactivate\n3 background\n3 kill\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.steps.size(), 6u);
    EXPECT_EQ(r.steps[0].kind, Kind::Deactivate);
    EXPECT_EQ(r.steps[1].kind, Kind::Dump);
    EXPECT_EQ(r.steps[2].name, "back");
    EXPECT_EQ(r.steps[3].name, "b");
    EXPECT_EQ(r.steps[4].kind, Kind::Background);
    EXPECT_EQ(r.steps[5].kind, Kind::Kill);
}

// The name runs to the comment or the end of the line. Spaces around it are cut and the one inside
// stays, so "LET'S GO" is one name and needs no quotes.
TEST(RunnerScript, TapOnATextOrItemKeepsTheWholeNameForPressAndRelease)
{
    const auto r = RunnerScript::parse("1 tap-text  LET'S GO  # the button\n2 tap-item pause\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.steps.size(), 4u);
    // Press and release each carry the target and the name, so either step can be understood
    // without the other.
    for (int i : {0, 1}) {
        EXPECT_EQ(r.steps[i].target, RunnerScript::Target::Text);
        EXPECT_EQ(r.steps[i].name, "LET'S GO");
    }
    EXPECT_EQ(r.steps[1].kind, Kind::Release);
    EXPECT_EQ(r.steps[1].frame, 63);
    EXPECT_EQ(r.steps[2].target, RunnerScript::Target::Item);
    EXPECT_EQ(r.steps[2].name, "pause");
}

TEST(RunnerScript, RefusesBadLinesWithTheirNumber)
{
    const struct {
        const char* text;
        // Only the beginning is compared, which leaves the rest of the message free to change.
        const char* errorStart;
    } cases[] = {
        {"x tap 1 2", "line 1: the time"},
        {"-1 tap 1 2", "line 1: the time"},
        {"1 tap 1", "line 1: 'tap' takes X Y"},
        {"1 tap 1 2 3", "line 1: 'tap' takes X Y"},
        {"\n1 fly", "line 2: unknown command"},
        {"1 drag 0 0 1 1 0", "line 1: 'drag' takes"},
        // A drag is a move a frame: this one would be 6e10 steps.
        {"1 drag 0 0 1 1 1000000000", "line 1: a 'drag' lasts at most"},
        {"1e300 tap 1 2", "line 1: the time '1e300' is more than a day"},
        {"1 key f1", "line 1: unknown key"},
        {"1 shot ../escape", "line 1: 'shot' takes one NAME"},
        {"1 dump /etc/passwd", "line 1: 'dump' takes one NAME"},
        {"1 quit now", "line 1: 'quit' takes no arguments"},
        {"1 kill 9", "line 1: 'kill' takes no arguments"},
        {"1", "line 1: a command must follow"},
        {"1 tap-text   ", "line 1: 'tap-text' takes the TEXT"},
        {"1 tap-item", "line 1: 'tap-item' takes the NAME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = RunnerScript::parse(c.text);
        EXPECT_FALSE(r.ok());
        // rfind with position 0 can match only at the start of the text, so this is a test for a
        // prefix.
        EXPECT_EQ(r.error.rfind(c.errorStart, 0), 0u) << r.error;
        // A refused script hands out no steps, so a caller cannot run the part before the mistake.
        EXPECT_TRUE(r.steps.empty());
    }
}

TEST(RunnerScript, RefusesAScriptThatExpandsBeyondTheStepBound)
{
    std::string text;
    // A drag takes one move a frame, and the 2 added are its press and its release.
    const std::size_t dragSteps = static_cast<std::size_t>(RunnerScript::MAX_DRAG_SECONDS * RunnerScript::FRAME_RATE) + 2;
    // The division gives how many of the longest drags still fit, and one more is the first to
    // pass the bound. If 10 fitted, the 11th line would be the one refused.
    const std::size_t lines = RunnerScript::MAX_STEPS / dragSteps + 1;
    for (std::size_t i = 0; i < lines; ++i)
        text += "0 drag 0 0 10 10 " + std::to_string(static_cast<int>(RunnerScript::MAX_DRAG_SECONDS)) + "\n";
    // The error must name the last line, where the total passes the bound, and the steps of the
    // lines before it are dropped too.
    const auto r = RunnerScript::parse(text);
    EXPECT_EQ(r.error, "line " + std::to_string(lines) + ": the script expands to more than "
                           + std::to_string(RunnerScript::MAX_STEPS) + " steps; split it into shorter runs");
    EXPECT_TRUE(r.steps.empty());
}

// A folder gets a message of its own, apart from a file that cannot be read, and both quote the
// path as it was given.
TEST(RunnerScript, LoadRefusesAFolderAndAMissingFileAndNamesThePath)
{
    const glimmet::test::TempFolder folder;
    folder.write("good.txt", "1 tap 10 20\n");
    const std::string path = folder.path().string();
    const struct {
        std::string path;
        std::string error; // empty: loads
    } cases[] = {
        {path, "the script " + path + " is a folder; name a script file"},
        {path + "/absent.txt", "cannot read the script " + path + "/absent.txt"},
        {path + "/good.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto r = RunnerScript::load(c.path);
        EXPECT_EQ(r.error, c.error);
        // The good file holds one tap, which makes two steps, a press and a release; a failed load
        // has none.
        EXPECT_EQ(r.steps.size(), c.error.empty() ? 2u : 0u);
    }
}
