// A local tournament service for scenarios: the glimmet-server executable on a SQLite file. A
// journey replays its script from the start on every run, so every run meets the service in the
// state the journey began with, and a finished journey's state becomes the next one's start.
#pragma once

#include "server/support/ServerProcess.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <ctime>
#include <memory>
#include <string>

namespace glimmet::testing {

class LocalService {
public:
    // One daily cycle of 120-second games, on the game's own content.
    explicit LocalService(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        std::filesystem::create_directories(m_folder);
        const nlohmann::json config = {
            {"database", "sqlite:" + live().string()},
            {"data-folder", m_folder.string()},
            {"assets", GLIMMET_ASSETS_PATH},
            {"cycles", nlohmann::json::array({{{"cycle", 1}, {"length", 86400}, {"time", 120}, {"params", ""}, {"title", ""}}})},
        };
        std::ofstream(m_folder / "glimmet-server.json") << config.dump(2);
        // A tournament's grid comes from a seed drawn when it opens: opened once here, every run
        // of every journey plays the same grid.
        startFresh();
        if (running())
            httplib::Client("127.0.0.1", m_process->port())
                .Post("/tournament-info.php", "fullData=0&name=SETUP&id=00000000-0000-0000-0000-000000000000",
                      "application/x-www-form-urlencoded");
        keep();
    }
    ~LocalService() { stop(); }

    // Starts the service on the state every run starts from; returns the game's --api argument.
    std::string startFresh()
    {
        stop();
        std::filesystem::remove(live());
        if (std::filesystem::exists(snapshot()))
            std::filesystem::copy_file(snapshot(), live());
        m_process = std::make_unique<ServerProcess>(GLIMMET_SERVER_PATH,
                                                    std::vector<std::string>{"--config", (m_folder / "glimmet-server.json").string()});
        return "--api " + m_process->url();
    }

    // The state the last run left becomes the state every later run starts from.
    bool keep()
    {
        const bool clean = stop();
        std::filesystem::copy_file(live(), snapshot(), std::filesystem::copy_options::overwrite_existing);
        return clean;
    }

    // Moves every tournament and entry of the state later runs start from back in time, as if a
    // day had gone by: the tournaments have closed a minute past the last save any could take,
    // and the next request opens the cycle's next one. False when the file could not be changed.
    bool closeTournaments()
    {
        sqlite3* database = nullptr;
        bool done = sqlite3_open(snapshot().string().c_str(), &database) == SQLITE_OK;
        long long shift = 0;
        auto run = [&](const char* sql, bool read) {
            sqlite3_stmt* statement = nullptr;
            done = done && sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK;
            if (done && !read)
                done = sqlite3_bind_int64(statement, 1, shift) == SQLITE_OK;
            const int step = done ? sqlite3_step(statement) : SQLITE_ERROR;
            done = done && (step == SQLITE_ROW || step == SQLITE_DONE);
            if (done && read && step == SQLITE_ROW)
                shift = sqlite3_column_int64(statement, 0) - static_cast<long long>(std::time(nullptr)) + 60;
            sqlite3_finalize(statement);
        };
        // The last save of a tournament may arrive its game's length and 30 s after it closes.
        run("SELECT MAX(closes_at + game_time + 30) FROM tournaments", true);
        run("UPDATE tournaments SET opens_at = opens_at - ?1, closes_at = closes_at - ?1", false);
        run("UPDATE entries SET opened_at = opened_at - ?1, deadline = deadline - ?1, saved_at = saved_at - ?1", false);
        sqlite3_close(database);
        return done;
    }

    bool stop()
    {
        if (!m_process)
            return true;
        const bool clean = m_process->stop();
        m_process.reset();
        return clean;
    }

    std::string url() const { return m_process ? m_process->url() : ""; }
    bool running() const { return m_process && m_process->port() != 0; }

private:
    std::filesystem::path live() const { return m_folder / "service.sqlite"; }
    std::filesystem::path snapshot() const { return m_folder / "start.sqlite"; }

    std::filesystem::path m_folder;
    std::unique_ptr<ServerProcess> m_process;
};

} // namespace glimmet::testing
