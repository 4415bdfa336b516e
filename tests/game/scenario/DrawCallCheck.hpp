// The draw-call check: every frame a run captured, settled screen or transition, within the budget.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace glimmet::testing {

// One atlas and clips cut on the CPU draw a screen in a single call; the budget leaves room for
// what still splits a batch (an additive glow, a turned quad in a clip) and for the loading screen.
constexpr int DRAW_CALL_BUDGET = 3;

// Fails naming the capture, its page and its count when the captured frame took more calls; any
// journey's dumps can be held to it.
inline ::testing::AssertionResult withinDrawCallBudget(const nlohmann::json& dump, const std::string& name)
{
    if (!dump.is_object() || !dump.contains("drawCalls"))
        return ::testing::AssertionFailure() << "dump '" << name << "' has no drawCalls";
    const int calls = dump["drawCalls"].get<int>();
    if (calls <= DRAW_CALL_BUDGET)
        return ::testing::AssertionSuccess();
    const auto page = dump.value("page", nlohmann::json());
    return ::testing::AssertionFailure() << "screen '" << name << "' (page "
                                         << (page.is_object() ? page.value("id", "?") : "none") << ", "
                                         << dump["stage"].value("width", 0) << "x" << dump["stage"].value("height", 0)
                                         << ") took " << calls << " draw calls, over the budget of " << DRAW_CALL_BUDGET;
}

} // namespace glimmet::testing
