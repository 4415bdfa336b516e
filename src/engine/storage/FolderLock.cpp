// An advisory lock on a save folder, so that one process at a time writes the store there.
#include "engine/storage/FolderLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace glimmet::engine {

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderLock::Status FolderLock::take(const std::filesystem::path& folder, std::string& message)
{
    if (m_fd >= 0)
        return Status::Held;
    const auto path = (folder.empty() ? std::filesystem::path(".") : folder) / FILE_NAME;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file left by an earlier run in a folder that is read-only now can still be locked.
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        message = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
        return Status::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            message = "the game is already running with the save folder " + (folder.empty() ? std::string(".") : folder.string());
            return Status::Busy;
        }
        message = "cannot lock " + path.string() + ": " + std::strerror(error);
        return Status::Unavailable;
    }
    m_fd = fd;
    return Status::Held;
}

} // namespace glimmet::engine
