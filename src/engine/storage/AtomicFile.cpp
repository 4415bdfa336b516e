// Temporary file, fsync, rename, folder fsync; broken files renamed aside with a time stamp.
#include "engine/storage/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmet::engine {

namespace {

void report(const LogSink& log, const std::string& message) { log ? log(message) : logWarning(message); }

std::string systemError() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

bool AtomicFile::write(const std::filesystem::path& path, std::string_view bytes, const LogSink& log)
{
    std::error_code ec;
    const auto folder = path.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::filesystem::path temp = path;
    temp += ".tmp";

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        report(log, "could not create " + temp.string() + ": " + systemError() + "; the previous save is kept");
        return false;
    }
    std::string failure;
    if (!writeAll(fd, bytes))
        failure = "write";
    else if (::fsync(fd) != 0)
        failure = "fsync";
    const std::string error = failure.empty() ? std::string() : systemError();
    if (::close(fd) != 0 && failure.empty()) {
        failure = "close";
    }
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = "rename";
    if (!failure.empty()) {
        report(log, "could not save " + path.string() + " (" + failure + " failed: " + (error.empty() ? systemError() : error)
                        + "); the previous save is kept");
        ::unlink(temp.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power cut, although the data would.
    if (!syncFolder(folder))
        report(log, "saved " + path.string() + " but could not sync its folder: " + systemError());
    return true;
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& path, std::string& error)
{
    error.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened: " + systemError();
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::optional<std::filesystem::path> AtomicFile::moveAside(const std::filesystem::path& path, std::string_view reason,
                                                           const LogSink& log)
{
    const std::string base = path.string() + ".broken-" + timeStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++counter) {
        if (counter > 9999) {
            report(log, path.string() + " is unusable (" + std::string(reason) + ") and could not be moved aside: too many broken copies");
            return std::nullopt;
        }
        target = base + "-" + std::to_string(counter);
    }
    std::filesystem::rename(path, target, ec);
    if (ec) {
        report(log, path.string() + " is unusable (" + std::string(reason) + ") and could not be moved aside: " + ec.message());
        return std::nullopt;
    }
    report(log, path.string() + " is unusable (" + std::string(reason) + "); kept it as " + target.string()
                    + " and started from an empty store");
    return target;
}

} // namespace glimmet::engine
