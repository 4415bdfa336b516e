// The whole game in a benchmark: a fresh save folder, the headless host at 1280x800, and frames
// run the way the headless runner runs them.
#pragma once

#include "engine/app/AppHost.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "game/OstrelMobile.hpp"
#include "game/Services.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace glimmet::bench {

class HeadlessGame {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 800;
    static constexpr double FRAME = 1.0 / 60.0;

    explicit HeadlessGame(const std::string& name)
        : m_saveDir(std::filesystem::temp_directory_path() / ("glimmet-" + name))
    {
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
    }
    ~HeadlessGame() { std::filesystem::remove_all(m_saveDir); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False with the reason when SDL cannot give a headless surface.
    bool open(std::string& error) { return host.open({WIDTH, HEIGHT, true, "bench"}, error); }

    // Points the application's records store at the fresh save folder; before its first resize.
    void prepare(OstrelMobile& app) const { app.services().dataFolder = m_saveDir; }

    // Frames until `done` holds, at most `limit`; the number of frames run.
    static long run(OstrelMobile& app, long limit, const std::function<bool()>& done)
    {
        long frames = 0;
        for (; frames < limit && !done(); ++frames) {
            engine::TaskQueue::main().waitIdle();
            app.frame(FRAME);
        }
        return frames;
    }

    engine::AppHost host;

private:
    std::filesystem::path m_saveDir;
};

} // namespace glimmet::bench
