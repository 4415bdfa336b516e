// Turns on the renderers' check of the frames they keep for the whole suite, the headless runs it
// starts included (GLIMMET_CHECK_DRAW_LIST=1, unless the environment says otherwise), and fails
// the running test when a frame differs from one drawn afresh. A suite that draws includes this once.
#pragma once

#include "engine/log/Log.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace glimmet::testing {

class KeptFrameWatch : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_watch = engine::Log::observe([](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error && line.find(engine::Renderer::KEPT_FRAME_MISMATCH) != std::string_view::npos)
                ADD_FAILURE() << line;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_watch = {}; }

private:
    engine::Log::Subscription m_watch;
};

// Registered while the program starts, before the test runner looks at its listeners and before
// any renderer reads the setting.
inline const bool KEPT_FRAME_WATCH_REGISTERED = [] {
    ::setenv("GLIMMET_CHECK_DRAW_LIST", "1", 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new KeptFrameWatch);
    return true;
}();

} // namespace glimmet::testing
