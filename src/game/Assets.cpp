// Reading of config.xml into the static registry, settings lookup, asset file paths and texture names.
#include "game/Assets.hpp"

#include "core/LetterTable.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/assets/PixelImage.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/apps/MobileApplication.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/preloader/FileParser.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace glimmet {

std::map<std::string, std::string> Assets::config;
std::map<std::string, std::string> Assets::configOverrides;
std::shared_ptr<Dictionary> Assets::dictionary;
std::vector<Assets::Language> Assets::languages;
std::vector<Assets::Link> Assets::links;
std::vector<Assets::Statistic> Assets::statistics;
std::map<std::string, int> Assets::icons;

pugi::xml_document Assets::levels;
pugi::xml_document Assets::achievements;
pugi::xml_document Assets::credits;
pugi::xml_document Assets::footer;
pugi::xml_document Assets::tutorialLines;
pugi::xml_document Assets::tutorialText;
pugi::xml_document Assets::gameModes;
pugi::xml_document Assets::paletteRestrictions;

std::shared_ptr<Stylesheet> Assets::styles;
std::shared_ptr<PaletteHandler> Assets::palettes;
std::shared_ptr<LetterManager> Assets::letters;
std::shared_ptr<SoundHandler> Assets::sounds;
std::shared_ptr<CookieManager> Assets::cookie;
std::shared_ptr<SpellingManager> Assets::spelling;
std::shared_ptr<engine::AssetStore> Assets::assetStore;

std::map<std::string, std::string> Assets::s_filePaths = {{"local", ""}, {"remote", ""}};
Assets::FileParser Assets::s_fileParser;

namespace {

constexpr std::string_view BLANKS = " \t\r\n";

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal numbers only: an optional sign, digits with an optional fraction (".5" and "5." too),
// an optional exponent. Words such as "inf" or "nan" and hexadecimal stay texts.
bool isDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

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

void clearRegistry()
{
    Assets::config.clear();
    Assets::dictionary = std::make_shared<Dictionary>();
    Assets::languages.clear();
    Assets::links.clear();
    Assets::statistics.clear();
    Assets::icons.clear();
    for (auto* doc : {&Assets::levels, &Assets::achievements, &Assets::credits, &Assets::footer, &Assets::tutorialLines,
             &Assets::tutorialText, &Assets::gameModes, &Assets::paletteRestrictions})
        doc->reset();
}

} // namespace

std::string Assets::elementText(const pugi::xml_node& element)
{
    std::string text;
    for (const auto& child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

bool Assets::configProcess(const pugi::xml_document& xml)
{
    clearRegistry();
    const pugi::xml_node root = xml.document_element();
    if (!root || std::string_view(root.name()) != "xml")
        return false;

    // Sections are read in a fixed order whatever their order in the file; a section written
    // twice is read twice, so its later items replace earlier ones with the same id.
    for (const auto& section : root.children("dictionary"))
        dictionary->addWords(section);
    for (const auto& section : root.children("config"))
        for (const auto& item : section.children("item"))
            config[item.attribute("id").as_string()] = elementText(item);
    for (const auto& section : root.children("languages"))
        for (const auto& item : section.children("item"))
            languages.push_back({item.attribute("id").as_string(), elementText(item)});
    for (const auto& section : root.children("links"))
        for (const auto& item : section.children("item"))
            links.push_back({item.attribute("id").as_string(), item.attribute("icon").as_string(),
                item.attribute("title").as_string(), elementText(item)});
    for (const auto& section : root.children("statistics"))
        for (const auto& item : section.children("item"))
            statistics.push_back({item.attribute("id").as_string(), item.attribute("units").as_string(),
                item.attribute("gameType").as_string(), item.attribute("type").as_string()});
    for (const auto& section : root.children("icons")) {
        for (const auto& item : section.children("item")) {
            // A glyph number that is not a whole number names no frame; leaving the icon out
            // makes its lookup give 0 like any other unknown icon.
            const auto value = readConfigValue(item.attribute("value").as_string());
            if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= std::numeric_limits<int>::max())
                icons[item.attribute("id").as_string()] = value.get<int>();
        }
    }

    for (const auto& section : root.children("achievements"))
        copyChildren(section, achievements);
    for (const auto& section : root.children("levels"))
        copyChildren(section, levels);
    for (const auto& section : root.children("footer"))
        copyChildren(section, footer);
    for (const auto& section : root.children("credits"))
        copyChildren(section, credits);
    for (const auto& section : root.children("tutorial")) {
        copyChildren(section, tutorialLines, "line");
        copyChildren(section, tutorialText, "item");
    }
    for (const auto& section : root.children("modes"))
        copyChildren(section, gameModes);
    for (const auto& section : root.children("palettes"))
        copyChildren(section, paletteRestrictions);
    for (const auto& [key, value] : configOverrides)
        config[key] = value;
    return true;
}

nlohmann::json Assets::getConfig(const std::string& key)
{
    const auto found = config.find(key);
    if (found == config.end())
        return nullptr;
    return readConfigValue(found->second);
}

nlohmann::json Assets::readConfigValue(const std::string& text)
{
    const std::string_view number = trimBlanks(text);
    if (number.empty())
        return 0;
    if (!isDecimalNumber(number))
        return text;

    const bool whole = number.find_first_of(".eE") == std::string_view::npos;
    if (whole) {
        const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc() && ptr == digits.data() + digits.size())
            return value;
    }
    const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(value))
        return text;
    return value;
}

