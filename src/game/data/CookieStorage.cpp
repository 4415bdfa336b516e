// Where the player records store keeps its value tree between runs.
#include "game/data/CookieStorage.hpp"

#include "engine/log/Log.hpp"

#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SaveFile.hpp"

namespace glimmet {

namespace {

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

bool LocalCookieStorage::save(const nlohmann::json& record)
{
    return m_store.save(record);
}

FileCookieStorage::FileCookieStorage(std::filesystem::path path) : m_path(std::move(path)) { }

nlohmann::json FileCookieStorage::load()
{
    auto record = engine::SaveFile::read(m_path, logLine);
    if (!record)
        return nlohmann::json::object();
    // Valid JSON that is not a record is no store either; the next flush would overwrite it.
    if (!record->is_object()) {
        engine::AtomicFile::moveAside(m_path, "the saved text is not a record", logLine);
        return nlohmann::json::object();
    }
    return std::move(*record);
}

bool FileCookieStorage::save(const nlohmann::json& record)
{
    return engine::SaveFile::write(m_path, record, logLine);
}

} // namespace glimmet
