// Page: construction order of the template, the footer row, and the stock overlays a page places.
#include "game/templates/Page.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/templates/Overlay.hpp"

#include <cmath>
#include <utility>

namespace glimmet {

namespace {

// Used both as the fade's length and as the wait before removal, so the two stay in step.
constexpr double PRELOADER_FADE_TIME = 0.5;

// A width in the page's settings wins over the stage's, so a page can be laid out for another
// size; stageH does the same for the height.
float stageW(const nlohmann::json& config)
{
    return Record::real(config, "width", static_cast<float>(services().stageWidth));
}

float stageH(const nlohmann::json& config)
{
    return Record::real(config, "height", static_cast<float>(services().stageHeight));
}

// Only detaches the part: the caller's pointer stays set and running tweens are left alone. A part
// that is null or has no parent is passed over.
void dispose(const std::shared_ptr<engine::DisplayObject>& part)
{
    if (part && part->parent())
        part->parent()->removeChild(part.get());
}

} // namespace

// The constructor makes one layer for each name, in this order, and the page's other methods look
// them up by these names.
const std::vector<std::string>& Page::layerNames()
{
    static const std::vector<std::string> names = {"shadows", "quads",     "graphics", "text",
                                                   "items",   "interface", "border",   "tutorial"};
    return names;
}

// A shallow merge in which the given keys win: {"a":1,"b":2} with {"b":3} gives {"a":1,"b":3}. The
// settings are taken by value, so the caller's own object is unchanged, and anything but an object
// starts as an empty one.
nlohmann::json Page::withKeys(nlohmann::json config, const nlohmann::json& keys)
{
    if (!config.is_object())
        config = nlohmann::json::object();
    if (keys.is_object())
        for (const auto& [key, value] : keys.items())
            config[key] = value;
    return config;
}

// Fills the settings for a page still to be built, replacing any footer buttons already there. A
// group "x" gets the action "list-x", which reaches buttonClick on a click, and the name "mode-x".
void Page::addGameModeNav(nlohmann::json& config, const std::vector<std::string>& groups)
{
    if (!config.is_object())
        config = nlohmann::json::object();
    // One tile wide, matching the default button height, so the icon buttons come out square.
    config["footerButtonWidth"] = Helper::tileSize();
    nlohmann::json buttons = nlohmann::json::array();
    // Named for scripts and checks, as the buttons show only an icon.
    buttons.push_back({{"id", "all"}, {"icon", Assets::iconFor("all")}, {"iconScale", 0.9}, {"label", ""},
                       {"colour", Record::integer(config, "baseColour")}, {"action", "list-all"}, {"name", "mode-all"}});
    for (const auto& mode : groups) {
        // The records' mode list ends with their own "all" entry, which has its button above.
        if (mode == "all")
            continue;
        buttons.push_back({{"id", mode}, {"icon", Assets::iconFor(mode)}, {"iconScale", 0.9}, {"label", ""},
                           {"colour", Helper::colour("grey")}, {"action", "list-" + mode}, {"name", "mode-" + mode}});
    }
    config["footerButtons"] = buttons;
}

// Order matters here: defaults are merged before any setting is read, and the borders and layers
// are in place before the footer row, which uses both.
Page::Page(float x, float y, const nlohmann::json& given, Makers makers)
    : ViewItem(x, y, given)
    , m_makers(std::move(makers))
{
    const float t = static_cast<float>(Helper::tileSize());
    defineDefaults({{"music", ""},
                    {"musicTrack", -1},
                    {"musicVolume", 0.1},
                    {"footerButtons", nlohmann::json::array()},
                    {"footerButtonWidth", std::round(3 * t)},
                    {"footerButtonHeight", t},
                    {"headerInfo", {{"active", false}, {"title", ""}, {"colour", 0}, {"iconClose", ""}, {"iconBack", ""}}}});
    // Writing a key into a JSON string or number throws, so a headerInfo of another type is
    // swapped for an empty object before the method is set below.
    if (!config["headerInfo"].is_object())
        config["headerInfo"] = nlohmann::json::object();

    borderX = t;
    borderY = 0.6f * t;
    headerHeight = t;

    for (const auto& name : layerNames())
        addLayer(name, 0, 0, name == "interface");

    musicCheck();

    config["headerInfo"]["method"] = events::method::SETUP;
    Helper::stageEvent(events::HEADER, config["headerInfo"]);

    const nlohmann::json& buttons = config["footerButtons"];
    const bool hasFooter = buttons.is_array() && !buttons.empty();
    if (hasFooter)
        addFooterButtons(buttons);

    // What is left between the header and the bottom border, less 1.5 tiles when there is a
    // footer. With a tile of 100 and a stage height of 2000 that is 2000 - 100 - 60 - 150 = 1690,
    // or 1840 without one.
    contentHeight = stageH(config) - headerHeight - borderY - (hasFooter ? 1.5f * t : 0.0f);

    // Only clicks are passed on, reduced to their action text; other methods of the same event are
    // dropped.
    addListener(events::GENERIC_BUTTON, [this](CustomEvent& event) {
        if (event.method() == events::method::CLICK)
            buttonClick(Record::text(event.params, "action"));
    });

    services().useOSBackEvent = Record::isTrue(config, "useOSBackEvent");

    // Grids for one to four columns are prepared under the keys "1column" to "4column";
    // columnPosition works out other counts when asked.
    columnSpace = std::floor(0.5f * t);
    for (int n = 1; n <= 4; ++n)
        grids[std::to_string(n) + "column"] = setupColumns(n, columnSpace);

    // The "all" entry is left out, so gameModes holds only the single modes.
    for (const auto& mode : CookieManager::gameModes())
        if (mode != "all")
            gameModes.push_back(mode);
}

// A page without music stops what is playing, so silence is also a setting. This runs at
// construction and again on a MUSIC_CHECK event.
void Page::musicCheck()
{
    const std::string music = Record::text(config, "music");
    if (music.empty())
        services().sounds->stopMusic();
    else
        services().sounds->playMusic(music, Record::integer(config, "musicTrack", -1), Record::real(config, "musicVolume", 0.1f));
}

// Only announces the change; the page itself goes on until whoever handles the event acts. Params
// that are not an object are sent as an empty one.
void Page::redirect(const std::string& page, const nlohmann::json& params)
{
    Helper::stageEvent(events::PAGE, {{"method", events::method::CHANGE}, {"page", page},
                                     {"params", params.is_object() ? params : nlohmann::json::object()}});
}

// The returned "space" is the step from one column's left edge to the next, not the gap. On a
// stage of 1080 with borders of 100 and a gap of 50, two columns are (1080 - 200 - 50) / 2 = 415
// wide with a step of 465. A count below 1 is taken as 1.
nlohmann::json Page::setupColumns(int columns, float space) const
{
    const int n = std::max(1, columns);
    const float width = std::round((stageW(config) - 2 * borderX - static_cast<float>(n - 1) * space) / static_cast<float>(n));
    return {{"width", width}, {"space", width + space}};
}

// Columns count from 0: with a border of 100 and a step of 465 they start at 100 and 565. The
// contains test must stay, since reading a missing key from a const JSON object is undefined.
float Page::columnPosition(int columns, int column) const
{
    const auto key = std::to_string(columns) + "column";
    const float space = grids.contains(key) ? Record::real(grids[key], "space") : setupColumns(columns, columnSpace)["space"].get<float>();
    return borderX + static_cast<float>(column) * space;
}

// Splits the content height, less a border at top and bottom and the gaps between rows. For 1690
// with borders of 60, three rows and a gap of 50, a row is (1690 - 120 - 100) / 3 = 490. Rounding
// down keeps the rows from outgrowing the space.
float Page::calculateItemHeight(int rows, float space) const
{
    const int n = std::max(1, rows);
    return std::floor((contentHeight - 2 * borderY - static_cast<float>(n - 1) * space) / static_cast<float>(n));
}

// Whether a blocker exists is the only state: a second add does nothing and keeps the first alpha,
// and a removal without a blocker sends no event. The header is dimmed to match, so an alpha of
// 0.75 fades it to 0.25.
void Page::clickBlocker(bool add, float alpha)
{
    if (add && !blocker) {
        blocker = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", stageW(config)}, {"height", stageH(config)},
                                                                   {"colour", {0xFFFFFF}}, {"alpha", alpha}});
        (*layers)["interface"]->addChild(blocker);
        Helper::stageEvent(events::HEADER, {{"method", events::method::FADE}, {"value", 1 - alpha}});
    } else if (!add && blocker) {
        dispose(blocker);
        blocker.reset();
        Helper::stageEvent(events::HEADER, {{"method", events::method::FADE}, {"value", 1}});
    }
}

