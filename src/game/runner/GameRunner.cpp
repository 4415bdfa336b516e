// GameRunner: the same game in both modes; headless, background work is waited for before each
// frame so that a run with the same seed and input is the same run.
#include "game/runner/GameRunner.hpp"

#include "engine/animation/FrameClock.hpp"
#include "engine/log/Log.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/LocalStore.hpp"
#include "game/Constants.hpp"
#include "game/Assets.hpp"
#include "game/GUI.hpp"
#include "game/Helper.hpp"
#include "game/OstrelMobile.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/runner/DisplayDump.hpp"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace glimmet {

GameRunner::GameRunner(LaunchOptions options)
    : m_options(std::move(options))
{
}

GameRunner::~GameRunner()
{
    engine::Log::closeFile();
}

int GameRunner::prepare(std::string& error)
{
    if (!m_options.scriptFile.empty()) {
        m_script = RunnerScript::load(m_options.scriptFile);
        if (!m_script.ok()) {
            error = m_script.error;
            return 2;
        }
    }
    std::error_code failed;
    if (!m_options.shotsDir.empty() && (std::filesystem::create_directories(m_options.shotsDir, failed), failed)) {
        error = "cannot make the shots folder " + m_options.shotsDir + ": " + failed.message();
        return 2;
    }
    m_saveFolder = saveFolder(m_options.saveDir, error);
    if (m_saveFolder.empty())
        return 2;
    // Before anything is written there, the log file included: a second game on the same folder
    // would mix its saves with the first one's.
    std::string lockMessage;
    switch (m_folderLock.take(m_saveFolder, lockMessage)) {
    case engine::FolderLock::Status::Held:
        break;
    case engine::FolderLock::Status::Busy:
        error = lockMessage + ". Close the other game first, or give this one another --save-dir";
        return 1;
    case engine::FolderLock::Status::Unavailable:
        engine::Log::warning(lockMessage + "; going on without guarding the save folder against a second game");
        break;
    }
    engine::Log::openFile(m_saveFolder);
    engine::AtomicFile::removeStaleTemporaries(engine::LocalStore::pathFor(m_saveFolder, Constants::COOKIE_ID), m_folderLock,
                                               [](std::string_view line) { engine::Log::info(line); });
    if (!m_options.traceFile.empty()) {
        m_trace.open(m_options.traceFile, std::ios::trunc);
        if (!m_trace) {
            error = "cannot write the trace " + m_options.traceFile;
            return 2;
        }
    }
    // Headless runs repeat exactly; a window gets fresh letters every time unless a seed is given.
    m_seed = m_options.seedGiven || m_options.headless
                 ? m_options.seed
                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The game's screen is the part of the window its stage stands in.
    const SDL_Rect area = MobileApplication::stageArea(m_options.width, m_options.height);
    engine::Device::setScreenSize({area.w, area.h});
    return 0;
}

std::string GameRunner::saveFolder(const std::string& saveDir, std::string& error)
{
    std::string folder = saveDir;
    if (folder.empty()) {
        // SDL finds no folder without HOME (or XDG_DATA_HOME), and it would make a relative
        // XDG_DATA_HOME wherever the game was started from; that one is refused before SDL sees it.
        const char* data = std::getenv("XDG_DATA_HOME");
        char* pref = data && *data && !std::filesystem::path(data).is_absolute() ? nullptr
                                                                                 : SDL_GetPrefPath("Glimmet", "Glimmet");
        if (pref) {
            folder = pref;
            SDL_free(pref);
        }
        if (folder.empty() || !std::filesystem::path(folder).is_absolute()) {
            error = "found no data folder for the player records (HOME is not set, or XDG_DATA_HOME is not an absolute "
                    "path); set HOME or name a folder with --save-dir DIR";
            return {};
        }
    }
    std::error_code failed;
    if (std::filesystem::create_directories(folder, failed), failed) {
        error = "cannot make the save folder " + folder + ": " + failed.message();
        return {};
    }
    return folder;
}

