// Helper's services: the bus, texts and units, placeholders, dates, grid geometry and small string tools.
#include "game/Helper.hpp"

#include "core/Text.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Device.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/Stylesheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmet {

namespace {

constexpr std::array<const char*, 7> DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// gridInfo is a public record: read it without inserting keys or throwing on a wrong type.
double gridNumber(const char* key, double fallback)
{
    const auto found = services().gridInfo.find(key);
    return found != services().gridInfo.end() && found->is_number() ? found->get<double>() : fallback;
}

int gridValue(const char* key, int fallback)
{
    return static_cast<int>(gridNumber(key, fallback));
}

// A grid dimension from the settings: null when it is not set, a number when it is a whole
// number a grid could have, and the setting's text otherwise.
nlohmann::json gridSetting(const char* configKey)
{
    const auto value = Assets::getConfig(configKey);
    if (value.is_null() || (value.is_number_integer() && value.get<long long>() > 0 && value.get<long long>() <= 1000))
        return value;
    return value.is_string() ? value : nlohmann::json(value.dump());
}

// The grid of the settings when both are set to a grid that fits the screen; the default grid,
// with a warning, when one is not. Without settings the current grid stays.
void applyGridSettings()
{
    const auto columns = gridSetting("grid-columns");
    const auto rows = gridSetting("grid-rows");
    if (columns.is_null() && rows.is_null())
        return;
    auto& grid = services().gridInfo;
    const auto wantedColumns = columns.is_null() ? grid.value("columns", nlohmann::json()) : columns;
    const auto wantedRows = rows.is_null() ? grid.value("rows", nlohmann::json()) : rows;
    if (wantedColumns.is_number_integer() && wantedRows.is_number_integer()) {
        grid["columns"] = wantedColumns;
        grid["rows"] = wantedRows;
        Helper::calculateTileSize();
        if (wantedColumns.get<int>() >= Helper::MIN_GRID_COLUMNS && wantedRows.get<int>() >= Helper::MIN_GRID_ROWS
            && Helper::tileSize() >= Helper::MIN_TILE_SIZE)
            return;
    }
    auto shown = [](const nlohmann::json& value) {
        return value.is_null() ? std::string("unset") : value.is_string() ? value.get<std::string>() : value.dump();
    };
    engine::Log::warning("the grid settings grid-columns \"" + shown(columns) + "\" and grid-rows \"" + shown(rows)
                         + "\" make no grid that fits the " + std::to_string(services().screenWidth) + "x"
                         + std::to_string(services().screenHeight) + " screen (at least " + std::to_string(Helper::MIN_GRID_COLUMNS)
                         + " columns, " + std::to_string(Helper::MIN_GRID_ROWS) + " rows and tiles of "
                         + std::to_string(Helper::MIN_TILE_SIZE) + " px); the default " + std::to_string(Helper::DEFAULT_GRID_COLUMNS)
                         + "x" + std::to_string(Helper::DEFAULT_GRID_ROWS) + " grid is used. Fix them in _assets/config.xml");
    grid["columns"] = Helper::DEFAULT_GRID_COLUMNS;
    grid["rows"] = Helper::DEFAULT_GRID_ROWS;
}

std::string field(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

bool allDigits(const std::string& text, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

int daysInMonth(int month, int year)
{
    static constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[static_cast<std::size_t>(month - 1)];
}

} // namespace

void Helper::stageEvent(const std::string& type, nlohmann::json params, bool bubble)
{
    CustomEvent event {type, std::move(params), bubble, false};
    dispatch(event);
}

void Helper::dispatch(CustomEvent& event)
{
    auto& current = services();
    for (const auto& observer : current.dispatchObservers)
        observer(event);
    current.bus.dispatch(event.type, event);
}

void Helper::calculateTileSize()
{
    const int columns = gridValue("columns", DEFAULT_GRID_COLUMNS);
    const int rows = gridValue("rows", DEFAULT_GRID_ROWS);
    const double factor = gridNumber("factor", 0.98);
    int size = 0;
    if (columns > 0 && rows > 0) {
        const auto across = static_cast<int>(std::floor(services().screenWidth * factor / columns));
        const auto down = static_cast<int>(std::floor(services().screenHeight * factor / rows));
        size = std::max(0, std::min(across, down));
    }
    if (size % 2 != 0)
        --size;
    services().gridInfo["tileSize"] = size;
}

void Helper::calculateGridSize()
{
    applyGridSettings();
    calculateTileSize();

    const int columns = gridValue("columns", DEFAULT_GRID_COLUMNS);
    const int rows = gridValue("rows", DEFAULT_GRID_ROWS);
    const int size = tileSize();
    auto& gridInfo = services().gridInfo;
    gridInfo["borderX"] = static_cast<int>(std::floor((services().stageWidth - size * columns) / 2.0));
    gridInfo["borderY"] = static_cast<int>(std::floor((services().stageHeight - size * rows) / 2.0));
    const int deadColumns = columns % 2 == 0 ? 6 : 5;
    const int deadLeft = (columns - deadColumns) / 2 - 1;
    gridInfo["dead-columns"] = deadColumns;
    gridInfo["dead-left"] = deadLeft;
    gridInfo["dead-right"] = deadLeft + deadColumns;

    // Until now the distance is a share of a tile (below 1); turned into pixels only once, so a
    // second sizing does not multiply a pixel count by the tile size again.
    if (services().shadowDistance < 1)
        services().shadowDistance = std::ceil(services().shadowDistance * size);
}

int Helper::tileSize()
{
    return gridValue("tileSize", 0);
}

float Helper::tileLength()
{
    return static_cast<float>(tileSize());
}

double Helper::computeAtlasScale(int size)
{
    if (services().platform == "web")
        return 0.5;
    return std::min(1.0, std::max(0.5, size / 110.0));
}

std::string Helper::word(const std::string& id, bool upper)
{
    return services().dictionary->wordFetch(id, upper);
}

nlohmann::json Helper::getConfig(const std::string& key)
{
    return Assets::getConfig(key);
}

std::string Helper::getPlacingSuffix(long n, bool includeNumber)
{
    static constexpr std::array<const char*, 4> SUFFIXES = {"th", "st", "nd", "rd"};
    const long lastDigit = n % 10;
    // A negative number has a negative remainder, which names no entry of the list.
    const char* suffix = (n < 11 || n > 13) && lastDigit >= 0 && lastDigit < 4 ? SUFFIXES[static_cast<std::size_t>(lastDigit)] : "th";
    return includeNumber ? std::to_string(n) + suffix : std::string(suffix);
}

std::string Helper::getUnits(const nlohmann::json& n, const std::string& type, bool upper)
{
    const nlohmann::json number = n.is_string() ? Assets::readConfigValue(n.get<std::string>()) : n;
    const bool single = number.is_number() && number.get<double>() == 1.0;
    return word("units-" + type + (single ? "-single" : "-multiple"), upper);
}

nlohmann::json& Helper::parseCurlies(nlohmann::json& texts, const nlohmann::json& values)
{
    if (!values.is_object())
        return texts;
    auto fill = [&values](std::string& text) {
        for (const auto& [key, value] : values.items()) {
            const std::string replacement = Record::asText(value);
            replaceAll(text, "{" + key + "}", replacement);
            replaceAll(text, "{" + toUpper(key) + "}", toUpper(replacement));
        }
    };
    if (texts.is_string()) {
        auto filled = texts.get<std::string>();
        fill(filled);
        texts = filled;
    } else if (texts.is_object()) {
        for (auto& [name, field] : texts.items()) {
            if (!field.is_string())
                continue;
            auto filled = field.get<std::string>();
            fill(filled);
            field = filled;
        }
    }
    return texts;
}

std::string Helper::convertDate(const std::string& date, const std::string& format)
{
    const auto fields = split(date, ' ');
    std::string result = format;

    // Each step upper-cases the whole text whether or not its token occurs; "th" goes first, as
    // the only lower-case token, and the day and month names are mapped while still in their
    // stored mixed case.
    const auto day = Assets::readConfigValue(field(fields, 2));
    const std::string suffix = day.is_number_integer() ? getPlacingSuffix(day.get<long>(), false) : "th";
    replaceAll(result, "th", toUpper(suffix));

    replaceAll(result, "TIME", field(fields, 3));
    result = toUpper(result);

    replaceAll(result, "DAY", field(fields, 0));
    const auto days = getConfig("days");
    if (days.is_string()) {
        const auto names = split(days.get<std::string>(), ',');
        for (std::size_t i = 0; i < DAY_NAMES.size() && i < names.size(); ++i)
            replaceAll(result, DAY_NAMES[i], names[i]);
    }

    std::string paddedDay = field(fields, 2);
    if (paddedDay.size() < 2)
        paddedDay.insert(0, 2 - paddedDay.size(), '0');
    replaceAll(result, "DD", paddedDay);
    result = toUpper(result);

    replaceAll(result, "MMM", field(fields, 1));
    result = toUpper(result);

    replaceAll(result, "MM", field(fields, 1));
    for (std::size_t i = 0; i < MONTH_NAMES.size(); ++i) {
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        replaceAll(result, MONTH_NAMES[i], number);
    }

    const std::string year = field(fields, 5);
    replaceAll(result, "YYYY", year);
    result = toUpper(result);
    replaceAll(result, "YY", year.size() > 2 ? year.substr(2) : std::string());
    return toUpper(result);
}

std::string Helper::tournamentDateToString(const std::string& date)
{
    if (date.size() != 10 || !allDigits(date, 0, 2) || !allDigits(date, 3, 2) || !allDigits(date, 6, 4))
        return "";
    const int day = std::stoi(date.substr(0, 2));
    const int month = std::stoi(date.substr(3, 2));
    const int year = std::stoi(date.substr(6, 4));
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year))
        return "";

