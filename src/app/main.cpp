// Entry point of the game executable: a window, or the headless runner with --headless.
#include "game/runner/GameRunner.hpp"
#include "game/runner/LaunchOptions.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    auto parsed = glimmet::LaunchOptions::parse(argc, argv);
    if (parsed.help) {
        std::cout << glimmet::LaunchOptions::usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "glimmet: " << parsed.error << "\n" << glimmet::LaunchOptions::usage();
        return 2;
    }
    glimmet::GameRunner runner(std::move(parsed.options));
    return runner.run();
}
