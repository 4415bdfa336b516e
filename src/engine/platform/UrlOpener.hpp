// Opens web pages in the system browser; headless it only remembers what it was asked to open.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <string>
#include <string_view>

namespace glimmet::engine {

class UrlOpener {
public:
    // Only http and https addresses are opened; anything else is refused and logged, because an
    // address from the configuration or the network must never start another kind of handler.
    static bool open(std::string_view url);
    static bool isWebAddress(std::string_view url);

    static void setHeadless(bool headless);
    static void setLog(LogSink log);
    static const std::string& lastRequested();
};

} // namespace glimmet::engine
