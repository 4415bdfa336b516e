// Steps of the scenarios that enter a tournament of a local service: a first launch that makes a
// profile and plays the tournament to its results and scores page, and the places it reads.
#pragma once

#include "game/scenario/LocalService.hpp"
#include "game/scenario/Play.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace glimmet::testing {

// A tournament game lasts 120 seconds from the end of its countdown; then the entry is saved.
constexpr double GAME_SECONDS = 120;
// The mode select page's dots, left to right: story, time trial, tournament.
constexpr int TOURNAMENT_MODE = 2;

struct Entry {
    long long score = 0;
    std::vector<std::string> words;
    json results;
    json scores;
};

// Total of the values the game announced for its words.
inline long long announcedScore(const HeadlessRun& run)
{
    long long total = 0;
    for (const auto& s : run.events("scoreEvent", "submit"))
        total += s["params"].value("value", 0LL);
    return total;
}

// From a first launch: a profile, the tournament panel, the tournament played to its results,
// and the scores page the results panel leads to.
inline Entry playTournament(HeadlessRun& run, LocalService& service, const std::string& name, int width, int height, int words)
{
    Entry entry;
    // A player who has seen the tutorial goes from the first profile straight to the home page.
    std::ofstream(run.folder / "save" / "glimmet.json") << R"({"users":[],"userID":"0","tutorial":"1"})";
    Journey journey(run, width, height);
    journey.beforeEachRun([&] { return service.startFresh(); });
    WordFinder finder(std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/en_US/");

    const json welcome = look(journey, name + "-welcome");
    const auto keys = Journey::keys(welcome);
    const Spot save = journey.text(welcome, "SAVE");
    journey.tap(journey.text(welcome, "LET'S GO"), 1.0);
    journey.type(keys, name);
    journey.wait(1.0);
    journey.tap(save, PAGE_WAIT);
    journey.tap(journey.text(look(journey, name + "-home"), "PLAY"), PAGE_WAIT);

    const auto dots = Journey::dots(look(journey, name + "-modes"));
    EXPECT_GT(dots.size(), static_cast<std::size_t>(TOURNAMENT_MODE));
    if (dots.size() <= TOURNAMENT_MODE)
        return entry;
    journey.tap(dots[TOURNAMENT_MODE], 2.5);
    const json panel = look(journey, name + "-panel");
    journey.tap(journey.text(panel, "INFO"), 1.5);
    journey.shot(name + "-panel-clock");
    // The clock runs: a second later it shows another time.
    journey.wait(1.0);
    journey.shot(name + "-panel-clock-later");
    journey.tap(journey.text(panel, "ENTER"), PAGE_WAIT + 1.0);

    const json info = look(journey, name + "-info");
    EXPECT_EQ(pageOf(info), "play-tournament");
    journey.shot(name + "-info");
    journey.tap(journey.text(info, "PLAY"), 1.5 + COUNTDOWN_WAIT);
    const double start = journey.now();
    entry.words = playWords(journey, finder, name, words, false);
    EXPECT_FALSE(entry.words.empty()) << name << " found no word on the tournament's grid";

    journey.wait(std::max(0.0, start + GAME_SECONDS + 3.5 - journey.now()));
    entry.results = look(journey, name + "-results");
    journey.shot(name + "-results");
    journey.tap(journey.text(entry.results, "RESULTS"), 5.0);
    entry.scores = look(journey, name + "-scores");
    journey.shot(name + "-scores");
    EXPECT_EQ(journey.finish(), 0) << std::ifstream(run.folder / "output.txt").rdbuf();
    EXPECT_TRUE(service.keep()) << "the service stops cleanly";
    entry.score = announcedScore(run);
    return entry;
}

inline std::string ordinal(int rank)
{
    static const char* suffixes[] = {"TH", "ST", "ND", "RD"};
    return std::to_string(rank) + suffixes[rank % 100 / 10 == 1 || rank % 10 > 3 ? 0 : rank % 10];
}

// A daily tournament closes at midnight in universal time; a game needs more than its length.
inline bool nearMidnight()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto secondsToday = std::chrono::duration_cast<std::chrono::seconds>(now).count() % 86400;
    return 86400 - secondsToday < 30 * 60;
}

} // namespace glimmet::testing
