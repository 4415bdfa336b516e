// Where the player records store keeps its value tree between runs.
#pragma once

#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/LocalStore.hpp"

#include <nlohmann/json.hpp>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet {

// The store asks for the whole tree once when it opens and hands it back whole on every save;
// an implementation never sees partial updates, so a failed save loses nothing that a later one
// cannot write again. A save is split in two so that only the cheap half runs on the main thread:
// encode there, write on the store's worker.
class CookieStorage {
public:
    virtual ~CookieStorage() = default;
    // The stored tree, or an empty record when nothing usable is stored.
    virtual nlohmann::json load() = 0;
    // Main thread: what write stores, or nothing (the reason logged) when the tree cannot be stored.
    virtual std::optional<std::string> encode(const nlohmann::json& record) = 0;
    // Worker thread, one call at a time: replaces the stored tree by bytes from encode. Logs nothing.
    virtual engine::WriteResult write(const std::string& bytes) = 0;
    // Main thread, before the game drops parts of a tree it loaded: keeps the stored file beside
    // it as broken. Its new name, or nothing (logged) when no copy could be kept.
    virtual std::optional<std::filesystem::path> keepBroken(std::string_view reason) = 0;
    // The file that load set aside as broken, if it did.
    virtual std::optional<std::filesystem::path> setAside() const = 0;

    // Storage mode keeps "<folder>/<name>.json", file mode "<folder>/<name>.sav".
    static std::shared_ptr<CookieStorage> open(const std::filesystem::path& folder, const std::string& name, bool useFile);
};

// Storage mode: a JSON file written atomically; a broken one is moved aside, never deleted.
class LocalCookieStorage : public CookieStorage {
public:
    LocalCookieStorage(const std::filesystem::path& folder, const std::string& name);

    nlohmann::json load() override;
    std::optional<std::string> encode(const nlohmann::json& record) override;
    engine::WriteResult write(const std::string& bytes) override;
    std::optional<std::filesystem::path> keepBroken(std::string_view reason) override;
    std::optional<std::filesystem::path> setAside() const override { return m_store.setAside(); }

private:
    engine::LocalStore m_store;
};

// File mode: a 16-bit byte count and the JSON text. A store that outgrows the count is refused
// and the previous file stays, so the records on disk are never cut short.
class FileCookieStorage : public CookieStorage {
public:
    explicit FileCookieStorage(std::filesystem::path path);

    nlohmann::json load() override;
    std::optional<std::string> encode(const nlohmann::json& record) override;
    engine::WriteResult write(const std::string& bytes) override;
    std::optional<std::filesystem::path> keepBroken(std::string_view reason) override;
    std::optional<std::filesystem::path> setAside() const override { return m_setAside; }

private:
    std::filesystem::path m_path;
    std::optional<std::filesystem::path> m_setAside;
};

// Keeps the tree in memory only: for tests, and for runs that must not touch the device. A copy
// kept as broken is held too, named "memory.broken".
class MemoryCookieStorage : public CookieStorage {
public:
    explicit MemoryCookieStorage(nlohmann::json initial = nlohmann::json::object()) : m_record(std::move(initial)) { }

    nlohmann::json load() override;
    std::optional<std::string> encode(const nlohmann::json& record) override;
    engine::WriteResult write(const std::string& bytes) override;
    std::optional<std::filesystem::path> keepBroken(std::string_view reason) override;
    std::optional<std::filesystem::path> setAside() const override { return std::nullopt; }

    // Read after the store's writes are done (CookieManager::waitForSaves).
    nlohmann::json record() const;
    int saveCount() const;
    // The trees kept as broken, oldest first.
    const std::vector<nlohmann::json>& keptBroken() const { return m_keptBroken; }

private:
    mutable std::mutex m_mutex;
    nlohmann::json m_record;
    int m_saveCount = 0;
    std::vector<nlohmann::json> m_keptBroken;
};

} // namespace glimmet
