// Browser hand-off through SDL_OpenURL, limited to web addresses.
#include "engine/platform/UrlOpener.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace glimmet::engine {

namespace {

// Process-wide settings and the last accepted address live here, shared by the static methods.
// open() checks the address, records it, and when headless returns true without calling SDL. A
// refused address leaves g_last as it was, but one that SDL fails to open is still remembered.
bool g_headless = false;
std::string g_last;
LogSink g_log;

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Only the text is lowered, so the prefix must be given in lower case. The size check keeps
    // std::equal from reading past a short text.
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char expected, char c) { return std::tolower(static_cast<unsigned char>(c)) == expected; });
}

} // namespace

bool UrlOpener::isWebAddress(std::string_view url)
{
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A host is needed, and blanks or control characters have no place in an address handed to the system.
    if (rest.empty() || rest.front() == '/')
        return false;
    // The cast matters where char is signed: byte 0xC3 would be -61 and count as a control
    // character.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::open(std::string_view url)
{
    if (!isWebAddress(url)) {
        warn(g_log, "UrlOpener: refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    // SDL needs a terminated string, which a view need not be.
    g_last = std::string(url);
    if (g_headless)
        return true;
    if (SDL_OpenURL(g_last.c_str()) != 0) {
        warn(g_log, "UrlOpener: could not open \"" + g_last + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::setHeadless(bool headless) { g_headless = headless; }

void UrlOpener::setLog(LogSink log) { g_log = std::move(log); }

const std::string& UrlOpener::lastRequested() { return g_last; }

} // namespace glimmet::engine