    std::tm local {};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    if (time == static_cast<std::time_t>(-1))
        return "";
    return longDate(time);
}

std::string Helper::longDate(std::time_t time)
{
    std::tm local {};
    if (!localtime_r(&time, &local))
        return "";
    char clock[16] = {};
    char zone[16] = {};
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    // Names from our own tables: the C library's would follow the device's language.
    return std::string(DAY_NAMES[static_cast<std::size_t>(local.tm_wday % 7)]) + " "
        + MONTH_NAMES[static_cast<std::size_t>(local.tm_mon % 12)] + " " + std::to_string(local.tm_mday) + " " + clock
        + " GMT" + zone + " " + std::to_string(local.tm_year + 1900);
}

std::string Helper::longDateNow()
{
    return longDate(services().clock());
}

std::string Helper::generatePlatformID()
{
    std::string id = toLower(services().deviceName);
    std::erase_if(id, [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return id;
}

int Helper::gameModeLookup(const std::string& id)
{
    int index = 0;
    int found = 0;
    for (const auto& item : services().sections.gameModes.children("item")) {
        if (id == item.attribute("id").as_string())
            found = index;
        ++index;
    }
    return found;
}

int Helper::colour(const std::string& name)
{
    return services().styles->getColour(name);
}

std::string Helper::colourHex(const std::string& name)
{
    return services().styles->getColourHex(name);
}

const nlohmann::json& Helper::textStyle(const std::string& name)
{
    return services().styles->styleRecord("generic", name);
}

// Letters of the Latin-1 range written in UTF-8 (two bytes, the first 0xC3) change case by
// 0x20 in their second byte, like ASCII; "français" must read "FRANÇAIS" on screen. Other
// multi-byte characters are left as they are.
std::string Helper::toUpper(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 0x20);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                text[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return text;
}

std::string Helper::toLower(std::string text)
{
    return core::Text::toLower(std::move(text));
}

std::string Helper::trim(const std::string& text)
{
    return std::string(core::Text::trim(text));
}

std::vector<std::string> Helper::split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void Helper::replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
}

void Helper::initialAppSetup(int stageWidth, int stageHeight, const std::string& runningPlatform, const nlohmann::json& launch)
{
    auto& current = services();
    // Texts from outside (an account's id and name) end up in the store, which writes text that is
    // not UTF-8 with replacement characters: made valid the same way once, here, an id is compared
    // exactly as it is stored, and a launch never takes a stored profile for a stranger.
    const auto valid = nlohmann::json::parse(
        (launch.is_object() ? launch : nlohmann::json::object()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        nullptr, false);
    current.parameters = valid.is_object() ? valid : nlohmann::json::object();
    current.platform = runningPlatform;
    const auto screen = engine::Device::screenSize();
    current.screenWidth = screen.width;
    current.screenHeight = screen.height;
    current.stageWidth = stageWidth;
    current.stageHeight = stageHeight;
    calculateTileSize();
    current.atlasScale = computeAtlasScale(tileSize());
    current.imageScale = current.atlasScale;
    current.movieScale = current.atlasScale;
    // The records store on the device and the spelling checker exist before anything loads: the
    // preloader's palette comes from the current profile.
    current.cookie = std::make_shared<CookieManager>(Constants::COOKIE_ID);
}

void Helper::postAppSetup()
{
    services().levels->processLevels();
    services().achievements->init();
    services().api = std::make_shared<APIHandler>(Record::asText(getConfig("api-path")));
}

void Helper::log(const std::string& value)
{
    engine::Log::info(value);
}

void Helper::tweenManage(const std::string& action, bool tweens, bool delayedCalls)
{
    auto& juggler = services().juggler;
    if (action == "pause")
        juggler.pause(tweens, delayedCalls);
    else if (action == "resume")
        juggler.resume(tweens, delayedCalls);
    else if (action == "purge")
        juggler.purge(tweens, delayedCalls);
}

} // namespace glimmet
