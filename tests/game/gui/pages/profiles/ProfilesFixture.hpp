// Test fixture for the profile list and its cards: a small store, the texts and settings they read,
// and the tile size and card width of a small screen.
#pragma once

#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <map>
#include <string>
#include <vector>

namespace glimmet::testing {

class ProfilesFixture : public ToolkitFixture {
protected:
    static constexpr int TILE = 20;
    static constexpr int DEAD_COLUMNS = 4;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["tileSize"] = TILE;
        services().gridInfo["dead-columns"] = DEAD_COLUMNS;
        services().config["stats-profile"] = "games, words,letters";
        services().config["date-display-profile"] = "DD/MM/YYYY";
        services().config["profile-limit"] = "4";
        const std::map<std::string, std::string> words = {
            {"profile-subtitle-current", "Current profile, created XXX"}, {"profile-subtitle-other", "Created XXX"},
            {"profile-button-edit", "Edit"},  {"profile-button-login", "Log in"},
            {"profile-button-add", "Add"},    {"profile-info-title", "Profile"},
            {"profile-warning-title-add", "Too many"}, {"profile-warning-body-add", "At most XXX profiles."}};
        for (const auto& [id, text] : words)
            services().dictionary->addWord(id, text);
        pages = record("pageEvent");
    }

    // A store with these profiles, the given one current; each profile made on a known date.
    static void useProfiles(const std::vector<std::string>& names, int current = 0)
    {
        nlohmann::json users = nlohmann::json::array();
        for (std::size_t i = 0; i < names.size(); ++i)
            users.push_back({{"name", names[i]}, {"date", "Sun Apr " + std::to_string(20 + i) + " 13:57:14 GMT+0100 2014"}});
        services().cookie = std::make_shared<CookieManager>(
            "glimmet", false,
            std::make_shared<MemoryCookieStorage>(nlohmann::json{{"users", users}, {"userID", std::to_string(current)}, {"tutorial", "1"}}));
    }

    nlohmann::json lastChange() const { return pages->empty() ? nlohmann::json() : pages->back(); }

    std::shared_ptr<std::vector<nlohmann::json>> pages;
};

} // namespace glimmet::testing
