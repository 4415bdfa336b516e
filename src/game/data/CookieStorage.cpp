// Where the player records store keeps its value tree between runs.
#include "game/data/CookieStorage.hpp"

#include "engine/log/Log.hpp"

#include "engine/storage/JsonText.hpp"
#include "engine/storage/SaveFile.hpp"

namespace glimmet {

namespace {

// Backs one load, encode, write and keepBroken contract with three stores: one forwards to an
// engine LocalStore, one joins SaveFile's encoding to AtomicFile's writing on its own path, and
// one holds the tree in memory under a mutex. The bytes encode returns are what write takes, so a
// refused tree leaves nothing to write. The log function goes to the load, encode and copy calls,
// while a write reports only through its WriteResult.
void logLine(std::string_view message)
{
    engine::Log::warning(message);
}

} // namespace

std::shared_ptr<CookieStorage> CookieStorage::open(const std::filesystem::path& folder, const std::string& name, bool useFile)
{
    if (useFile)
        return std::make_shared<FileCookieStorage>(folder / (name + ".sav"));
    return std::make_shared<LocalCookieStorage>(folder, name);
}

LocalCookieStorage::LocalCookieStorage(const std::filesystem::path& folder, const std::string& name)
    : m_store(folder, name, logLine)
{
}

nlohmann::json LocalCookieStorage::load()
{
    return m_store.load();
}

std::optional<std::string> LocalCookieStorage::encode(const nlohmann::json& record)
{
    return m_store.encode(record);
}

engine::WriteResult LocalCookieStorage::write(const std::string& bytes)
{
    return m_store.write(bytes);
}

std::optional<std::filesystem::path> LocalCookieStorage::keepBroken(std::string_view reason)
{
    return engine::AtomicFile::copyAside(m_store.path(), reason, logLine);
}

FileCookieStorage::FileCookieStorage(std::filesystem::path path) : m_path(std::move(path)) { }

nlohmann::json FileCookieStorage::load()
{
    // Passing m_setAside lets the read record where it moved a broken file, which setAside() then
    // returns.
    auto record = engine::SaveFile::read(m_path, logLine, &m_setAside);
    if (!record)
        return nlohmann::json::object();
    // Valid JSON that is not a record is no store either; the next save would overwrite it.
    if (!record->is_object()) {
        // Text such as [1,2] parses but is an array, so the file is moved off the path before an
        // empty record stands in for it.
        m_setAside = engine::AtomicFile::moveAside(m_path, "the saved text is not a record", logLine);
        return nlohmann::json::object();
    }
    // The optional's content is an lvalue here; without the move the whole tree would be copied.
    return std::move(*record);
}

std::optional<std::string> FileCookieStorage::encode(const nlohmann::json& record)
{
    auto bytes = engine::SaveFile::encode(record);
    if (!bytes)
        logLine("SaveFile: the records need more than the " + std::to_string(engine::SaveFile::MAX_TEXT_BYTES)
                + " bytes of text a save file holds; kept the previous " + m_path.string());
    return bytes;
}

engine::WriteResult FileCookieStorage::write(const std::string& bytes)
{
    return engine::AtomicFile::write(m_path, bytes);
}

std::optional<std::filesystem::path> FileCookieStorage::keepBroken(std::string_view reason)
{
    // A copy, not a move: the current file stays in place until a later write replaces it.
    return engine::AtomicFile::copyAside(m_path, reason, logLine);
}

nlohmann::json MemoryCookieStorage::load()
{
    std::lock_guard lock(m_mutex);
    // The copy is made before the lock is released, so a concurrent write cannot change it
    // halfway.
    return m_record;
}

std::optional<std::string> MemoryCookieStorage::encode(const nlohmann::json& record)
{
    return engine::storeText(record, logLine);
}

engine::WriteResult MemoryCookieStorage::write(const std::string& bytes)
{
    std::lock_guard lock(m_mutex);
    ++m_saveCount;
    // With exceptions off, text that does not parse leaves a discarded value here instead of
    // throwing.
    m_record = nlohmann::json::parse(bytes, nullptr, false);
    return {};
}

std::optional<std::filesystem::path> MemoryCookieStorage::keepBroken(std::string_view)
{
    std::lock_guard lock(m_mutex);
    m_keptBroken.push_back(m_record);
    return std::filesystem::path("memory.broken");
}

nlohmann::json MemoryCookieStorage::record() const
{
    std::lock_guard lock(m_mutex);
    return m_record;
}

int MemoryCookieStorage::saveCount() const
{
    std::lock_guard lock(m_mutex);
    return m_saveCount;
}

} // namespace glimmet
