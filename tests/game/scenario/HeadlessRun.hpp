// Runs the game executable headless in a fresh folder and reads back its trace, store and shots.
#pragma once

#include "engine/render/Renderer.hpp"
#include "game/data/Dictionary.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace glimmet::testing {

class HeadlessRun {
public:
    explicit HeadlessRun(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("glimmet-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "save");
    }
    // GLIMMET_KEEP_RUNS=1 keeps the folder, its shots and dumps, for a look after the test.
    ~HeadlessRun()
    {
        if (!std::getenv("GLIMMET_KEEP_RUNS"))
            std::filesystem::remove_all(folder);
    }

    // Runs later runs on a copy of the game and its baked assets inside the run's folder, so that
    // a test may break the copy; returns the copy's asset folder.
    std::filesystem::path copyGame()
    {
        const auto bin = folder / "bin";
        std::filesystem::create_directories(bin);
        std::filesystem::copy(GLIMMET_ASSETS_PATH, bin / "_assets", std::filesystem::copy_options::recursive);
        // The game finds its assets beside its executable; a hard link spares a copy of it.
        std::error_code failed;
        std::filesystem::create_hard_link(GLIMMET_BIN_PATH, bin / "glimmet", failed);
        if (failed)
            std::filesystem::copy_file(GLIMMET_BIN_PATH, bin / "glimmet");
        m_binary = (bin / "glimmet").string();
        return bin / "_assets";
    }

    // Where no tournament service answers (nothing listens on port 1), so that one running on this
    // machine cannot change what a run shows; a test's own --api in extra comes later and wins.
    static constexpr const char* NO_SERVICE = "http://127.0.0.1:1/";

    // Runs with the given script text and extra arguments; returns the exit code. A text id that
    // the run looked up and the table lacked fails the test, whatever the screens happened to show.
    int run(const std::string& script, long frames, const std::string& extra = "")
    {
        {
            std::ofstream(folder / "script.txt") << script;
        }
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + m_binary
                                    + " --headless --draw-captures-only --frames " + std::to_string(frames)
                                    + " --script " + (folder / "script.txt").string() + " --shots " + (folder / "shots").string()
                                    + " --save-dir " + (folder / "save").string() + " --trace " + (folder / "trace.jsonl").string()
                                    + " --api " + NO_SERVICE + " " + extra + " > " + (folder / "output.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        expectNoMissedText();
        expectKeptFramesRight();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<nlohmann::json> trace() const
    {
        std::vector<nlohmann::json> events;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line, nullptr, false));
        return events;
    }

    // Events of one type and method, in order.
    std::vector<nlohmann::json> events(const std::string& type, const std::string& method = "") const
    {
        std::vector<nlohmann::json> found;
        for (const auto& e : trace())
            if (e.value("type", "") == type && (method.empty() || e["params"].value("method", "") == method))
                found.push_back(e);
        return found;
    }

    nlohmann::json store() const
    {
        std::ifstream in(folder / "save" / "glimmet.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    // What the run printed, stdout and stderr together.
    std::string output() const
    {
        std::ifstream in(folder / "output.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;

private:
    void expectNoMissedText() const
    {
        std::istringstream lines(output());
        for (std::string line; std::getline(lines, line);)
            if (line.find(Dictionary::MISSED_MARK) != std::string::npos)
                ADD_FAILURE() << "the run looked up a text the table lacks: " << line;
    }

    // The runs inherit GLIMMET_CHECK_DRAW_LIST from the suite: a frame kept wrong shows in its output.
    void expectKeptFramesRight() const
    {
        const std::string printed = output();
        const auto found = printed.find(engine::Renderer::KEPT_FRAME_MISMATCH);
        if (found != std::string::npos)
            ADD_FAILURE() << "a frame the run kept differs from one drawn afresh: "
                          << printed.substr(found, printed.find('\n', found) - found);
    }

    std::string m_binary = GLIMMET_BIN_PATH;
};

} // namespace glimmet::testing
