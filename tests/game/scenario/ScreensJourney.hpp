// The journey over the game's screens that checks of whole screens read: one runner script that
// suits any screen size (it taps texts and named items, never places), run in one launch a size.
#pragma once

#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace glimmet::testing {

class ScreensJourney {
public:
    // A first run meets the welcome panel, names the first profile and is shown the lesson; a
    // returning player with two profiles, who has seen it, is greeted by name on the home page.
    enum class Start { FirstRun, Returning };

    // A name as long as a profile name may be.
    static constexpr const char* LONG_NAME = "ANNABELLEWILLOW";

    ScreensJourney(int width, int height, Start start) : m_width(width), m_height(height), m_start(start) { build(); }

    const std::string& script() const { return m_script; }
    // The dumps the script writes, in order; each has a shot of the same name.
    const std::vector<std::string>& screens() const { return m_screens; }

    // Runs the whole journey once in the run's folder, with the extra arguments (a tournament
    // service's --api); returns the runner's exit code.
    int runIn(HeadlessRun& run, const std::string& extra = "") const
    {
        std::ofstream(run.folder / "save" / "glimmet.json") << store();
        const long frames = static_cast<long>((m_time + 1) * 60);
        return run.run(m_script, frames, "--size " + std::to_string(m_width) + "x" + std::to_string(m_height) + " " + extra);
    }

private:
    std::string store() const
    {
        if (m_start == Start::FirstRun)
            return R"({"users":[],"userID":"0","tutorial":"0"})";
        const std::string profile = R"(","palette":"0","sfx":"1","music":"1","language":"en_US","keywords":[],"date":"Sun Apr 20 13:57:14 GMT+0100 2014"})";
        return std::string(R"({"users":[{"name":")") + LONG_NAME + R"(","accessID":"6F1C2D3E-4A5B-4C6D-8E7F-0A1B2C3D4E5F)" + profile
               + R"(,{"name":"BOB","accessID":"0B1C2D3E-4F5A-4B6C-9D7E-8F9A0B1C2D3E)"
               + profile + R"(],"userID":"0","tutorial":"1"})";
    }

    void build()
    {
        if (m_start == Start::FirstRun) {
            // The welcome panel has settled by then.
            wait(8);
            screen("first-run");
            tap("LET'S GO", 1.0);
            for (const char* c = LONG_NAME; *c; ++c)
                command("key " + std::string(1, static_cast<char>(*c - 'A' + 'a')), 0.25);
            wait(1.0);
            screen("profile-name");
            // The first profile opens the lesson, never seen on this device.
            tap("SAVE", 5.0);
            screen("tutorial");
            // By then the lesson asks for its first word, shown in tiles under the line.
            wait(21);
            screen("tutorial-spell");
            command("tap-item home", 3.0);
            screen("home");
        } else {
            // The greeting drops in a moment after the home page shows, a little over 6 s in, and
            // leaves again 3 s later.
            wait(7);
            screen("home-welcome-back");
            wait(6);
        }
        tap("PROFILES", 3.0);
        screen("profiles");
        command("key back", 2.5);

        tap("PLAY", 2.5);
        screen("modes-about");
        tap("STATISTICS", 1.5);
        screen("modes-statistics");
        swipe(true, 1.5);
        screen("modes-timetrial");
        tap("BEST SCORES", 1.5);
        screen("modes-timetrial-scores");
        // The tournament panel asks the service for the running tournament.
        swipe(true, 3.5);
        screen("modes-tournament");
        tap("INFO", 1.5);
        screen("modes-tournament-info");
        tap("RESULTS", 5.0);
        screen("tournament-scores");
        command("key back", 3.0);
        swipe(false, 1.5);
        swipe(false, 1.5);
        tap("PLAY", 2.5);
        screen("challenges");

        tap("FIRST LIGHT", 2.5);
        screen("story-info");
        tap("RULES", 1.5);
        screen("story-info-rules");
        tap("PLAY", 1.5);
        screen("story-countdown");
        wait(5);
        screen("story-game");
        const double playing = m_time;
        misspell(0.3);
        screen("story-misspelt");
        wait(1.5);
        const double beforePause = m_time - playing;
        command("tap-item pause", 1.5);
        screen("story-paused");
        tap("RULES", 1.5);
        screen("story-paused-rules");
        tap("RESUME", 2);
        // Challenge 1 lasts a minute.
        wait(58 - beforePause);
        // A failed challenge opens on its goals; the other tabs' contents hold none of their titles.
        screen("story-results");
        tap("WORDS", 1.5);
        screen("story-results-words");
        tap("BEST WORDS", 1.5);
        screen("story-results-best");
        tap("STATISTICS", 1.5);
        screen("story-results-statistics");

        tap("CHALLENGES", 2.5);
        command("key back", 2.5);
        swipe(true, 1.5);
        tap("PLAY", 2.5);
        screen("trial-info");
        tap("BEST SCORES", 1.5);
        screen("trial-info-scores");
        tap("PLAY", 6.5);
        // A time trial lasts three minutes; the hurry-up notice drops in with ten seconds left.
        wait(168.6);
        screen("trial-hurry-up");
        wait(13.4);
        screen("trial-results");
        tap("BEST WORDS", 1.5);
        screen("trial-results-best");

        tap("BACK", 2.5);
        command("tap-item home", 3);
        tap("STATISTICS", 2.5);
        screen("statistics");
        // One mode's list each: a story game and a time trial were played on the way.
        for (const char* mode : {"story", "timetrial"}) {
            command("tap-item mode-" + std::string(mode), 1.5);
            screen("statistics-" + std::string(mode));
        }
        // The back key would walk back through the lists.
        command("tap-item home", 3);
        tap("AWARDS", 2.5);
        screen("awards");
        command("tap-item mode-story", 1.5);
        screen("awards-story");
        command("tap-item home", 3);
        tap("OPTIONS", 2.5);
        screen("options");
        command("key back", 2.5);
        if (m_start == Start::Returning) {
            tap("Help", 3.5);
            screen("tutorial");
            command("tap-item home", 2.5);
        }
        tap("| Credits", 4);
        screen("credits");
        wait(1);
    }

    // A chain along a row of the grid, submitted by a second tap on its last tile: a few letters in
    // a row that spell no word, so the word bar shows a penalty and the results list it. The grid's
    // columns are odd in number and centred, so the chain ends on the middle of a tile.
    void misspell(double then)
    {
        const int y = m_height * 11 / 20;
        const int from = m_width * 3 / 10;
        const int to = m_width / 2;
        command("drag " + std::to_string(from) + " " + std::to_string(y) + " " + std::to_string(to) + " " + std::to_string(y) + " 0.5",
                0.7);
        command("tap " + std::to_string(to) + " " + std::to_string(y), then);
    }

    void command(const std::string& line, double then = 0)
    {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f ", m_time);
        m_script += time + line + "\n";
        m_time += then;
    }
    void wait(double seconds) { m_time += seconds; }
    void tap(const std::string& text, double then) { command("tap-text " + text, then); }
    // A finger across the middle of the screen, to the left or to the right.
    void swipe(bool toLeft, double then)
    {
        const int from = toLeft ? m_width * 3 / 4 : m_width / 4;
        const int to = toLeft ? m_width / 4 : m_width * 3 / 4;
        command("drag " + std::to_string(from) + " " + std::to_string(m_height / 2) + " " + std::to_string(to) + " "
                    + std::to_string(m_height / 2) + " 0.3",
                then);
    }
    void screen(const std::string& name)
    {
        command("dump " + name);
        // What comes next starts a frame or more later, so that the capture shows this screen.
        command("shot " + name, 0.1);
        m_screens.push_back(name);
    }

    int m_width;
    int m_height;
    Start m_start;
    std::string m_script;
    std::vector<std::string> m_screens;
    double m_time = 0;
};

} // namespace glimmet::testing
