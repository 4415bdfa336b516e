// Device facts from SDL, with sizes that headless runs can set.
#include "engine/platform/Device.hpp"

#include <SDL.h>
#include <fstream>
#include <string_view>

namespace glimmet::engine {

namespace {

// Stores none of the facts it reports except two sizes, the set screen and the window.
// screenSize() tries the set size, then the first display's desktop mode, then the window size,
// and stops at the first whose sides are both above zero. capabilities() joins what the other
// getters return at that moment, so setting a screen size changes its text too.
ScreenSize g_setScreen;
ScreenSize g_window{1280, 800};

bool isValid(ScreenSize size) { return size.width > 0 && size.height > 0; }

std::string trimmed(std::string text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    // Both ends are inclusive, hence the + 1: " ab " gives begin 1 and end 2, so two characters
    // are kept.
    return text.substr(begin, end - begin + 1);
}

} // namespace

std::string Device::manufacturer()
{
    // Desktop Linux publishes the maker through DMI; other systems give no portable answer.
    std::ifstream vendor("/sys/class/dmi/id/sys_vendor");
    std::string line;
    if (vendor && std::getline(vendor, line) && !trimmed(line).empty())
        return trimmed(line);
    return "Unknown";
}

std::string Device::osName() { return SDL_GetPlatform(); }

std::string Device::runtimeType() { return "SDL"; }

std::string Device::language()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "en";
    // SDL may return null, and its list ends with an entry whose language is null; either way "en"
    // stands.
    if (locales && locales[0].language) {
        result = locales[0].language;
        if (locales[0].country)
            result += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    return result;
}

int Device::cpuCount() { return SDL_GetCPUCount(); }

ScreenSize Device::screenSize()
{
    if (isValid(g_setScreen))
        return g_setScreen;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        return {mode.w, mode.h};
    return g_window;
}

void Device::setScreenSize(ScreenSize size) { g_setScreen = isValid(size) ? size : ScreenSize{}; }

void Device::setWindowSize(ScreenSize size)
{
    // A bad size leaves the old one in place, so the last fallback of screenSize() keeps both
    // sides above zero.
    if (isValid(size))
        g_window = size;
}

std::string Device::capabilities()
{
    const ScreenSize screen = screenSize();
    return "os=" + osName() + "&manufacturer=" + manufacturer() + "&runtime=" + runtimeType()
        + "&screen=" + std::to_string(screen.width) + "x" + std::to_string(screen.height)
        + "&language=" + language() + "&cpus=" + std::to_string(cpuCount());
}

} // namespace glimmet::engine
