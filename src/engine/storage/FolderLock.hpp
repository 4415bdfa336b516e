// An advisory lock on a save folder, so that one process at a time writes the store there.
#pragma once

#include <filesystem>
#include <string>

namespace glimmet::engine {

// flock on a lock file inside the folder, held until the object goes (or the process ends, also
// by a crash: the system drops the lock with the process, so a killed game never locks out the
// next one).
class FolderLock {
public:
    enum class Status {
        Held,         // this process holds the lock
        Busy,         // another process holds it: the caller must not write into the folder
        Unavailable,  // the lock file cannot be made (a read-only folder): nothing to protect against
    };

    static constexpr const char* FILE_NAME = "glimmet.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Never waits. message says why the lock is Busy or Unavailable.
    Status take(const std::filesystem::path& folder, std::string& message);
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace glimmet::engine
