// The services of one running game: content read from config.xml, the content objects, the
// records store, the bus, the clock and the shell's run state, owned by the application.
#pragma once

#include "core/RandomStreams.hpp"
#include "engine/animation/Juggler.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/events/EventBus.hpp"
#include "engine/log/Log.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/CustomEvent.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {
class AssetStore;
class AudioPlayer;
class Texture;
}

namespace glimmet {

class AchievementList;
class APIHandler;
class CookieManager;
class Dictionary;
class LetterManager;
class LevelList;
class PaletteHandler;
class SoundHandler;
class SpellingManager;
class Stylesheet;

// Every object here exists from construction on: before anything loads they are empty (no texts,
// an in-memory records store, a silent sound output, the letter table's letters), so readers
// never test for a missing service. The application replaces them as the content arrives.
class Services {
public:
    using Bus = engine::EventBus<CustomEvent>;

    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Makes a services object the one that services() returns while the guard lives; the one that
    // was current before comes back when it goes, so guards nest.
    class Current {
    public:
        explicit Current(Services& services);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        Services* m_previous;
    };

    // Content of config.xml.
    std::map<std::string, std::string> config;
    // Settings that the command line replaces (the runner's --api), applied after config.xml is read.
    std::map<std::string, std::string> configOverrides;
    std::shared_ptr<Dictionary> dictionary;
    std::vector<Assets::Language> languages;
    std::vector<Assets::Link> links;
    std::vector<Assets::Statistic> statistics;
    std::map<std::string, int> icons;
    // Raw sections: each holds copies of the section's child elements, read by their own classes.
    struct Sections {
        pugi::xml_document levels;
        pugi::xml_document achievements;
        pugi::xml_document credits;
        pugi::xml_document footer;
        pugi::xml_document tutorialLines;
        pugi::xml_document tutorialText;
        pugi::xml_document gameModes;
        pugi::xml_document paletteRestrictions;
    } sections;
    std::map<std::string, std::string> filePaths = {{"local", ""}, {"remote", ""}};
    Assets::FileParser fileParser;

    // Content objects and the records store.
    std::shared_ptr<Stylesheet> styles;
    std::shared_ptr<PaletteHandler> palettes;
    std::shared_ptr<LetterManager> letters;
    std::shared_ptr<SoundHandler> sounds;
    std::shared_ptr<CookieManager> cookie;
    std::shared_ptr<SpellingManager> spelling;
    std::shared_ptr<engine::AssetStore> assetStore;
    std::shared_ptr<LevelList> levels;
    std::shared_ptr<AchievementList> achievements;
    // Requests to the tournament service.
    std::shared_ptr<APIHandler> api;

    // Every bus event of the game; see Helper::stageEvent.
    Bus bus;
    // Drives every tween, delayed call and movie clip of the game; advanced once per frame while
    // the framework runs, and not at all while the application is in the background.
    engine::Juggler juggler;
    // Hardware key-down notices that reach screens (typing names); the back key is handled by the application.
    engine::EventBus<const engine::AppHost::Key> keyDown;

    // Run state of the shell, set by Helper::initialAppSetup.
    double atlasScale = 0.5;
    std::string platform;
    std::string version = "0.1";
    bool useOSBackEvent = true;
    bool appActive = true;
    nlohmann::json parameters = nlohmann::json::object();
    // columns, rows, factor, tileSize, borderX, borderY, dead-columns, dead-left, dead-right
    nlohmann::json gridInfo = {{"columns", 15}, {"rows", 10}, {"factor", 0.98}};
    // Full-screen size of the device in pixels (not the stage): the tile size follows it.
    int screenWidth = 0;
    int screenHeight = 0;
    int stageWidth = 0;
    int stageHeight = 0;
    // Operating system, manufacturer and runtime type joined by "-"; the platform layer may replace it.
    std::string deviceName = "linux-desktop-sdl";
    // Drop-shadow offset: a share of the tile size (below 1) until the grid is sized, from then
    // on a whole number of pixels (Helper::calculateGridSize replaces it once).
    double shadowDistance = Constants::SHADOW_DISTANCE_SHARE;
    // Scales at which items draw atlas images, movie clips and text sizes unless told otherwise:
    // images and clips follow the atlas scale once the tile size is known.
    double imageScale = 1;
    double movieScale = 1;
    double textScale = 1;
    // Folder of the device's private data, where the records store opens: set from --save-dir or
    // SDL_GetPrefPath before the store opens.
    std::filesystem::path dataFolder;
    // The wall clock, in seconds since the epoch: every date the game shows or keeps is read from
    // it, so a test can fix the day.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    // The run's random streams, all seeded from the one seed of the run (the headless runner's --seed).
    core::RandomStreams random;

    // What the shell hands to the application without knowing it: the audio device that sounds
    // play on (none: silent) and the renderer's white region for flat quads.
    std::shared_ptr<engine::AudioPlayer> audio;
    std::function<void(const std::shared_ptr<engine::Texture>&)> useWhiteTexture;

    // Observers of the whole run that the application registers: the debug console and the
    // headless runner's trace. Each sees every dispatch or every log line.
    std::vector<std::function<void(const CustomEvent&)>> dispatchObservers;
    std::vector<std::function<void(const std::string&)>> logSinks;
    // Told of every sound that starts and of the music stopping: {method: "music", "effect" or
    // "stop", name}.
    std::vector<std::function<void(const nlohmann::json&)>> soundObservers;

private:
    // Hands every line of the log, whatever its level, to logSinks.
    engine::Log::Subscription m_logWatch;
};

// The current services object: the application's, or a test's fresh one.
Services& services();

} // namespace glimmet
