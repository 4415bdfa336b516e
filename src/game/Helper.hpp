// Static global state of the running game and its small services: bus, texts, units, dates, grid.
#pragma once

#include "CustomEvent.hpp"
#include "engine/events/EventBus.hpp"

#include <nlohmann/json.hpp>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {
class Stage;
}

namespace glimmet {

class AchievementList;
class DebugConsole;
class LevelList;
class MobileApplication;

class Helper {
public:
    using Bus = engine::EventBus<CustomEvent>;

    // Set by initialAppSetup; every bus event travels on this stage's bus.
    static std::shared_ptr<engine::Stage> stage;
    static std::shared_ptr<DebugConsole> debug;
    static double atlasScale;
    static std::string platform;
    static std::string version;
    static bool useOSBackEvent;
    static bool appActive;
    static nlohmann::json parameters;
    // columns, rows, factor, tileSize, borderX, borderY, dead-columns, dead-left, dead-right
    static nlohmann::json gridInfo;
    static std::shared_ptr<LevelList> levels;
    static std::shared_ptr<AchievementList> achievements;

    // Full-screen size of the device in pixels (not the stage): the tile size follows it.
    static int screenWidth;
    static int screenHeight;
    static int stageWidth;
    static int stageHeight;

    // Operating system, manufacturer and runtime type joined by "-"; the platform layer may replace it.
    static std::string deviceName;

    // The entry object, set by initialAppSetup.
    static MobileApplication* entry;
    // Observers of the whole run, for the headless runner's trace: every dispatch and every log line.
    static std::function<void(const CustomEvent&)> onDispatch;
    static std::function<void(const std::string&)> onLog;

    // Called once by the entry before any asset loads: parameters, debug console, tile size, atlas scale.
    static void initialAppSetup(MobileApplication& entry, const std::string& platform, const nlohmann::json& parameters);
    // Called once when assets and the dictionary are ready: story challenges, then the awards that count them.
    static void postAppSetup();

    static Bus& bus();
    static void stageEvent(const std::string& type, nlohmann::json params = nlohmann::json::object(), bool bubble = false);

    static void calculateTileSize();
    static void calculateGridSize();
    static int tileSize();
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
    static void log(const std::string& value);
    static void tweenManage(const std::string& action, bool tweens = true, bool delayedCalls = true);

    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);
    static std::string trim(const std::string& text);
    static std::vector<std::string> split(const std::string& text, char separator);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
};

} // namespace glimmet
