// Reading of config.xml into the services object, settings lookup, asset file paths and texture names.
#include "game/Assets.hpp"

#include "core/ConfigSettings.hpp"
#include "core/SettingValue.hpp"
#include "engine/log/Log.hpp"

#include "engine/assets/AssetStore.hpp"
#include "engine/assets/PixelImage.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/preloader/FileParser.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace glimmet {

namespace {

// Copies every child element of section named name (all of them when name is empty) into target,
// after what it holds already, so a section written twice adds up in file order.
void copyChildren(const pugi::xml_node& section, pugi::xml_document& target, const char* name = "")
{
    for (const auto& child : section.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (*name != '\0' && std::string_view(child.name()) != name)
            continue;
        target.append_copy(child);
    }
}

void clearContent(Services& content)
{
    content.config.clear();
    content.dictionary = std::make_shared<Dictionary>();
    content.languages.clear();
    content.links.clear();
    content.statistics.clear();
    content.icons.clear();
    auto& sections = content.sections;
    for (auto* doc : {&sections.levels, &sections.achievements, &sections.credits, &sections.footer, &sections.tutorialLines,
             &sections.tutorialText, &sections.gameModes, &sections.paletteRestrictions})
        doc->reset();
}

} // namespace

std::string Assets::elementText(const pugi::xml_node& element)
{
    return core::ConfigSettings::elementText(element);
}

bool Assets::configProcess(const pugi::xml_document& xml)
{
    auto& content = services();
    auto& config = content.config;
    auto& sections = content.sections;
    clearContent(content);
    const pugi::xml_node root = xml.document_element();
    if (!root || std::string_view(root.name()) != "xml")
        return false;

    // Sections are read in a fixed order whatever their order in the file; a section written
    // twice is read twice, so its later items replace earlier ones with the same id.
    for (const auto& section : root.children("dictionary"))
        content.dictionary->addWords(section);
    config = core::ConfigSettings::read(root);
    content.languages = readLanguages(xml);
    for (const auto& section : root.children("links"))
        for (const auto& item : section.children("item"))
            content.links.push_back({item.attribute("id").as_string(), item.attribute("icon").as_string(),
                item.attribute("title").as_string(), elementText(item)});
    for (const auto& section : root.children("statistics"))
        for (const auto& item : section.children("item"))
            content.statistics.push_back({item.attribute("id").as_string(), item.attribute("units").as_string(),
                item.attribute("gameType").as_string(), item.attribute("type").as_string()});
    for (const auto& section : root.children("icons")) {
        for (const auto& item : section.children("item")) {
            // A glyph number that is not a whole number names no frame; leaving the icon out
            // makes its lookup give 0 like any other unknown icon.
            const auto value = readConfigValue(item.attribute("value").as_string());
            if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= std::numeric_limits<int>::max())
                content.icons[item.attribute("id").as_string()] = value.get<int>();
        }
    }

    for (const auto& section : root.children("achievements"))
        copyChildren(section, sections.achievements);
    for (const auto& section : root.children("levels"))
        copyChildren(section, sections.levels);
    for (const auto& section : root.children("footer"))
        copyChildren(section, sections.footer);
    for (const auto& section : root.children("credits"))
        copyChildren(section, sections.credits);
    for (const auto& section : root.children("tutorial")) {
        copyChildren(section, sections.tutorialLines, "line");
        copyChildren(section, sections.tutorialText, "item");
    }
    for (const auto& section : root.children("modes"))
        copyChildren(section, sections.gameModes);
    for (const auto& section : root.children("palettes"))
        copyChildren(section, sections.paletteRestrictions);
    for (const auto& [key, value] : content.configOverrides)
        config[key] = value;
    return true;
}

std::vector<Assets::Language> Assets::readLanguages(const pugi::xml_document& xml)
{
    std::vector<Language> languages;
    for (const auto& section : xml.document_element().children("languages"))
        for (const auto& item : section.children("item"))
            languages.push_back({item.attribute("id").as_string(), elementText(item)});
    return languages;
}

nlohmann::json Assets::getConfig(const std::string& key)
{
    const auto& config = services().config;
    const auto found = config.find(key);
    if (found == config.end())
        return nullptr;
    return readConfigValue(found->second);
}

std::string Assets::getConfigText(const std::string& key)
{
    const auto& config = services().config;
    const auto found = config.find(key);
    return found == config.end() ? std::string() : found->second;
}

nlohmann::json Assets::readConfigValue(const std::string& text)
{
    return core::SettingValue::read(text);
}

void Assets::setFilePath(const std::string& type, const std::string& path)
{
    services().filePaths[type] = path;
}

void Assets::setFileParser(FileParser parser)
{
    services().fileParser = std::move(parser);
}

std::string Assets::getFilePath(const std::string& type, const std::string& file)
{
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos || file.find('\0') != std::string::npos)
        return "";
    std::size_t start = 0;
    while (start <= file.size()) {
        std::size_t end = file.find('/', start);
        if (end == std::string::npos)
            end = file.size();
        if (file.compare(start, end - start, "..") == 0)
            return "";
        start = end + 1;
    }
    const auto& content = services();
    const auto found = content.filePaths.find(type);
    const std::string path = (found == content.filePaths.end() ? std::string() : found->second) + file;
    return content.fileParser ? content.fileParser(path) : path;
}