void Page::addDraglist(int pages)
{
    if (!m_makers.dragList) {
        Helper::log("page: no drag list available");
        return;
    }
    // The old list leaves the stage before the pointer is overwritten; otherwise it would stay in
    // the layer with the page no longer able to remove it.
    removePart(dragList);
    dragList = m_makers.dragList(0, headerHeight, {{"layers", layersId()}, {"width", stageW(config)},
                                                   {"height", contentHeight}, {"pages", std::max(1, pages)}});
    if (dragList)
        (*layers)["interface"]->addChild(dragList);
}

// One alert at a time: an earlier one goes first, together with its blocker, even when no new one
// can be made.
void Page::addAlertBox(const std::string& id, const std::string& type, nlohmann::json params)
{
    removeAlertBox();
    if (!m_makers.alertWindow) {
        Helper::log("page: no alert box available for '" + id + "'");
        return;
    }
    // The blocker joins the interface layer before the alert does, which makes the alert the later
    // child of the two.
    clickBlocker(true, ALERT_BLOCKER_ALPHA);
    const float t = static_cast<float>(Helper::tileSize());
    // Two tiles wider than the grid's "dead-columns": 8 of them with a tile of 100 give 1000.
    const float width = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 2) * t;
    const float height = std::round(4.2f * t);
    if (!params.is_object())
        params = nlohmann::json::object();
    // Set after the caller's params are taken in, so these keys replace any the caller gave.
    params["id"] = id;
    params["type"] = type;
    params["width"] = width;
    params["height"] = height;
    params["delay"] = 0;
    params["layers"] = layersId();
    alert = m_makers.alertWindow(std::round((stageW(config) - width) / 2), std::round((stageH(config) - height) / 2), params);
    if (alert)
        (*layers)["interface"]->addChild(alert);
}