void GameRunner::configure(Services& services)
{
    services.dataFolder = m_saveFolder;
    services.random.seed(m_seed);
    if (m_trace) {
        services.dispatchObservers.push_back([this](const CustomEvent& event) { trace(event.type, event.params); });
        services.soundObservers.push_back([this](const nlohmann::json& sound) { trace("sound", sound); });
        // Log lines are the debug console's: they join the trace when it is on.
        if (Record::text(m_options.parameters, "_debug") == "1")
            services.logSinks.push_back([this](const std::string& line) { trace("log", {{"line", line}}); });
    }
    if (!m_options.api.empty())
        services.configOverrides["api-path"] = m_options.api;
}

void GameRunner::trace(const std::string& type, const nlohmann::json& params)
{
    if (!m_trace)
        return;
    m_trace << nlohmann::json{{"frame", m_frame}, {"type", type}, {"params", params}}.dump(-1, ' ', false,
                                                                                         nlohmann::json::error_handler_t::replace)
            << '\n';
}

int GameRunner::run()
{
    std::string error;
    if (const int refused = prepare(error)) {
        std::cerr << "glimmet: " << error << "\n";
        // Before the window: a player who started the game twice sees why the second one went.
        if (!m_options.headless && refused == 1)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmet", error.c_str(), nullptr);
        return refused;
    }
    engine::AppHost host;
    engine::AppHost::Options hostOptions;
    hostOptions.width = m_options.width;
    hostOptions.height = m_options.height;
    hostOptions.headless = m_options.headless;
    if (!host.open(hostOptions, error)) {
        std::cerr << "glimmet: " << error << "\n";
        return 1;
    }
    // Errors are failures the game survived (a broken font, an unreadable atlas): a headless run
    // that met one must not report success.
    std::atomic<int> errors = 0;
    const auto errorWatch = engine::Log::observe([&errors](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error)
            ++errors;
    });
    int code = 0;
    {
        OstrelMobile app(host, m_options.parameters);
        configure(app.services());
        // A window hands its decoded files over as fast as they come; a headless run keeps the
        // steps of loading on the same frames whatever the machine.
        app.assets()->setPaced(m_options.headless);
        app.resize(m_options.width, m_options.height);
        code = m_options.headless ? runHeadless(app) : runWindow(app);
        app.exiting();
        engine::TaskQueue::main().waitIdle();
        if (app.startupFailure())
            code = 1;
    }
    m_trace.flush();
    if (code == 0 && m_options.headless && errors > 0) {
        std::cerr << "glimmet: the run met " << errors << " error(s), listed above; exiting with code 3\n";
        code = 3;
    }
    return code;
}

int GameRunner::runHeadless(OstrelMobile& app)
{
    std::size_t next = 0;
    const auto& steps = m_script.steps;
    for (m_frame = 0; m_options.frames < 0 || m_frame < m_options.frames; ++m_frame) {
        // Without a frame limit a script ends the run with its last step.
        if (m_options.frames < 0 && next >= steps.size())
            break;
        std::vector<const RunnerScript::Step*> captures;
        for (; next < steps.size() && steps[next].frame <= m_frame; ++next) {
            const auto& step = steps[next];
            if (step.kind == RunnerScript::Kind::Shot || step.kind == RunnerScript::Kind::Dump)
                captures.push_back(&step);
            else
                apply(step, app);
        }
        if (app.quitRequested())
            break;
        engine::TaskQueue::main().waitIdle();
        // The software renderer costs far more than a frame of the game; long scripted runs skip it.
        app.frame(FRAME_SECONDS, !m_options.drawCapturesOnly || !captures.empty());
        for (const auto* step : captures)
            capture(*step, app);
    }
    return 0;
}

int GameRunner::runWindow(OstrelMobile& app)
{
    engine::FrameClock clock(false);
    engine::AppHost::Handlers handlers;
    handlers.touch = [&app](int id, engine::TouchPhase phase, float x, float y) { app.touch(id, phase, x, y); };
    handlers.key = [&app](const engine::AppHost::Key& key) { app.key(key); };
    handlers.activate = [&app] { app.activate(); };
    handlers.deactivate = [&app] { app.deactivate(); };
    handlers.background = [&app] { app.enterBackground(); };
    handlers.quit = [&app] { app.exiting(); };
    for (m_frame = 0; !app.quitRequested() && (m_options.frames < 0 || m_frame < m_options.frames); ++m_frame) {
        app.host().pollEvents(handlers);
        app.frame(clock.tick());
    }
    return 0;
}

