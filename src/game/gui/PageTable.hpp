// The navigation's table of pages: page id -> page class, with the fixed parameters of each id.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace glimmet {

class Page;

class PageTable {
public:
    using Factory = std::function<std::shared_ptr<Page>(const nlohmann::json& config)>;

    struct Entry {
        std::string className;
        // Given to the page only where the change's own params lack the field.
        nlohmann::json fixed = nlohmann::json::object();
        Factory make;
    };

    // The id every unknown id leads to.
    static constexpr const char* HOME = "home";

    // The game's pages, those whose classes exist.
    static PageTable standard();

    // Replaces an entry of the same id.
    void add(const std::string& id, Entry entry);
    const Entry* find(const std::string& id) const;
    // The id a change to `id` opens: `id` itself when listed, else the home page.
    std::string resolve(const std::string& id) const;

    // Index in "menu-items" of the id up to its first "-", lower-cased; 0 when not listed.
    static int baseColour(const std::string& id);
    // The record a page is built with: stage size, firstRun, the change's params, the fixed
    // parameters where params are silent, and the base colour of `id`.
    static nlohmann::json pageConfig(const std::string& id, const Entry& entry, const nlohmann::json& params,
                                     bool firstRun, float width, float height);

private:
    std::map<std::string, Entry> m_entries;
};

} // namespace glimmet
