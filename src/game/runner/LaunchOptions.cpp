// Reading of the command line; a mistake is reported with the usage text, never guessed at.
#include "game/runner/LaunchOptions.hpp"

#include <charconv>
#include <string_view>

namespace glimmet {

namespace {

// Reads the whole of `text` as one number: "12x" fails because from_chars stops before the end,
// and so do an empty text, a leading space and a value too large for T. A minus sign is refused
// for unsigned types such as the seed. `out` may already be changed when this returns false, as
// "12x" leaves 12 there.
template <class T>
bool readNumber(std::string_view text, T& out)
{
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool readSize(std::string_view text, int& width, int& height)
{
    // Splitting at the first 'x' leaves any second one to the height, so "1280x800x2" fails when
    // readNumber meets "800x2".
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    return readNumber(text.substr(0, x), width) && readNumber(text.substr(x + 1), height) && width >= 64
           && height >= 64 && width <= 8192 && height <= 8192;
}

} // namespace

std::string LaunchOptions::usage()
{
    return "usage: glimmet [--headless] [--size WxH] [--seed N] [--frames N] [--save-dir DIR]\n"
           "               [--shots DIR] [--script FILE] [--trace FILE] [--api URL] [--draw-captures-only]\n"
           "               [NAME=VALUE ...]\n"
           "  NAME=VALUE sets a launch parameter: _debug=1, _userID=..., _userName=..., _targetPlatform=...\n"
           "  Errors and warnings go to stderr and, with every other log line, to glimmet.log in the save folder\n"
           "  (the runs before are kept as glimmet.1.log ...). A headless run that met an error exits with 3.\n";
}

LaunchOptions::Result LaunchOptions::parse(int argc, const char* const* argv)
{
    Result result;
    LaunchOptions& o = result.options;
    // Returns a copy of the result so far, so options read before the mistake stay filled in;
    // callers must look at `error` first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Steps `i` past the value so that the loop doesn't read it as an option of its own. The
        // next argument is taken whatever it looks like: "--seed --headless" tries to read
        // "--headless" as the number and fails.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a later mistake can set `error` beside `help`.
            result.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--draw-captures-only") {
            o.drawCapturesOnly = true;
        } else if (arg == "--size") {
            if (!value(v) || !readSize(v, o.width, o.height))
                return fail("--size takes WIDTHxHEIGHT, such as 1280x800 (64 to 8192 each)");
        } else if (arg == "--seed") {
            if (!value(v) || !readNumber(v, o.seed))
                return fail("--seed takes a whole number");
            // Tells a given seed of 0 from the default 0; without it a window run would replace
            // the seed with the clock.
            o.seedGiven = true;
        } else if (arg == "--frames") {
            // Zero and negative counts are refused here, which keeps -1 free to mean no limit.
            if (!value(v) || !readNumber(v, o.frames) || o.frames < 1)
                return fail("--frames takes a whole number above 0");
        } else if (arg == "--save-dir" || arg == "--shots" || arg == "--script" || arg == "--trace" || arg == "--api") {
            if (!value(v) || v.empty())
                return fail(std::string(arg) + " takes a value");
            // The last branch takes whatever is left, so an option added to the condition above
            // needs its own branch here or its value lands in `api`.
            std::string& target = arg == "--save-dir" ? o.saveDir
                                  : arg == "--shots"  ? o.shotsDir
                                  : arg == "--script" ? o.scriptFile
                                  : arg == "--trace"  ? o.traceFile
                                                      : o.api;
            target = std::string(v);
        } else if (const auto eq = arg.find('='); eq != std::string_view::npos && eq > 0 && arg.front() != '-') {
            o.parameters[std::string(arg.substr(0, eq))] = std::string(arg.substr(eq + 1));
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    return result;
}

} // namespace glimmet