void GameRunner::apply(const RunnerScript::Step& step, OstrelMobile& app)
{
    using Kind = RunnerScript::Kind;
    switch (step.kind) {
    case Kind::Press:
        if (step.target == RunnerScript::Target::Point) {
            m_touchAt = {step.x, step.y};
        } else if (const auto spot = DisplayDump::spotOf(*app.stage(), step.name, step.target == RunnerScript::Target::Text)) {
            m_touchAt = *spot;
        } else {
            // An error, so that a headless run whose script missed its mark exits with code 3.
            engine::Log::error(std::string("script: no ") + (step.target == RunnerScript::Target::Text ? "text" : "item named")
                               + " \"" + step.name + "\" shows on the screen to tap (frame " + std::to_string(m_frame) + ")");
            m_touchAt = {-1, -1};
            break;
        }
        app.touch(0, engine::TouchPhase::Began, m_touchAt.x, m_touchAt.y);
        break;
    case Kind::Move:
        app.touch(0, engine::TouchPhase::Moved, step.x, step.y);
        break;
    case Kind::Release:
        // A tap on a text or item lifts where it pressed, even when that has moved since.
        if (step.target == RunnerScript::Target::Point)
            m_touchAt = {step.x, step.y};
        app.touch(0, engine::TouchPhase::Ended, m_touchAt.x, m_touchAt.y);
        break;
    case Kind::Key: {
        engine::AppHost::Key key{step.name, 0};
        if (step.name == "back")
            key.keyCode = engine::AppHost::BACK_KEY_CODE;
        else if (step.name == "backspace")
            key.keyCode = 8;
        else if (step.name == "space")
            key.keyCode = 32;
        else
            key.keyCode = 65 + (std::tolower(static_cast<unsigned char>(step.name[0])) - 'a');
        if (key.name.size() == 1)
            key.name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key.name[0])));
        app.key(key);
        break;
    }
    case Kind::Deactivate:
        app.deactivate();
        break;
    case Kind::Activate:
        app.activate();
        break;
    case Kind::Background:
        app.enterBackground();
        break;
    case Kind::Quit:
        app.exiting();
        break;
    case Kind::Kill:
        // What a phone does to a background application: no notice, no flush, no destructors.
        std::raise(SIGKILL);
        break;
    case Kind::Shot:
    case Kind::Dump:
        break;
    }
}

void GameRunner::capture(const RunnerScript::Step& step, OstrelMobile& app)
{
    if (m_options.shotsDir.empty()) {
        std::cerr << "glimmet: '" << step.name << "' needs --shots DIR\n";
        return;
    }
    const auto base = std::filesystem::path(m_options.shotsDir) / step.name;
    if (step.kind == RunnerScript::Kind::Shot) {
        std::string error;
        if (!app.renderer().savePng(base.string() + ".png", &error))
            std::cerr << "glimmet: shot " << step.name << ": " << error << "\n";
        return;
    }
    nlohmann::json dump;
    dump["frame"] = m_frame;
    const SDL_Rect& area = app.stageArea();
    dump["stage"] = {{"width", app.stage()->stageWidth()}, {"height", app.stage()->stageHeight()}, {"x", area.x}, {"y", area.y}};
    dump["screen"] = {{"width", m_options.width}, {"height", m_options.height}};
    dump["drawCalls"] = app.renderer().drawCalls();
    dump["page"] = nullptr;
    if (const auto& root = app.root(); root && root->currentPage())
        dump["page"] = {{"id", root->currentPageId()}, {"class", root->currentPageClass()}};
    dump["tree"] = DisplayDump::tree(*app.stage());
    std::ofstream out(base.string() + ".json", std::ios::trunc);
    out << dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out)
        std::cerr << "glimmet: dump " << step.name << " could not be written\n";
}

} // namespace glimmet
