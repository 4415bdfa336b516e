// A fresh temporary folder per test, removed afterwards.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace glimmet::engine {

// Gives each storage test its own folder on the real file system, with helpers that plant and read
// raw bytes and a log sink that collects messages in m_log. SetUp() empties and creates the folder
// and TearDown() deletes it, so a test may call the pair again to start over.
class StoreTestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep test processes running side by side out of
        // each other's folders.
        m_folder = std::filesystem::temp_directory_path()
            / ("glimmet-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void writeBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string readBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened reads as an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::filesystem::path> brokenCopies()
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            if (entry.path().filename().string().find(".broken-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_log;
    LogSink logger()
    {
        // The sink holds a pointer to the fixture and appends without a lock, so it must not
        // outlive the test or be called from two threads at once.
        return [this](std::string_view message) { m_log.emplace_back(message); };
    }
};

} // namespace glimmet::engine
