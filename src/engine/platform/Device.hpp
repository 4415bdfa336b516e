// What the game may know of the machine it runs on: names, screen size, language, processors.
#pragma once

#include <string>

namespace glimmet::engine {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Main thread only. The screen size follows the first display when SDL's video is up; headless runs
// and tests set it, because the game sizes its grid from the full screen rather than the window.
class Device {
public:
    static std::string manufacturer();
    static std::string osName();
    static std::string runtimeType();
    static std::string language();
    static int cpuCount();

    static ScreenSize screenSize();
    // Takes precedence over the display; a size with a side below 1 clears it.
    static void setScreenSize(ScreenSize size);
    // Used when neither a set size nor a display is there.
    static void setWindowSize(ScreenSize size);

    // One text that tells devices apart: OS, manufacturer, runtime, screen, language, CPU count.
    static std::string capabilities();
};

} // namespace glimmet::engine
