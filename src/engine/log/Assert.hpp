// GLIMMET_ASSERT: an internal invariant that fails is a bug in the game; it says where and stops.
#pragma once

#include <string_view>

namespace glimmet::engine {

[[noreturn]] void assertionFailed(std::string_view condition, std::string_view message, std::string_view file, int line,
                                  std::string_view function);

} // namespace glimmet::engine

// Only for what no input can cause: outside input gets an error or a fallback, never this.
#define GLIMMET_ASSERT(condition, message)                                                                             \
    ((condition) ? void(0) : ::glimmet::engine::assertionFailed(#condition, (message), __FILE__, __LINE__, __func__))
