// Where the player records store keeps its value tree between runs.
#pragma once

#include "engine/storage/LocalStore.hpp"

#include <nlohmann/json.hpp>
#include <filesystem>
#include <memory>
#include <string>

namespace glimmet {

// The store asks for the whole tree once when it opens and hands it back whole on every flush;
// an implementation never sees partial updates, so a failed save loses nothing that a later one
// cannot write again.
class CookieStorage {
public:
    virtual ~CookieStorage() = default;
    // The stored tree, or an empty record when nothing usable is stored.
    virtual nlohmann::json load() = 0;
    virtual bool save(const nlohmann::json& record) = 0;

    // Storage mode keeps "<folder>/<name>.json", file mode "<folder>/<name>.sav".
    static std::shared_ptr<CookieStorage> open(const std::filesystem::path& folder, const std::string& name, bool useFile);
};

// Storage mode: a JSON file written atomically; a broken one is moved aside, never deleted.
class LocalCookieStorage : public CookieStorage {
public:
    LocalCookieStorage(const std::filesystem::path& folder, const std::string& name);

    nlohmann::json load() override;
    bool save(const nlohmann::json& record) override;

private:
    engine::LocalStore m_store;
};

// File mode: a 16-bit byte count and the JSON text. A store that outgrows the count is refused
// and the previous file stays, so the records on disk are never cut short.
class FileCookieStorage : public CookieStorage {
public:
    explicit FileCookieStorage(std::filesystem::path path);

    nlohmann::json load() override;
    bool save(const nlohmann::json& record) override;

private:
    std::filesystem::path m_path;
};

// Keeps the tree in memory only: for tests, and for runs that must not touch the device.
class MemoryCookieStorage : public CookieStorage {
public:
    explicit MemoryCookieStorage(nlohmann::json initial = nlohmann::json::object()) : m_record(std::move(initial)) { }

    nlohmann::json load() override { return m_record; }
    bool save(const nlohmann::json& record) override
    {
        ++m_saveCount;
        m_record = record;
        return true;
    }

    const nlohmann::json& record() const { return m_record; }
    int saveCount() const { return m_saveCount; }

private:
    nlohmann::json m_record;
    int m_saveCount = 0;
};

} // namespace glimmet
