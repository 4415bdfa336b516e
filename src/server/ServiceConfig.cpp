// Reading the service's JSON configuration, key by key, with errors that name the key.
#include "server/ServiceConfig.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

namespace glimmet::server {

namespace {

using json = nlohmann::json;

// Turns a JSON file into a ServiceConfig by overwriting defaults in place: a reader leaves its
// target untouched when the key is absent and throws when the value is of the wrong type or out of
// range. Loading uses one reader for the root, one for the limits and one per cycle, each with a
// prefix that tells where an error lies. A reader refers to the parsed JSON without copying it, so
// the parsed root must outlive it. The database path stays as written until databaseUrl resolves
// it.
class Reader {
public:
    Reader(const std::filesystem::path& file, const json& object, std::string where)
        : m_file(file.string())
        , m_object(object)
        , m_where(std::move(where))
    {
        // Checked here, so the lookups can rely on an object.
        if (!m_object.is_object())
            fail("", "must be a JSON object");
    }

    [[noreturn]] void fail(const std::string& key, const std::string& what) const
    {
        throw std::runtime_error(m_file + ": " + m_where + (key.empty() ? "" : "\"" + key + "\" ") + what);
    }

    void text(const char* key, std::string& value) const
    {
        if (const auto found = m_object.find(key); found != m_object.end()) {
            if (!found->is_string())
                fail(key, "must be a text");
            value = found->get<std::string>();
        }
    }

    template <typename Number>
    void number(const char* key, Number& value, long long low, long long high) const
    {
        if (const auto found = m_object.find(key); found != m_object.end()) {
            // The type is tested first, so a text or a fraction such as 8.5 is refused before any
            // conversion. Both bounds are inclusive.
            if (!found->is_number_integer() || found->get<long long>() < low || found->get<long long>() > high)
                fail(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
            value = static_cast<Number>(found->get<long long>());
        }
    }

    const json& object() const { return m_object; }

private:
    std::string m_file;
    const json& m_object;
    std::string m_where;
};

} // namespace

ServiceConfig ServiceConfig::load(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error(file.string() + ": cannot read the configuration (give another with --config FILE)");
    // With exceptions off, a syntax error gives a discarded value, which the next check turns into
    // an error naming the file.
    const json root = json::parse(stream, nullptr, false);
    if (root.is_discarded())
        throw std::runtime_error(file.string() + ": not valid JSON");

    ServiceConfig config;
    const Reader reader(file, root, "");
    reader.text("database", config.database);
    std::string text;
    reader.text("data-folder", text);
    config.dataFolder = text.empty() ? defaultDataFolder() : std::filesystem::path(text);
    // Starts from the default, so a missing key is resolved like a given one: "_assets" beside
    // /etc/g/server.json becomes /etc/g/_assets.
    text = config.assets.string();
    reader.text("assets", text);
    config.assets = std::filesystem::path(text).is_absolute() ? std::filesystem::path(text) : file.parent_path() / text;
    reader.text("host", config.host);
    reader.number("port", config.port, 0, 65535);
    reader.number("threads", config.threads, 1, 256);

    if (const auto limits = root.find("limits"); limits != root.end()) {
        const Reader limitReader(file, *limits, "\"limits\" ");
        limitReader.number("writes-per-minute", config.writesPerMinute, 1, 100000);
        limitReader.number("name-length", config.nameLength, 1, 256);
    }

    if (const auto cycles = root.find("cycles"); cycles != root.end()) {
        if (!cycles->is_array())
            reader.fail("cycles", "must be a list of cycles");
        // A given list replaces the default cycles instead of adding to them; an empty list leaves
        // none.
        config.cycles.clear();
        std::set<int> seen;
        for (std::size_t i = 0; i < cycles->size(); ++i) {
            const Reader cycleReader(file, (*cycles)[i], "cycle " + std::to_string(i + 1) + ": ");
            CycleConfig cycle;
            cycleReader.number("cycle", cycle.cycle, 1, 1000000);
            cycleReader.number("length", cycle.length, 60, 366LL * 86400);
            cycleReader.number("time", cycle.time, 10, 3600);
            cycleReader.text("params", cycle.params);
            cycleReader.text("title", cycle.title);
            // Compared after both are read, since either may be a default: a length of 60 with no
            // time given fails against 120.
            if (cycle.time >= cycle.length)
                cycleReader.fail("time", "must be shorter than the cycle's length");
            // A cycle without a number counts as 1, so two such entries collide here.
            if (!seen.insert(cycle.cycle).second)
                cycleReader.fail("cycle", "is given twice");
            config.cycles.push_back(cycle);
        }
    }
    return config;
}

std::filesystem::path ServiceConfig::defaultDataFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Glimmet" / "server";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "Glimmet" / "server";
}

std::string ServiceConfig::databaseUrl() const
{
    const std::string_view url = database;
    if (!url.starts_with("sqlite:"))
        return database;
    const std::filesystem::path path(url.substr(7));
    if (path.empty() || path.is_absolute())
        return database;
    // A configuration not filled by load may have no data folder yet. With /srv/g,
    // "sqlite:a.sqlite" becomes "sqlite:/srv/g/a.sqlite".
    const std::filesystem::path folder = dataFolder.empty() ? defaultDataFolder() : dataFolder;
    return "sqlite:" + (folder / path).string();
}

} // namespace glimmet::server
