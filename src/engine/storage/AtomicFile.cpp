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
#include <vector>

namespace glimmet::engine {

namespace {

// Reads errno as it stands at the call, so it has to run before another system call can change it.
std::string systemError() { return std::strerror(errno); }

// Loops because a single write may take fewer bytes than it was given. On false, errno still holds
// the reason of the failed call, and AtomicFile::write reports it. Empty bytes succeed without any
// call.
bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // With 10 bytes of which the first call takes 4, the second call starts at offset 4 and
        // asks for the remaining 6.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            // A signal arrived before anything was written: done has not moved, so the same range
            // is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The fsync of a file covers its content, while a rename changes the folder's entry, so the folder
// needs a sync of its own.
bool syncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, and its file lies in the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Shared by temporaryPattern and isTemporaryOf: the clean-up recognises just the names that write
// creates, so both must change together.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// The temporary file lies in the target's own folder because rename cannot cross file systems.
// mkostemp demands the six X at the very end.
std::string temporaryPattern(const std::filesystem::path& path) { return path.string() + std::string(TEMPORARY_MARK) + "XXXXXX"; }

// Exactly "<file>.tmp-" and the six letters or digits mkstemp puts in place of XXXXXX.
bool isTemporaryOf(const std::string& name, const std::string& file)
{
    // For "store.json" the stem is 10 + 5 = 15 characters, so a temporary file's name has exactly
    // 21.
    const std::size_t stem = file.size() + TEMPORARY_MARK.size();
    // The length is compared first, which keeps the loop below to exactly the six final
    // characters.
    if (name.size() != stem + 6 || name.compare(0, file.size(), file) != 0
        || name.compare(file.size(), TEMPORARY_MARK.size(), TEMPORARY_MARK) != 0)
        return false;
    for (std::size_t i = stem; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Local time to the second: two calls within one second give the same text, which is why
// brokenName adds a counter.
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

// The first step that fails names itself in failure and stops the ones after it. Its errno is
// copied at once, so the clean-up that follows cannot replace the reason shown to the player.
WriteResult AtomicFile::write(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code ec;
    const auto folder = path.parent_path();
    // The result in ec is not looked at: without the folder mkostemp fails as well, and that
    // failure is reported.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::string temp = temporaryPattern(path);

    // Overwrites the X in temp with the name it chose, so the rename and unlink below use the real
    // file. The file is made for its owner alone, and the rename carries that mode over to path.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        // Copied before the message is built, since allocating strings may change errno.
        const int error = errno;
        return {false, error, "could not create a temporary file beside " + path.string() + ": " + std::strerror(error)
                                  + "; the previous save is kept"};
    }
    std::string failure;
    int error = 0;
    if (!writeAll(fd, bytes))
        failure = "write";
    else if (::fsync(fd) != 0)
        failure = "fsync";
    // Taken before close, which may set errno itself.
    if (!failure.empty())
        error = errno;
    // Runs after a failed write too, so the descriptor is not leaked; its own error counts only
    // when nothing failed earlier.
    if (::close(fd) != 0 && failure.empty()) {
        failure = "close";
        error = errno;
    }
    // Comes after write, fsync and close have all succeeded. Renaming earlier could put a file
    // under path whose data is not on disk yet.
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = "rename";
        error = errno;
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return {false, error, "could not save " + path.string() + " (" + failure + " failed: " + std::strerror(error)
                                  + "); the previous save is kept"};
    }
    // Without this the rename itself may not survive a power cut, although the data would.
    if (!syncFolder(folder))
        return {true, 0, "saved " + path.string() + " but could not sync its folder: " + systemError()};
    return {};
}

// A message can come with ok set, when only the folder sync failed: it is logged, and the call
// still returns true.
bool AtomicFile::write(const std::filesystem::path& path, std::string_view bytes, const LogSink& log)
{
    const WriteResult result = write(path, bytes);
    if (!result.message.empty())
        warn(log, result.message);
    return result.ok;
}

int AtomicFile::removeStaleTemporaries(const std::filesystem::path& path, const FolderLock& lock, const LogSink& log)
{
    if (!lock.held())
        return 0;
    // An empty path cannot be iterated, so a bare file name searches the current folder.
    const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string file = path.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec)
        return 0;
    // Collected first and deleted afterwards, because it is unspecified whether a directory
    // iterator sees changes made while it walks.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : entries)
        // A link or a folder of that name was not made by a write: it stays.
        if (isTemporaryOf(entry.path().filename().string(), file) && !entry.is_symlink(ec) && entry.is_regular_file(ec))
            stale.push_back(entry.path());
    int removed = 0;
    for (const auto& temp : stale) {
        // False with ec clear means the file was already gone: it is neither counted nor logged.
        if (std::filesystem::remove(temp, ec)) {
            ++removed;
            warn(log, "removed " + temp.string() + ", left by a save that was cut short");
        } else if (ec) {
            warn(log, "could not remove " + temp.string() + ", left by a save that was cut short: " + ec.message());
        }
    }
    return removed;
}

// Callers tell the outcomes apart by error: LocalStore::load and SaveFile::read move a file aside
// when error has text and treat empty error as a missing file.
std::optional<std::string> AtomicFile::read(const std::filesystem::path& path, std::string& error)
{
    // Text left from an earlier call would make a missing file look unreadable.
    error.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing file may set ec too and must not count as an error.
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
    // An empty file sets the fail bit on bytes and not on in, so it comes back as an empty string
    // rather than as nothing.
    bytes << in.rdbuf();
    if (in.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return std::move(bytes).str();
}

namespace {

// "<path>.broken-YYYYMMDD-HHMMSS", with "-2", "-3"... when that exists.
std::optional<std::filesystem::path> brokenName(const std::filesystem::path& path)
{
    // The time is taken once, so that the counter below extends a single base name.
    const std::string base = path.string() + ".broken-" + timeStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    // symlink_status does not follow links, so a link that points nowhere also counts as a taken
    // name.
    for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++counter) {
        // By now the plain name and "-2" to "-9999" have all been found taken.
        if (counter > 9999)
            return std::nullopt;
        target = base + "-" + std::to_string(counter);
    }
    return target;
}

} // namespace

// The new name is in the same folder, so the rename copies no data. When it fails the file is
// still at path, and the caller's next save would replace it.
std::optional<std::filesystem::path> AtomicFile::moveAside(const std::filesystem::path& path, std::string_view reason,
                                                           const LogSink& log)
{
    const auto target = brokenName(path);
    if (!target) {
        warn(log, path.string() + " is unusable (" + std::string(reason) + ") and could not be moved aside: too many broken copies");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::rename(path, *target, ec);
    if (ec) {
        warn(log, path.string() + " is unusable (" + std::string(reason) + ") and could not be moved aside: " + ec.message());
        return std::nullopt;
    }
    warn(log, path.string() + " is unusable (" + std::string(reason) + "); kept it as " + target->string()
                    + " and started from an empty store");
    return target;
}

// Built from read and write, so the copy itself is atomic and the original is only read.
std::optional<std::filesystem::path> AtomicFile::copyAside(const std::filesystem::path& path, std::string_view reason,
                                                           const LogSink& log)
{
    std::string error;
    const auto bytes = read(path, error);
    const auto target = bytes ? brokenName(path) : std::nullopt;
    // Starts out as the failure to report when there is no target. An empty error from read means
    // the file is missing; with a target, the result of the write replaces it.
    WriteResult copied{false, 0, !bytes ? (error.empty() ? "it is missing" : error) : "too many broken copies"};
    if (target)
        copied = write(*target, *bytes);
    if (!copied.ok) {
        warn(log, path.string() + " holds parts the game cannot use (" + std::string(reason) + ") and could not be copied aside: "
                        + copied.message);
        return std::nullopt;
    }
    warn(log, path.string() + " holds parts the game cannot use (" + std::string(reason) + "); kept a copy of it as "
                    + target->string() + " and went on without them");
    return target;
}

} // namespace glimmet::engine
