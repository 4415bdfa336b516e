// The player's store as a JSON file, written atomically and never discarded when broken.
#include "engine/storage/LocalStore.hpp"

#include "engine/storage/JsonText.hpp"

namespace glimmet::engine {

// The extension is appended, not replaced: the name "a.b" gives "a.b.json".
std::filesystem::path LocalStore::pathFor(const std::filesystem::path& folder, const std::string& name)
{
    return folder / (name + ".json");
}

LocalStore::LocalStore(std::filesystem::path folder, std::string name, LogSink log)
    : m_folder(std::move(folder)), m_log(std::move(log))
{
    // encode calls m_log directly, so it must not stay empty.
    if (!m_log)
        m_log = logWarning;
    m_path = pathFor(m_folder, name);
}

// Each failure path moves the file aside before returning an empty object; otherwise the next save
// would overwrite the player's data.
nlohmann::json LocalStore::load()
{
    std::string error;
    const auto bytes = AtomicFile::read(m_path, error);
    if (!bytes) {
        // Empty error means a missing file, the normal first run: there is nothing to move.
        if (!error.empty())
            m_setAside = AtomicFile::moveAside(m_path, error, m_log);
        return nlohmann::json::object();
    }
    auto store = parseStoreText(*bytes, error);
    if (!store) {
        m_setAside = AtomicFile::moveAside(m_path, error, m_log);
        return nlohmann::json::object();
    }
    if (!store->is_object()) {
        m_setAside = AtomicFile::moveAside(m_path, std::string("holds a JSON ") + store->type_name() + " instead of an object", m_log);
        return nlohmann::json::object();
    }
    return std::move(*store);
}

std::optional<std::string> LocalStore::encode(const nlohmann::json& store)
{
    if (!store.is_object()) {
        m_log("LocalStore: refused to save a JSON " + std::string(store.type_name()) + " over " + m_path.string()
              + "; the store must be an object");
        return std::nullopt;
    }
    return storeText(store, m_log);
}

// Reads nothing but m_path, which is set in the constructor; the outcome goes back in the result
// instead of m_log.
WriteResult LocalStore::write(std::string_view text) const
{
    return AtomicFile::write(m_path, text);
}

bool LocalStore::save(const nlohmann::json& store)
{
    // A refused store gives no text, and the && then skips the write, leaving the old file as it
    // was.
    const auto text = encode(store);
    return text && AtomicFile::write(m_path, *text, m_log);
}

} // namespace glimmet::engine
