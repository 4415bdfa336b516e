// Parsing of runner scripts: "<seconds> <command> <args>" a line, '#' starts a comment.
#include "game/runner/RunnerScript.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace glimmet {

namespace {

// Commands without arguments.
const std::map<std::string, RunnerScript::Kind> PLAIN_COMMANDS = {
    {"deactivate", RunnerScript::Kind::Deactivate},
    {"activate", RunnerScript::Kind::Activate},
    {"background", RunnerScript::Kind::Background},
    {"quit", RunnerScript::Kind::Quit},
    {"kill", RunnerScript::Kind::Kill},
};

// Appends exactly `count` finite numbers to `out` and succeeds only if nothing but white space
// follows them. After a failure `out` may hold the numbers read so far.
bool readNumbers(std::istringstream& in, std::vector<double>& out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0;
        if (!(in >> value) || !std::isfinite(value))
            return false;
        out.push_back(value);
    }
    std::string extra;
    // Catches surplus arguments and also a number's own tail: "12abc" reads as 12 and leaves "abc"
    // here.
    return !(in >> extra);
}

} // namespace

// Rounds to the nearest frame instead of cutting off, so a product that floating point leaves just
// under a whole number still lands on that frame.
long RunnerScript::frameAt(double seconds)
{
    return std::lround(seconds * FRAME_RATE);
}

