// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace glimmet::test {

// Owns one folder on disk for its lifetime. The process id and a counter in the name keep parallel
// processes, and several folders in one process, apart.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter { 0 };
        m_path = std::filesystem::temp_directory_path()
            / ("glimmet-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process that ended early may have left a folder under the same id, so any leftovers go
        // first.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time, while the original might still be using
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    void write(const std::filesystem::path& relative, const std::string& content) const
    {
        const auto file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the content can be read at once. An existing file is replaced.
        std::ofstream(file, std::ios::binary) << content;
    }

    static std::string read(const std::filesystem::path& file)
    {
        // A file that cannot be opened yields an empty string, the same as an empty file.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

} // namespace glimmet::test
