// A folder that refuses new files, as a read-only save folder does, for as long as the object lives.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace glimmet::test {

// Permissions alone stop no one running as root (CI containers often do), so root gets the
// folder's immutable flag instead: no entry may be made, renamed or removed in it, while the
// files already there can still be opened (the save folder's lock file). refuses() says whether
// the system took it; a test skips where it could not, rather than pass without the fault.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        if (::geteuid() != 0) {
            std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        } else {
            m_fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            setImmutable(true);
        }
    }
    ~ReadOnlyFolder() { release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool refuses() const
    {
        const auto probe = m_folder / "probe-of-a-read-only-folder";
        const bool made = std::ofstream(probe).is_open();
        if (made)
            std::filesystem::remove(probe);
        return !made;
    }

    // Writable again, as after the player freed the folder.
    void release()
    {
        if (::geteuid() != 0) {
            std::error_code ignored;
            std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
            return;
        }
        if (m_fd < 0)
            return;
        setImmutable(false);
        ::close(m_fd);
        m_fd = -1;
    }

private:
    void setImmutable(bool on)
    {
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) != 0)
            return;
        m_flags = on ? (m_flags | FS_IMMUTABLE_FL) : (m_flags & ~FS_IMMUTABLE_FL);
        ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
    }

    std::filesystem::path m_folder;
    int m_fd = -1;
    // The folder's attribute flags, as the system reads and sets them.
    int m_flags = 0;
};

} // namespace glimmet::test