void Assets::setFilePath(const std::string& type, const std::string& path)
{
    s_filePaths[type] = path;
}

void Assets::setFileParser(FileParser parser)
{
    s_fileParser = std::move(parser);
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
    const auto found = s_filePaths.find(type);
    const std::string path = (found == s_filePaths.end() ? std::string() : found->second) + file;
    return s_fileParser ? s_fileParser(path) : path;
}

std::string Assets::textureName(const std::string& library, int id)
{
    std::string number = std::to_string(id);
    if (number.size() < 4)
        number.insert(0, 4 - number.size(), '0');
    return "library-" + library + "/" + number;
}

std::shared_ptr<engine::Texture> Assets::getTexture(const std::string& library, int id)
{
    return assetStore ? assetStore->getTexture(textureName(library, id)) : nullptr;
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
        Helper::log("palette picture not read: " + error);
    }
    palettes = std::make_shared<PaletteHandler>(width, height, pixels);
}

void Assets::processLoadedAssets(std::shared_ptr<engine::AssetStore> store)
{
    assetStore = std::move(store);
    // Flat quads sample the atlas's white region, so that they share a batch with the glyphs.
    if (Helper::entry && assetStore->getTexture("white"))
        Helper::entry->renderer().setWhiteTexture(assetStore->getTexture("white"));
    if (auto xml = assetStore->getXml("config"); !xml || !configProcess(*xml))
        Helper::log("config.xml is missing or is not the game's configuration");
    setCookieDefaults(Constants::COOKIE_DEFAULTS(), false);
    Helper::calculateGridSize();
    letters = std::make_shared<LetterManager>();
    auto source = [weak = std::weak_ptr<engine::AssetStore>(assetStore)](const std::string& name) {
        auto held = weak.lock();
        return held ? held->getSound(name) : nullptr;
    };
    auto audio = Helper::entry ? Helper::entry->audio() : nullptr;
    sounds = std::make_shared<SoundHandler>(assetStore->soundNames(), source, SoundHandler::playerOutput(audio));
    styles = std::make_shared<Stylesheet>();
    styles->setFontScales(Helper::tileSize());
}

void Assets::setCookieDefaults(const nlohmann::json& defaults, bool force)
{
    if (!cookie || !defaults.is_object())
        return;
    for (const auto& [key, value] : defaults.items()) {
        const auto stored = cookie->getData(key);
        const bool empty = stored.is_null() || (stored.is_string() && stored.get<std::string>().empty())
                           || (stored.is_array() && stored.empty());
        if (force || empty) {
            cookie->saveData(key, value, true);
        }
    }
    for (const auto& key : cookie->topLevelKeys())
        if (!defaults.contains(key))
            cookie->deleteCookieVariable(key);
}

void Assets::releaseMedia()
{
    sounds.reset();
    assetStore.reset();
}

int Assets::glyphFor(const std::string& character)
{
    return letters ? letters->numberFromCharacter(character) : core::LetterTable::numberFromCharacter(character);
}

int Assets::iconFor(const std::string& name)
{
    if (letters)
        return letters->iconLookup(name);
    const auto found = icons.find(name);
    return found == icons.end() ? -1 : found->second;
}

} // namespace glimmet