namespace {

// Numbers past this are looked up by name each time instead of kept in a table.
constexpr int MAX_NUMBERED_TEXTURE = 4096;

void writeTextureName(std::string& out, const std::string& library, int id)
{
    char digits[16];
    const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, id).ptr - digits);
    out.assign("library-");
    out += library;
    out += '/';
    if (length < 4)
        out.append(4 - length, '0');
    out.append(digits, length);
}

} // namespace

std::string Assets::textureName(const std::string& library, int id)
{
    std::string name;
    writeTextureName(name, library, id);
    return name;
}

std::shared_ptr<engine::Texture> Assets::getTexture(const std::string& library, int id)
{
    // Asked for every part of every tile shown: each number is looked up by name once, and then read
    // from its library's table until the store's textures change. The table holds them weakly, as the
    // store alone decides how long a texture lives (releaseMedia lets go of them all).
    struct Slot {
        std::weak_ptr<engine::Texture> texture;
        bool known = false;
    };
    struct Library {
        std::string name;
        std::vector<Slot> slots;
    };
    static thread_local std::vector<Library> tables;
    static thread_local std::uint64_t version = 0;
    static thread_local std::string name;
    const engine::AssetStore& store = *services().assetStore;
    if (version != store.textureVersion()) {
        tables.clear();
        version = store.textureVersion();
    }
    auto lookUp = [&] {
        writeTextureName(name, library, id);
        return store.getTexture(name);
    };
    if (id < 0 || id >= MAX_NUMBERED_TEXTURE)
        return lookUp();
    auto table = std::find_if(tables.begin(), tables.end(), [&](const Library& entry) { return entry.name == library; });
    if (table == tables.end())
        table = tables.insert(tables.end(), Library{library, {}});
    if (static_cast<std::size_t>(id) >= table->slots.size())
        table->slots.resize(static_cast<std::size_t>(id) + 1);
    Slot& slot = table->slots[static_cast<std::size_t>(id)];
    if (!slot.known) {
        auto texture = lookUp();
        slot = {texture, true};
        return texture;
    }
    return slot.texture.lock();
}

void Assets::initPalettes()
{
    // The palette picture ships beside the asset folders and is read at once, before anything
    // else loads, so that the preloader already wears the player's colours.
    std::string error;
    const auto picture = engine::PixelImage::load(glimmet::FileParser::parse("_assets/Palettes.png"), &error);
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    if (picture) {
        width = picture->width;
        height = picture->height;
        pixels.reserve(picture->rgba.size());
        for (auto rgba : picture->rgba)
            pixels.push_back((rgba >> 8) | ((rgba & 0xFF) << 24));
    } else {
        engine::Log::error("palette picture _assets/Palettes.png not read: " + error
                           + "; reinstall the game (or rebuild its assets) to replace it");
    }
    services().palettes = std::make_shared<PaletteHandler>(width, height, pixels);
}

bool Assets::processLoadedAssets(std::shared_ptr<engine::AssetStore> store)
{
    auto& content = services();
    content.assetStore = std::move(store);
    // Flat quads sample the atlas's white region, so that they share a batch with the glyphs.
    if (auto white = content.assetStore->getTexture("white"))
        content.useWhiteTexture(white);
    // Without its configuration the game would start onto missing texts: the caller stops instead,
    // before anything reaches the player's records. Its sections are copied out, so the document
    // itself is let go of.
    if (auto xml = content.assetStore->takeXml("config"); !xml || !configProcess(*xml))
        return false;
    setCookieDefaults(Constants::COOKIE_DEFAULTS(), false);
    Helper::calculateGridSize();
    content.letters = std::make_shared<LetterManager>(content.random.visuals());
    auto source = [weak = std::weak_ptr<engine::AssetStore>(content.assetStore)](const std::string& name) {
        auto held = weak.lock();
        return held ? held->getSound(name) : nullptr;
    };
    content.sounds = std::make_shared<SoundHandler>(content.assetStore->soundNames(), source, SoundHandler::playerOutput(content.audio));
    content.styles = std::make_shared<Stylesheet>();
    content.styles->setFontScales(Helper::tileSize());
    return true;
}

void Assets::setCookieDefaults(const nlohmann::json& defaults, bool force)
{
    if (!defaults.is_object())
        return;
    auto& cookie = services().cookie;
    bool changed = false;
    for (const auto& [key, value] : defaults.items()) {
        const auto stored = cookie->getData(key);
        const bool empty = stored.is_null() || (stored.is_string() && stored.get<std::string>().empty())
                           || (stored.is_array() && stored.empty());
        if (force || empty) {
            cookie->saveData(key, value);
            changed = true;
        }
    }
    for (const auto& key : cookie->topLevelKeys())
        if (!defaults.contains(key))
            cookie->deleteCookieVariable(key);
    // One write for all of them: a first launch must not sync the whole store once per key.
    if (changed)
        cookie->save();
}

void Assets::releaseMedia()
{
    auto& content = services();
    content.sounds = SoundHandler::silent();
    content.assetStore = std::make_shared<engine::AssetStore>();
}

int Assets::glyphFor(const std::string& character)
{
    return services().letters->numberFromCharacter(character);
}

int Assets::iconFor(const std::string& name)
{
    const auto found = services().icons.find(name);
    return found == services().icons.end() ? -1 : found->second;
}

} // namespace glimmet
