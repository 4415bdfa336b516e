// The headless runner's script: timed input and capture commands, parsed and expanded to frames.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class RunnerScript {
public:
    // Kill ends the process at once with SIGKILL, as a phone ends a background application: no
    // exit notice, nothing more written.
    enum class Kind { Press, Move, Release, Key, Deactivate, Activate, Background, Shot, Dump, Quit, Kill };
    // Where a press or release goes: x and y, or the middle of what shows a text or bears a name.
    enum class Target { Point, Text, Item };

    // One primitive step, due at the start of `frame` (frame 0 is the first frame after launch).
    struct Step {
        long frame = 0;
        Kind kind = Kind::Quit;
        float x = 0, y = 0;
        // Key name, the shot/dump file name without extension, or the text or item name a press
        // or release touches.
        std::string name;
        Target target = Target::Point;
    };

    struct ParseResult {
        std::vector<Step> steps; // sorted by frame; steps of one frame keep their script order
        std::string error;       // "line N: ..." when the script is refused
        bool ok() const { return error.empty(); }
    };

    static constexpr double FRAME_RATE = 60.0;
    // A tap is a press and, this much later, a release.
    static constexpr double TAP_SECONDS = 0.05;
    // Bounds that keep a script's expansion in memory: a time from launch, one drag, and the
    // steps of the whole script (a drag is a move a frame).
    static constexpr double MAX_SECONDS = 24 * 60 * 60;
    static constexpr double MAX_DRAG_SECONDS = 60;
    static constexpr std::size_t MAX_STEPS = 1'000'000;

    static ParseResult parse(const std::string& text);
    // Reads and parses the script file at `path`; a folder or an unreadable file is refused.
    static ParseResult load(const std::string& path);
    static long frameAt(double seconds);
    // Shot and dump names become file names: letters, digits, '-', '_' and '.' only, not starting
    // with '.', so a script cannot write outside the shots folder.
    static bool isSafeName(const std::string& name);
};

} // namespace glimmet
