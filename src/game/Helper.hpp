// The shell's helpers over the current services object: the bus, texts, units, dates, grid geometry.
#pragma once

#include "game/CustomEvent.hpp"
#include "game/Services.hpp"

#include <nlohmann/json.hpp>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class Helper {
public:
    // Called once by the entry before any asset loads: parameters, sizes, tile size, atlas scale, records store.
    static void initialAppSetup(int stageWidth, int stageHeight, const std::string& platform, const nlohmann::json& parameters);
    // Called once when assets and the dictionary are ready: story challenges, then the awards that count
    // them, and the web request queue on config "api-path".
    static void postAppSetup();

    static void stageEvent(const std::string& type, nlohmann::json params = nlohmann::json::object(), bool bubble = false);
    // To the dispatch observers, then to the bus.
    static void dispatch(CustomEvent& event);

    // The grid the pages are laid out for, and the least grid that holds them: a page's panel is
    // the dead columns and three tiles more wide, and a smaller tile is too small for a finger.
    static constexpr int DEFAULT_GRID_COLUMNS = 15;
    static constexpr int DEFAULT_GRID_ROWS = 10;
    static constexpr int MIN_GRID_COLUMNS = 9;
    static constexpr int MIN_GRID_ROWS = 7;
    static constexpr int MIN_TILE_SIZE = 24;

    static void calculateTileSize();
    // The grid settings when they fit the screen (else the default grid, with a warning), then
    // the tile size, the borders and the dead columns.
    static void calculateGridSize();
    static int tileSize();
    // The tile size as a length to lay pages out with.
    static float tileLength();
    // Scale at which texture art is drawn for a tile size: 0.5 on "web", else tileSize / 110 kept to 0.5 .. 1.
    static double computeAtlasScale(int tileSize);

    static std::string word(const std::string& id, bool upper = false);
    static nlohmann::json getConfig(const std::string& key);
    static std::string getPlacingSuffix(long n, bool includeNumber = true);
    static std::string getUnits(const nlohmann::json& n, const std::string& type, bool upper = true);
    static nlohmann::json& parseCurlies(nlohmann::json& texts, const nlohmann::json& values);
    static std::string convertDate(const std::string& date, const std::string& format);
    static std::string tournamentDateToString(const std::string& date);
    // The current local time as the six-field long date text, e.g. "Sun Apr 20 13:57:14 GMT+0100 2014".
    static std::string longDateNow();
    static std::string longDate(std::time_t time);
    static std::string generatePlatformID();
    static int gameModeLookup(const std::string& id);
    static int colour(const std::string& name);
    static std::string colourHex(const std::string& name);
    // A text style of the stylesheet's generic group, as a text field's "style" setting.
    static const nlohmann::json& textStyle(const std::string& name);
    static void log(const std::string& value);
    static void tweenManage(const std::string& action, bool tweens = true, bool delayedCalls = true);

    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);
    static std::string trim(const std::string& text);
    static std::vector<std::string> split(const std::string& text, char separator);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
};

} // namespace glimmet