// The blocker goes too, whoever added it, and the header returns to full alpha.
void Page::removeAlertBox()
{
    removePart(alert);
    clickBlocker(false);
}

void Page::addFooterButtons(const nlohmann::json& buttons)
{
    if (!buttons.is_array() || buttons.empty())
        return;
    if (!m_makers.footerButton) {
        Helper::log("page: no footer buttons available");
        return;
    }
    const float t = static_cast<float>(Helper::tileSize());
    const float w = Record::real(config, "footerButtonWidth", std::round(3 * t));
    const float h = Record::real(config, "footerButtonHeight", t);
    const float gap = std::round(0.15f * t);
    const auto n = static_cast<float>(buttons.size());
    // The last button has no gap after it. With buttons of 300, a gap of 15 and three of them, the
    // row is 3 * 315 - 15 = 930; on a stage of 1080 it starts at 75, and the buttons sit at 75,
    // 390 and 705.
    const float rowWidth = n * (w + gap) - gap;
    const float startX = std::round((stageW(config) - rowWidth) / 2);
    const float y = stageH(config) - (borderY + h);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A button's own keys win over these, but the row is still spaced by the common width.
        nlohmann::json settings = {{"layers", layersId()}, {"width", w}, {"height", h}};
        if (buttons[i].is_object())
            for (const auto& [key, value] : buttons[i].items())
                settings[key] = value;
        auto button = m_makers.footerButton(startX + static_cast<float>(i) * (w + gap), y, settings);
        // A button that could not be made leaves its slot empty; the others keep their places.
        if (!button)
            continue;
        (*layers)["quads"]->addChild(button);
        // Each button starts 0.05 after the one before it: 0.4, 0.45, 0.5 and so on.
        Fade::in(button, 1, 0.4 + 0.05 * static_cast<double>(i));
        footerButtons.push_back(button);
    }
}

