// Tests of the stage's resize notice: told on a change only, and safe for listeners that remove listeners.
#include "engine/display/Stage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using glimmet::engine::Stage;

// Resizes a stage and records what its resize listeners hear, first for unchanged and negative
// sizes, then for listeners that alter the listener list while being told. The records are
// compared whole, so a missing call, an extra one or a wrong order fails.
TEST(StageTest, ResizeListenersHearEveryChangeAndNothingElse)
{
    auto stage = std::make_shared<Stage>(100, 50);
    std::vector<std::string> heard;
    stage->onResize([&](int w, int h) { heard.push_back(std::to_string(w) + "x" + std::to_string(h)); });
    stage->setStageSize(100, 50);
    stage->setStageSize(200, 80);
    // The negative width is clamped to 0, which is still a change from 200.
    stage->setStageSize(-5, 80);
    EXPECT_EQ(heard, (std::vector<std::string>{"200x80", "0x80"}));
}

TEST(StageTest, AListenerRemovedByAnotherDuringTheNoticeIsNotTold)
{
    auto stage = std::make_shared<Stage>(100, 50);
    std::vector<int> told;
    Stage::ListenerId second = 0;
    const auto first = stage->onResize([&](int, int) {
        told.push_back(1);
        stage->removeResizeListener(second);
        // Added during a notice, this one first hears the next resize.
        stage->onResize([&](int, int) { told.push_back(3); });
    });
    second = stage->onResize([&](int, int) { told.push_back(2); });
    stage->setStageSize(10, 10);
    EXPECT_EQ(told, (std::vector<int>{1}));
    // Otherwise first would run again and record another 1.
    stage->removeResizeListener(first);
    stage->setStageSize(20, 20);
    EXPECT_EQ(told, (std::vector<int>{1, 3}));
}
