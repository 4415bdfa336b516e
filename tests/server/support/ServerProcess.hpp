// The glimmet-server executable started as its own process on a free port, stopped with SIGTERM.
#pragma once

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace glimmet::testing {

class ServerProcess {
public:
    // Starts the executable with --port 0 and the given arguments, and reads the port it names on
    // its first line; port() is 0 when it did not start.
    ServerProcess(const std::string& executable, std::vector<std::string> arguments)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        arguments.insert(arguments.begin(), {executable, "--port", "0"});
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const bool spawned = posix_spawn(&m_pid, executable.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_output = ::fdopen(out[0], "r");
        if (!spawned) {
            m_pid = 0;
            return;
        }
        char line[128] = {};
        if (m_output && std::fgets(line, sizeof line, m_output)) {
            m_firstLine = line;
            if (std::sscanf(line, "listening on 127.0.0.1:%d", &m_port) != 1)
                m_port = 0;
        }
    }

    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return m_port; }
    const std::string& firstLine() const { return m_firstLine; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

    // Sends SIGTERM and waits; true when the service stopped cleanly with exit code 0.
    bool stop()
    {
        if (m_pid <= 0)
            return m_stoppedCleanly;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        if (m_output)
            std::fclose(m_output);
        m_output = nullptr;
        m_stoppedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return m_stoppedCleanly;
    }

private:
    pid_t m_pid = 0;
    FILE* m_output = nullptr;
    int m_port = 0;
    std::string m_firstLine;
    bool m_stoppedCleanly = false;
};

} // namespace glimmet::testing
