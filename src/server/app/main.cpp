// glimmet-server: the game's tournament service, from its configuration file and the game's assets.
#include "server/Clock.hpp"
#include "server/Content.hpp"
#include "server/Database.hpp"
#include "server/HttpServer.hpp"
#include "server/ServerLog.hpp"
#include "server/ServiceConfig.hpp"
#include "server/TournamentService.hpp"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

using namespace glimmet::server;

// Goes to standard error, with exit status 2, for a command line that parseOptions rejects. There
// is no help option: "--help" ends up here like an unknown flag.
constexpr const char* USAGE = "usage: glimmet-server [--config FILE] [--host HOST] [--port PORT] [--database URL] [--data FOLDER]\n"
                              "  --config FILE    the JSON configuration (default: glimmet-server.json beside the executable)\n"
                              "  --host HOST      the address to listen on (default 127.0.0.1: this machine only)\n"
                              "  --port PORT      the port; 0 picks a free one (the first line of output names it)\n"
                              "  --database URL   \"sqlite:PATH\" or \"postgresql://USER@HOST/DATABASE\" (default from the configuration)\n"
                              "  --data FOLDER    where a relative SQLite file lives (default ~/.local/share/Glimmet/server)\n";

// The settings the command line may override. An empty optional means the flag was not given, so
// main keeps the configuration's value; config has no such state because it starts from a default
// path.
struct Options {
    std::filesystem::path config;
    std::optional<std::string> host;
    std::optional<int> port;
    std::optional<std::string> database;
    std::optional<std::filesystem::path> data;
};

// Reads the arguments as strict flag and value pairs and gives nullopt at the first one it cannot
// use. When a flag is repeated, the last value wins.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    std::error_code ignored;
    // The link names the running executable, so the default does not depend on the working
    // directory. With the error_code overload a failed read gives an empty path instead of an
    // exception, which would escape main's try block; the default is then a plain
    // "glimmet-server.json".
    options.config = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "glimmet-server.json";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Tested before ++i steps to the value, so argv is not read past its last argument: a lone
        // "--port" is refused here.
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (option == "--config")
            options.config = value;
        else if (option == "--host")
            options.host = value;
        else if (option == "--port") {
            // The range is checked on the parsed integer, before the cast to int could change it.
            // 0 is let through because it asks for a free port.
            const auto port = FormFields::parseInteger(value);
            if (!port || *port < 0 || *port > 65535)
                return std::nullopt;
            options.port = static_cast<int>(*port);
        } else if (option == "--database")
            options.database = value;
        else if (option == "--data")
            options.data = value;
        else
            return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << USAGE;
        return 2;
    }
    // The signals are taken by one waiting thread, so every other thread may be interrupted safely.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this has to come before anything
    // below can start one. A thread with these signals unblocked could take the default action and
    // end the process, and sigwait needs them blocked too.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        // Without a file the built-in defaults apply. The settings are layered from here: defaults
        // or file first, then the command line.
        ServiceConfig config = std::filesystem::exists(options->config) ? ServiceConfig::load(options->config) : ServiceConfig();
        if (config.dataFolder.empty())
            config.dataFolder = ServiceConfig::defaultDataFolder();
        if (options->host)
            config.host = *options->host;
        if (options->port)
            config.port = *options->port;
        if (options->database)
            config.database = *options->database;
        if (options->data)
            config.dataFolder = *options->data;
        // Looked at only after --database and --data have been applied, so the folder made is the
        // final one, and none is made for another kind of database.
        if (config.database.starts_with("sqlite:"))
            std::filesystem::create_directories(config.dataFolder);

        const auto content = Content::load((config.assets / "config.xml").string(), (config.assets / "dictionaries").string());
        const auto database = openDatabase(config.databaseUrl());
        // The clock, database and content are declared before the service, and the service before
        // the server, so they are destroyed in the reverse order, users first.
        SystemClock clock;
        TournamentService service(*database, content, config, clock);
        HttpServer server(service, config.threads);
        const int port = server.bind(config.host, config.port);
        // The port printed is the one bind returned, which differs from the configured one when
        // that is 0. std::endl flushes, so a program reading the output through a pipe sees the
        // line before run() blocks.
        std::cout << "listening on " << config.host << ":" << port << std::endl;

        std::atomic<bool> finished = false;
        std::thread waiter([&] {
            int received = 0;
            sigwait(&signals, &received);
            // A signal that arrives before the server serves stops it as soon as it does.
            while (!finished && !server.running())
                std::this_thread::yield();
            if (!finished)
                server.stop();
        });
        server.run();
        // Wakes the waiter when run() ended on its own (the socket failed).
        finished = true;
        // The signal is blocked, so it stays pending if the waiter has not reached sigwait yet. It
        // must be sent before join(), while the handle is still valid even if the waiter has
        // already returned.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        ServerLog::write("info", "stopped");
        return 0;
    } catch (const std::exception& e) {
        ServerLog::write("error", e.what());
        return 1;
    }
}
