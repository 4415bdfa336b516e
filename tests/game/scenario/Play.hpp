// Steps of a scenario that plays: looks at the screen, traces words found on the grid, pauses.
#pragma once

#include "game/scenario/GridWords.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glimmet::testing {

// The countdown panel slides in, counts 3, 2, 1, go, and slides away; the letters show after it.
inline constexpr double COUNTDOWN_WAIT = 6.5;

// A dump of the screen now, which must show no missing text.
inline json look(Journey& journey, const std::string& name)
{
    json dump = journey.dump(name);
    std::vector<json> texts;
    collect(dump.value("tree", json::object()), "QuickText", texts);
    for (const auto& t : texts)
        EXPECT_EQ(t.value("text", "").find("N/A"), std::string::npos) << name << ": " << t.value("text", "");
    return dump;
}

// From the home page through the mode select's time trial card to the time trial's information
// panel; its dump.
inline json openTimeTrial(Journey& journey, const json& home)
{
    journey.tap(journey.text(home, "PLAY"), PAGE_WAIT);
    const auto dots = Journey::dots(look(journey, "modes"));
    EXPECT_GE(dots.size(), 2u) << "the mode select has no time trial card";
    if (dots.size() >= 2)
        journey.tap(dots[1], 1.5);
    journey.tap(journey.text(look(journey, "modes-timetrial"), "PLAY"), PAGE_WAIT);
    return look(journey, "trial-info");
}

// The score board's pause button: the lowest icon button on the screen.
inline Spot pauseButton(const json& dump)
{
    std::vector<json> buttons;
    collect(dump.value("tree", json::object()), "IconButton", buttons);
    Spot lowest{-1, -1};
    for (const auto& b : buttons)
        if (b["y"].get<double>() + b["height"].get<double>() / 2 > lowest.y)
            lowest = {b["x"].get<double>() + b["width"].get<double>() / 2, b["y"].get<double>() + b["height"].get<double>() / 2};
    return lowest;
}

// Traces the chain with one finger, lifts it and taps the last tile again to submit the word.
inline void traceWord(Journey& journey, const std::vector<GridCell>& chain)
{
    journey.touch("press", chain.front().centre, 0.1);
    for (std::size_t i = 1; i < chain.size(); ++i)
        journey.touch("move", chain[i].centre, 0.1);
    journey.touch("release", chain.back().centre, 0.2);
    journey.tap(chain.back().centre, 0.1);
}

// Plays up to `count` words, each found on a fresh look at the grid; returns the words played.
inline std::vector<std::string> playWords(Journey& journey, WordFinder& finder, const std::string& name, int count, bool shoot)
{
    std::vector<std::string> played;
    std::set<std::string> used;
    for (int i = 0; i < count; ++i) {
        const json grid = look(journey, name + "-grid-" + std::to_string(i));
        const auto cells = readGrid(grid);
        EXPECT_GE(cells.size(), 40u) << "the grid should be on screen";
        int lastRow = 0;
        for (const auto& c : cells)
            lastRow = std::max(lastRow, c.row);
        // The word bar covers the top row while it shows a word, the score board part of the bottom row.
        const auto chain = finder.best(cells, 3, 5, {0, lastRow}, used);
        if (chain.empty())
            break;
        const std::string word = WordFinder::spelling(chain);
        used.insert(word);
        played.push_back(word);
        traceWord(journey, chain);
        if (shoot && i == 0) {
            journey.wait(0.3);
            journey.shot(name + "-word");
            journey.wait(0.2);
            journey.shot(name + "-banner");
        }
        // Long enough for the tiles to fall and the word bar to hide.
        journey.wait(1.6);
    }
    return played;
}

} // namespace glimmet::testing