// Runs in two stages: stage 1 starts the fade and books stage 2, and any other stage removes the
// preloader at once. Without a preloader nothing happens.
void Page::preloaderFadeRemove(double delay, int stage)
{
    if (!preload)
        return;
    if (stage != 1) {
        preloaderRemove();
        return;
    }
    // An overlay's parts sit in layers beside it, so it has to fade them itself; any other
    // preloader is faded as one object.
    if (auto panel = std::dynamic_pointer_cast<Overlay>(preload)) {
        panel->removeMe(PRELOADER_FADE_TIME, delay);
    } else {
        Fade::to(preload, 0.0f, PRELOADER_FADE_TIME, delay);
    }
    // A new owner cancels the pending second stage of an earlier fade.
    // The page owns the owner, so the call also ends with the page.
    m_preloaderTimer = std::make_shared<int>(0);
    services().juggler.delayCall([this] { preloaderFadeRemove(0, 2); }, PRELOADER_FADE_TIME + delay, m_preloaderTimer);
}

// Dropping the timer also cancels a second stage still waiting, so it cannot remove a preloader
// set later.
void Page::preloaderRemove()
{
    m_preloaderTimer.reset();
    removePart(preload);
}

void Page::showErrorPanel(const nlohmann::json& info, double delay)
{
    removeErrorPanel();
    if (!m_makers.errorPanel) {
        Helper::log("page: no error panel available");
        return;
    }
    const float t = static_cast<float>(Helper::tileSize());
    nlohmann::json settings = {{"layers", layersId()},
                               {"title", ""},
                               {"width", static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * t},
                               {"height", 6 * t},
                               {"delay", delay}};
    if (Record::has(config, "gameType"))
        settings["gameType"] = config["gameType"];
    // The caller's info is merged last and can replace any default, the width included, which is
    // why the position is worked out only afterwards.
    if (info.is_object())
        for (const auto& [key, value] : info.items())
            settings[key] = value;
    const auto at = getErrorPanelPosition(settings);
    error = m_makers.errorPanel(at.x, at.y, settings);
    if (error)
        (*layers)["items"]->addChild(error);
}

// Needs the width in the params to centre the panel: 900 on a stage of 1080 starts at 90. The top
// is 1.5 tiles below the grid's border.
engine::Point Page::getErrorPanelPosition(const nlohmann::json& params) const
{
    const float t = static_cast<float>(Helper::tileSize());
    return {std::round((stageW(config) - Record::real(params, "width")) / 2),
            std::round(Record::real(services().gridInfo, "borderY") + 1.5f * t)};
}

void Page::removeErrorPanel()
{
    removePart(error);
}

// Shows one message at a time, replacing the last. The field is half the stage in each direction
// and starts at a quarter, which centres it: on a width of 1080 it runs from 270 to 810.
void Page::simpleMessageDisplay(const std::string& text, double speed, double delay)
{
    simpleMessageRemove();
    const float w = stageW(config);
    const float h = stageH(config);
    const std::uint32_t colour = services().palettes->rgb(Record::integer(config, "baseColour"));
    nlohmann::json settings = {{"width", w / 2}, {"height", h / 2}, {"color", colour}, {"hAlign", "center"}, {"vAlign", "center"}};
    settings["style"] = services().styles->styleRecord("generic", "message");
    message = std::make_shared<QuickText>(w / 4, h / 4, text, settings);
    (*layers)["text"]->addChild(message);
    Fade::in(message, speed, delay);
}

void Page::simpleMessageRemove()
{
    if (message && message->parent())
        message->parent()->removeChild(message.get());
    message.reset();
}

void Page::pageEventHandle(const nlohmann::json& params)
{
    if (Record::text(params, "method") == events::method::MUSIC_CHECK)
        musicCheck();
}

// Takes the member by reference so that it is cleared as well as detached; a null part is fine, so
// callers need not check first.
void Page::removePart(std::shared_ptr<ViewItem>& part)
{
    dispose(part);
    part.reset();
}

// The timer goes first, because the call it owns holds a bare pointer to this page. The lines
// after it only drop the page's references and detach nothing themselves.
void Page::destroy()
{
    m_preloaderTimer.reset();
    footerButtons.clear();
    dragList.reset();
    alert.reset();
    error.reset();
    preload.reset();
    blocker.reset();
    message.reset();
    ViewItem::destroy();
}

} // namespace glimmet
