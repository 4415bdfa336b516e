// A scripted run of the game that grows step by step, with the places to tap read from the
// runner's display dumps of the same script up to that moment.
#pragma once

#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace glimmet::testing {

using json = nlohmann::json;

constexpr double FPS = 60;
// Long enough for a page's buttons to fade in and for Save to be enabled.
constexpr double PAGE_WAIT = 2.0;
constexpr double KEY_GAP = 0.25;

struct Spot {
    double x = 0;
    double y = 0;
};

// A run of the game that grows step by step: every step's places come from a dump that a run of
// the same script up to that moment wrote. The runner is deterministic, so the places hold.
class Journey {
public:
    // Every run starts from the save folder's store as it is now: empty for a first launch, or
    // what an earlier journey left, for a later launch of the game.
    Journey(HeadlessRun& run, int width, int height)
        : m_run(run), m_width(width), m_height(height), m_startStore(run.store())
    {
    }

    // Called before every run of the journey; returns extra arguments for the game. A run that
    // talks to a service must meet the service as the journey's first run did, so the hook puts
    // the service back first.
    void beforeEachRun(std::function<std::string()> hook) { m_beforeRun = std::move(hook); }

    double now() const { return m_time; }
    void wait(double seconds) { m_time += seconds; }

    json dump(const std::string& name)
    {
        const std::string script = m_script + std::to_string(m_time) + " dump " + name + "\n";
        const int code = runWith(script, m_time + 0.5);
        EXPECT_EQ(code, 0) << "the run up to '" << name << "' failed:\n"
                           << std::ifstream(m_run.folder / "output.txt").rdbuf();
        auto parsed = dumpOf(m_run, name);
        return parsed.is_discarded() ? json::object() : parsed;
    }

    void tap(const Spot& at, double then = 0.4)
    {
        add("tap " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)));
        m_time += then;
    }
    void shot(const std::string& name) { add("shot " + name); }
    void key(const std::string& name, double then = 0.4)
    {
        add("key " + name);
        m_time += then;
    }
    // A finger's own steps: press, move and release at a spot, each followed by a wait.
    void touch(const std::string& phase, const Spot& at, double then)
    {
        add(phase + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)));
        m_time += then;
    }

    // Taps the keys of the text one by one.
    void type(const std::map<char, Spot>& keys, const std::string& text)
    {
        for (char c : text) {
            const auto key = keys.find(c);
            ASSERT_NE(key, keys.end()) << "no key for '" << c << "'";
            tap(key->second, KEY_GAP);
        }
    }

    // The whole journey, ending with the exit notice; returns the runner's exit code.
    int finish()
    {
        // A step in the same frame as the quit would not be reached.
        m_time += 0.5;
        add("quit");
        return runWith(m_script, m_time + 1);
    }

    // The glyph centre of a text that shows (a disabled button counts) and lies on the screen once the paged list
    // has moved by `pages` (1: one page to the right, so the card to the left comes in).
    Spot text(const json& dump, const std::string& wanted, int pages = 0) const
    {
        for (const auto& t : texts(dump)) {
            if (t.value("text", "") != wanted || !t.contains("glyphs") || t.value("alpha", 0.0) <= 0.05)
                continue;
            const auto& g = t["glyphs"];
            const Spot centre{g["x"].get<double>() + g["width"].get<double>() / 2 + pages * m_width,
                              g["y"].get<double>() + g["height"].get<double>() / 2};
            if (centre.x > 0 && centre.x < m_width && centre.y > 0 && centre.y < m_height)
                return centre;
        }
        ADD_FAILURE() << "no visible text \"" << wanted << "\" on page " << dump.value("page", json()).dump();
        return {-1, -1};
    }

    // Centres of the tile keyboard's keys by the letter they type; the glyph texture names the letter.
    static std::map<char, Spot> keys(const json& dump)
    {
        std::vector<json> found;
        collect(dump.value("tree", json::object()), "TileKeyboardKey", found);
        std::map<char, Spot> keys;
        for (const auto& key : found) {
            const Spot centre{key["x"].get<double>() + key["width"].get<double>() / 2, key["y"].get<double>() + key["height"].get<double>() / 2};
            for (const auto& part : key.value("children", json::array())) {
                const std::string texture = part.value("texture", "");
                const std::string prefix = "library-letters/";
                if (texture.rfind(prefix, 0) != 0)
                    continue;
                const int frame = std::stoi(texture.substr(prefix.size()));
                if (frame >= 0 && frame < 26)
                    keys[static_cast<char>('a' + frame)] = centre;
            }
        }
        return keys;
    }

    // Centres of the page dots, left to right.
    static std::vector<Spot> dots(const json& dump)
    {
        std::vector<json> found;
        collect(dump.value("tree", json::object()), "PaginationButton", found);
        std::vector<Spot> spots;
        for (const auto& dot : found)
            spots.push_back({dot["x"].get<double>() + dot["width"].get<double>() / 2, dot["y"].get<double>() + dot["height"].get<double>() / 2});
        std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
        return spots;
    }

    // The journey so far with more script lines, which may lie earlier than its end (the runner
    // orders steps by time); returns the runner's exit code.
    int runWithEnding(const std::string& lines) { return runWith(m_script + lines, m_time + 1); }

    // The script so far, ended by the exit notice, for runs on other stores or with other arguments.
    std::string finishedScript() const { return m_script + std::to_string(m_time + 0.5) + " quit\n"; }

private:
    void add(const std::string& command) { m_script += std::to_string(m_time) + " " + command + "\n"; }

    int runWith(const std::string& script, double seconds)
    {
        // The game writes its store when it exits, so each run puts back the store it started from.
        std::filesystem::remove_all(m_run.folder / "save");
        std::filesystem::create_directories(m_run.folder / "save");
        if (!m_startStore.is_discarded())
            std::ofstream(m_run.folder / "save" / "glimmet.json") << m_startStore.dump();
        const std::string extra = m_beforeRun ? " " + m_beforeRun() : "";
        return m_run.run(script, std::lround(seconds * FPS),
                         "--size " + std::to_string(m_width) + "x" + std::to_string(m_height) + extra);
    }

    HeadlessRun& m_run;
    int m_width;
    int m_height;
    std::string m_script;
    json m_startStore;
    std::function<std::string()> m_beforeRun;
    double m_time = 8;
};

} // namespace glimmet::testing
