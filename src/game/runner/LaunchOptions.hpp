// Command-line options of the game executable, for the window and the headless runner alike.
#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace glimmet {

struct LaunchOptions {
    bool headless = false;
    int width = 1280;
    int height = 800;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    long frames = -1; // -1: run until quit
    std::string saveDir;
    std::string shotsDir;
    std::string scriptFile;
    std::string traceFile;
    std::string api;
    // Headless: draw only the frames that a shot or dump captures; the rest only advance.
    bool drawCapturesOnly = false;
    // Launch parameters given as NAME=VALUE ("_debug", "_userID", "_userName", "_targetPlatform").
    nlohmann::json parameters = nlohmann::json::object();

    struct Result;
    static Result parse(int argc, const char* const* argv);
    static std::string usage();
};

struct LaunchOptions::Result {
    LaunchOptions options;
    std::string error; // empty when the command line was understood
    bool help = false;
};

} // namespace glimmet
