// Reading of the loaded content into the current services object: config.xml, file paths, textures, glyphs.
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

class Assets {
public:
    struct Language { std::string id, name; };
    struct Link { std::string id, icon, title, link; };
    struct Statistic { std::string id, units, gameType, type; };
    using FileParser = std::function<std::string(const std::string&)>;

    // Reads every section of config.xml; returns false (and leaves the content empty) when the text is not XML.
    static bool configProcess(const pugi::xml_document& xml);
    // The dictionary languages that a configuration offers, the default first.
    static std::vector<Language> readLanguages(const pugi::xml_document& xml);
    static nlohmann::json getConfig(const std::string& key);
    // The setting's text as config.xml gives it; "" for a setting it does not have.
    static std::string getConfigText(const std::string& key);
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
    // Glyph and icon numbers through the letter store (an unknown icon is 0).
    static int glyphFor(const std::string& character);
    // The configured icon's glyph; -1 (no icon, rather than some letter) for an unknown name,
    // before the content's letter store replaces the first one as after.
    static int iconFor(const std::string& name);

    static void initPalettes();
    // False, with nothing set up, when the store holds no configuration that config.xml could be.
    static bool processLoadedAssets(std::shared_ptr<engine::AssetStore> store);
    static void setCookieDefaults(const nlohmann::json& defaults, bool force = false);
    // At exit only: lets go of textures, fonts and sounds while the renderer and the audio device
    // that made them still exist; an empty store and silent sounds take their place.
    static void releaseMedia();
};

} // namespace glimmet