// GameRunner::capture joins the name to the shots folder and adds an extension. Without slashes
// and without a leading dot, which rules out "..", the file stays directly in that folder.
bool RunnerScript::isSafeName(const std::string& name)
{
    if (name.empty() || name.size() > 120 || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

// Turns each line into one or more steps and sorts them by frame at the end, so lines need not be
// in order of time. The first bad line ends the parse with its number in `error` and no steps.
RunnerScript::ParseResult RunnerScript::parse(const std::string& text)
{
    ParseResult result;
    std::vector<Step> timed;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto add = [&](long frame, Kind kind, float x = 0, float y = 0, std::string name = {}, Target target = Target::Point) {
        timed.push_back(Step{frame, kind, x, y, std::move(name), target});
    };
    auto fail = [&](const std::string& message) {
        result.error = "line " + std::to_string(lineNumber) + ": " + message;
        result.steps.clear();
        return result;
    };

    while (std::getline(lines, line)) {
        ++lineNumber;
        // The cut comes before the line is split, so a '#' can't be part of a text to tap either:
        // "tap-text Level #2" looks for "Level".
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string secondsText;
        // Blank and comment-only lines end here, but they have been counted, so error messages
        // match the file's own numbering.
        if (!(in >> secondsText))
            continue;
        double seconds = 0;
        try {
            std::size_t used = 0;
            seconds = std::stod(secondsText, &used);
            // stod stops at the first character it can't use, so "1.5s" uses 3 of 4 characters and
            // is refused. It also accepts "inf" and "nan", hence the finite check; text with no
            // number at all throws and is caught below.
            if (used != secondsText.size() || !std::isfinite(seconds) || seconds < 0)
                return fail("the time '" + secondsText + "' is not a number of seconds from launch");
            if (seconds > MAX_SECONDS)
                return fail("the time '" + secondsText + "' is more than a day from launch");
        } catch (const std::exception&) {
            return fail("the time '" + secondsText + "' is not a number of seconds from launch");
        }
        std::string command;
        if (!(in >> command))
            return fail("a command must follow the time");
        const long frame = frameAt(seconds);
        std::vector<double> n;

        if (command == "tap" || command == "press" || command == "move" || command == "release") {
            if (!readNumbers(in, n, 2))
                return fail("'" + command + "' takes X Y");
            const auto x = static_cast<float>(n[0]);
            const auto y = static_cast<float>(n[1]);
            if (command == "tap") {
                add(frame, Kind::Press, x, y);
                // The release frame comes from the summed time, not from adding two rounded
                // frames. If both fall on one frame, the stable sort keeps the press first.
                add(frameAt(seconds + TAP_SECONDS), Kind::Release, x, y);
            } else {
                add(frame, command == "press" ? Kind::Press : command == "move" ? Kind::Move : Kind::Release, x, y);
            }
        } else if (command == "tap-text" || command == "tap-item") {
            // The rest of the line, so that texts with spaces can be named.
            std::string wanted;
            std::getline(in, wanted);
            const auto first = wanted.find_first_not_of(" \t");
            const auto last = wanted.find_last_not_of(" \t\r");
            if (first == std::string::npos)
                return fail(command == "tap-text" ? "'tap-text' takes the TEXT to tap, as the screen shows it"
                                                  : "'tap-item' takes the NAME of the item to tap");
            // Trims the ends and keeps inner spaces: " Play again" has first 1 and last 10, giving
            // the 10 characters "Play again".
            wanted = wanted.substr(first, last - first + 1);
            const auto target = command == "tap-text" ? Target::Text : Target::Item;
            // The zeros are not used as a position: GameRunner::apply looks for the target when
            // the press is due. The release carries the target too, so that it lifts at the
            // remembered press and not at 0, 0.
            add(frame, Kind::Press, 0, 0, wanted, target);
            add(frameAt(seconds + TAP_SECONDS), Kind::Release, 0, 0, wanted, target);
        } else if (command == "drag") {
            if (!readNumbers(in, n, 5) || n[4] <= 0)
                return fail("'drag' takes X1 Y1 X2 Y2 SECONDS, with SECONDS above 0");
            // Bounded before the loop below, which adds a move for every frame before the total is
            // compared with MAX_STEPS.
            if (n[4] > MAX_DRAG_SECONDS)
                return fail("a 'drag' lasts at most " + std::to_string(static_cast<int>(MAX_DRAG_SECONDS)) + " seconds");
            // A drag too short to fill a frame still gets one, which keeps the division below from
            // dividing by zero.
            const long frames = std::max(1L, frameAt(n[4]));
            add(frame, Kind::Press, static_cast<float>(n[0]), static_cast<float>(n[1]));
            // Starts at 1 because the press already stands at the first point, and ends with t
            // exactly 1. Over 4 frames from X 100 to 200 the moves go to 125, 150, 175 and 200.
            for (long i = 1; i <= frames; ++i) {
                const double t = static_cast<double>(i) / static_cast<double>(frames);
                add(frame + i, Kind::Move, static_cast<float>(n[0] + (n[2] - n[0]) * t),
                    static_cast<float>(n[1] + (n[3] - n[1]) * t));
            }
            // Shares its frame with the last move and must be added after it, since the stable
            // sort keeps that order.
            add(frame + frames, Kind::Release, static_cast<float>(n[2]), static_cast<float>(n[3]));
        } else if (command == "key") {
            std::string name, extra;
            if (!(in >> name) || (in >> extra))
                return fail("'key' takes one key name: back, a letter, backspace or space");
            // GameRunner::apply computes a key code from the first character of any name it
            // doesn't know, so just single letters may pass besides the three words.
            const bool known = name == "back" || name == "backspace" || name == "space"
                               || (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])));
            if (!known)
                return fail("unknown key '" + name + "': use back, a letter, backspace or space");
            add(frame, Kind::Key, 0, 0, name);
        } else if (command == "shot" || command == "dump") {
            std::string name, extra;
            if (!(in >> name) || (in >> extra) || !isSafeName(name))
                return fail("'" + command + "' takes one NAME of letters, digits, '-', '_' or '.'");
            // Captures run after their frame has advanced, so a shot also shows the effect of
            // input listed below it for the same frame.
            add(frame, command == "shot" ? Kind::Shot : Kind::Dump, 0, 0, name);
        } else if (const auto plain = PLAIN_COMMANDS.find(command); plain != PLAIN_COMMANDS.end()) {
            std::string extra;
            if (in >> extra)
                return fail("'" + command + "' takes no arguments");
            add(frame, plain->second);
        } else {
            return fail("unknown command '" + command + "'");
        }
        // Checked after the line: one line adds at most a drag's moves beyond the bound.
        if (timed.size() > MAX_STEPS)
            return fail("the script expands to more than " + std::to_string(MAX_STEPS) + " steps; split it into shorter runs");
    }

    // A drag's moves interleave with later commands; steps of one frame keep their script order.
    std::stable_sort(timed.begin(), timed.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    // GameRunner::runHeadless walks the steps once with an index that only moves forward, so it
    // depends on this ascending order.
    result.steps = std::move(timed);
    return result;
}

// Reads the whole file and hands it to parse; GameRunner::prepare calls this before the game
// starts and refuses the run on an error.
RunnerScript::ParseResult RunnerScript::load(const std::string& path)
{
    ParseResult result;
    std::error_code failed;
    // A folder opens as a stream that reads nothing, which would run as an empty script.
    if (std::filesystem::is_directory(path, failed)) {
        result.error = "the script " + path + " is a folder; name a script file";
        return result;
    }
    // Binary mode can leave a '\r' at line ends; the >> reads skip it as white space, and the tap
    // texts trim it themselves.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it passes here and parses to no
    // steps.
    if (!in || in.bad()) {
        result.error = "cannot read the script " + path;
        return result;
    }
    result = parse(text.str());
    if (!result.ok())
        result.error = path + ": " + result.error;
    return result;
}

} // namespace glimmet
