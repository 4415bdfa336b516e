// Runs the game from the command line: in a window in real time, or headless frame by frame
// with a script of input, screenshots, dumps and a trace of the bus.
#pragma once

#include "engine/display/Point.hpp"
#include "engine/storage/FolderLock.hpp"
#include "game/runner/LaunchOptions.hpp"
#include "game/runner/RunnerScript.hpp"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace glimmet {

class OstrelMobile;
class Services;

class GameRunner {
public:
    explicit GameRunner(LaunchOptions options);
    ~GameRunner();

    // The process's exit code: 0 after a normal end, 1 when the game could not start (another
    // game runs with the same save folder, or a file or folder of its own is missing or broken:
    // it shows its error screen until the run ends), 2 for a script or folder that cannot be
    // used, 3 for a headless run that met an error.
    int run();

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // The folder of the player records: `saveDir` when given, else SDL's preference path (made
    // if missing). Empty, with the reason in `error`, when there is none: the store never falls
    // back to the working folder.
    static std::string saveFolder(const std::string& saveDir, std::string& error);

private:
    // 0, or the exit code with error telling why the run cannot go on.
    int prepare(std::string& error);
    int runHeadless(OstrelMobile& app);
    int runWindow(OstrelMobile& app);
    void apply(const RunnerScript::Step& step, OstrelMobile& app);
    void capture(const RunnerScript::Step& step, OstrelMobile& app);
    // The command line's settings (save folder, seed, API address) and the trace's observers, in
    // the application's services before its first frame.
    void configure(Services& services);
    void trace(const std::string& type, const nlohmann::json& params);

    LaunchOptions m_options;
    // Held for the life of the run.
    engine::FolderLock m_folderLock;
    RunnerScript::ParseResult m_script;
    std::ofstream m_trace;
    long m_frame = 0;
    engine::Point m_touchAt; // where the last press went, for the release of a tap on a text
    std::string m_saveFolder;
    std::uint64_t m_seed = 0;
};

} // namespace glimmet
