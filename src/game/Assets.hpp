// Static registry of loaded content: settings, texts, lists, raw sections and the content objects.
#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {
class AssetStore;
class Texture;
}

namespace glimmet {

class Dictionary;
class Stylesheet;
class PaletteHandler;
class LetterManager;
class SoundHandler;
class CookieManager;
class SpellingManager;

class Assets {
public:
    struct Language { std::string id, name; };
    struct Link { std::string id, icon, title, link; };
    struct Statistic { std::string id, units, gameType, type; };
    using FileParser = std::function<std::string(const std::string&)>;

    static std::map<std::string, std::string> config;
    // Settings that the command line replaces (the runner's --api), applied after config.xml is read.
    static std::map<std::string, std::string> configOverrides;
    static std::shared_ptr<Dictionary> dictionary;
    static std::vector<Language> languages;
    static std::vector<Link> links;
    static std::vector<Statistic> statistics;
    static std::map<std::string, int> icons;

    // Raw sections: each holds copies of the section's child elements, read by their own classes.
    static pugi::xml_document levels;
    static pugi::xml_document achievements;
    static pugi::xml_document credits;
    static pugi::xml_document footer;
    static pugi::xml_document tutorialLines;
    static pugi::xml_document tutorialText;
    static pugi::xml_document gameModes;
    static pugi::xml_document paletteRestrictions;

    static std::shared_ptr<Stylesheet> styles;
    static std::shared_ptr<PaletteHandler> palettes;
    static std::shared_ptr<LetterManager> letters;
    static std::shared_ptr<SoundHandler> sounds;
    static std::shared_ptr<CookieManager> cookie;
    static std::shared_ptr<SpellingManager> spelling;
    static std::shared_ptr<engine::AssetStore> assetStore;

    // Reads every section of config.xml; returns false (and leaves the registry empty) when the text is not XML.
    static bool configProcess(const pugi::xml_document& xml);
    static nlohmann::json getConfig(const std::string& key);
    // Same reading rule as getConfig, for a value text.
    static nlohmann::json readConfigValue(const std::string& text);

    static void setFilePath(const std::string& type, const std::string& path);
    static void setFileParser(FileParser parser);
    // "" for a file that could leave the asset folder (absolute, "..", backslash): names such as a
    // profile's language come from stored data and must not pick arbitrary files.
    static std::string getFilePath(const std::string& type, const std::string& file);

    // The text of an element: its text and CDATA children joined, as config.xml writes texts.
    static std::string elementText(const pugi::xml_node& element);

    // "library-" + library + "/" + id padded to four digits.
    static std::string textureName(const std::string& library, int id);
    static std::shared_ptr<engine::Texture> getTexture(const std::string& library, int id);
    // Glyph numbers through the letter store, and also before it exists (the table's letters; the
    // configured icons, -1 for an unknown one), so that items built early or in tests still draw.
    static int glyphFor(const std::string& character);
    static int iconFor(const std::string& name);

    static void initPalettes();
    static void processLoadedAssets(std::shared_ptr<engine::AssetStore> store);
    static void setCookieDefaults(const nlohmann::json& defaults, bool force = false);
    // At exit only: lets go of textures, fonts and sounds while the renderer and the audio device
    // that made them still exist.
    static void releaseMedia();

private:
    static std::map<std::string, std::string> s_filePaths;
    static FileParser s_fileParser;
};

} // namespace glimmet
