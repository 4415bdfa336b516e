// Overlay: build and layout of a panel, its staggered fade, tab switching and content builders.
#include "game/templates/Overlay.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/apps/Framework.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmet {

namespace {

const engine::Transition EASE_IN_OUT_QUAD{engine::Ease::Quad, engine::EaseMode::InOut};
constexpr std::uint32_t TITLE_TWO_FLIPPED = 0xDEDEDE;
constexpr double INTRO_FADE_TIME = 0.5;
constexpr double INTRO_FADE_DELAY = 0.2;
constexpr double LIST_ACTIVATE_DELAY = 0.4;

float tile()
{
    return static_cast<float>(Helper::tileSize());
}

nlohmann::json overlayStyle(const std::string& name)
{
    return Assets::styles ? Assets::styles->getStyle("overlay", name).toJson() : nlohmann::json::object();
}

std::uint32_t paletteColour(int index, int palette = -1)
{
    return static_cast<std::uint32_t>(Assets::palettes ? Assets::palettes->getColour(index, palette) : 0) & 0xFFFFFF;
}

template <typename T>
void fadeTo(const std::shared_ptr<T>& part, float target, double speed, double delay,
            std::function<void()> done = nullptr)
{
    if (!part)
        return;
    Framework::juggler().removeTweens(part);
    auto tween = Framework::juggler().tween(part, speed, EASE_IN_OUT_QUAD);
    tween->animate(part, &T::alpha, [](T& p, float a) { p.setAlpha(a); }, target);
    tween->setDelay(delay);
    if (done)
        tween->onComplete(std::move(done));
}

template <typename T>
void dispose(std::shared_ptr<T>& part)
{
    if (!part)
        return;
    Framework::juggler().removeTweens(part);
    part->removeFromParent();
    part.reset();
}

// A record value as the player reads it: a text as it is, a whole number without a fraction.
std::string numberText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_float() && std::isfinite(value.get<double>()) && value.get<double>() == std::floor(value.get<double>()) &&
        std::fabs(value.get<double>()) < 9e15)
        return std::to_string(static_cast<long long>(value.get<double>()));
    return value.is_null() ? "0" : value.dump();
}

std::string firstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

} // namespace

const std::vector<std::string>& Overlay::maskedLayerNames()
{
    static const std::vector<std::string> names = {"shadows", "quads-masked", "graphics-masked", "text-masked"};
    return names;
}

Overlay::Overlay(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", 200},           {"height", 200},          {"title", ""},
                    {"titleTwo", ""},         {"body", ""},             {"bodyAlign", "top"},
                    {"delay", 0},             {"flipTitleColours", false}, {"useMaskedLayers", true},
                    {"colour", 0},            {"palette", -1},          {"actOnPaletteChange", false},
                    {"autoShow", true},       {"autoShowSpeed", 0.5},   {"buttonWidth", -1},
                    {"buttonHeight", -1},     {"buttonSpaceX", 0},      {"buttonSpaceY", 0},
                    {"titleStyle", "title"},  {"titleTwoStyle", "title-two"}, {"smallButtons", false},
                    {"friendsTabID", ""},     {"headerHeight", -1},     {"showLogo", false}});
    const float t = tile();
    marginTitleX = 0.1f * t;
    marginX = 0.5f * t;
    marginY = 0.3f * t;
    itemWidth = panelWidth() - 2 * marginX;
    itemHeight = std::round(0.6f * t);
    itemSpaceY = itemHeight + std::round(0.2f * t);
    tabHeight = std::floor(0.66f * t);
}

float Overlay::panelWidth() const
{
    return std::max(0.0f, Record::real(config, "width", 200));
}

float Overlay::panelHeight() const
{
    return std::max(0.0f, Record::real(config, "height", 200));
}

void Overlay::init()
{
    const float t = tile();
    const float w = panelWidth();
    const float h = panelHeight();
    const float px = baseX;
    const float py = baseY;
    const bool flip = Record::isTrue(config, "flipTitleColours");

    if (!Record::text(config, "friendsTabID").empty())
        tabList.push_back({{"id", "friends"}, {"title", Helper::word("game-level-friends", true)}});

    addMissingLayers();
    if (Record::isTrue(config, "useMaskedLayers"))
        addMaskedLayers();

    if (Record::isTrue(config, "smallButtons")) {
        config["buttonWidth"] = std::floor(0.6f * t);
        config["buttonHeight"] = std::floor(0.6f * t);
        config["buttonSpaceX"] = std::floor(0.2f * t);
        config["buttonSpaceY"] = std::floor(0.3f * t);
    }

    const int colour = Record::integer(config, "colour");
    const int palette = Record::integer(config, "palette", -1);
    m_colour = paletteColour(colour, palette);

    const float d = static_cast<float>(Constants::SHADOW_DISTANCE);
    m_shadow = std::make_shared<QuickQuad>(px + d, py + d, nlohmann::json{{"width", w}, {"height", h}, {"colour", 0x000000}, {"alpha", 0}});
    (*layers)["shadows"]->addChild(m_shadow);

    const bool hasTitleTwo = !Record::text(config, "titleTwo").empty();
    if (!Record::text(config, "title").empty() || Record::isTrue(config, "showLogo")) {
        topHeight = std::min(h, std::round((hasTitleTwo ? 1.35f : 1.2f) * t));
        if (const float given = Record::real(config, "headerHeight", -1); given != -1)
            topHeight = std::clamp(given, 0.0f, h);
    }

    m_titleBar = std::make_shared<QuickQuad>(px, py, nlohmann::json{{"width", w}, {"height", topHeight},
                                                                    {"colour", flip ? m_colour : 0xFFFFFFu}, {"alpha", 0}});
    (*layers)["quads"]->addChild(m_titleBar);
    if (h - topHeight > 0) {
        m_body = std::make_shared<QuickQuad>(px, py + topHeight, nlohmann::json{{"width", w}, {"height", h - topHeight},
                                                                               {"colour", Helper::colour("greyOverlay")},
                                                                               {"alpha", 0}});
        (*layers)["quads"]->addChild(m_body);
    }

    const float titleWidth = std::max(0.0f, w - 2 * marginTitleX);
    m_title = std::make_shared<QuickText>(px + marginTitleX, py, Record::text(config, "title"),
                                          nlohmann::json{{"style", overlayStyle(Record::text(config, "titleStyle", "title"))},
                                                         {"width", titleWidth}, {"height", topHeight},
                                                         {"color", flip ? 0xFFFFFFu : m_colour}, {"alpha", 0}});
    if (!Record::text(config, "title").empty()) {
        const auto bounds = m_title->textBounds();
        m_title->setY(std::round(py + (topHeight - bounds.height) / 2 - bounds.y));
    }
    m_title->baseY = m_title->y();
    (*layers)["text"]->addChild(m_title);

    if (Record::isTrue(config, "showLogo")) {
        m_logo = std::make_shared<Logo>(px, py);
        m_logo->setAlpha(0);
        (*layers)["graphics"]->addChild(m_logo);
        // The logo's art is drawn at the atlas scale; on a small screen it would be wider than a
        // narrow panel, so it shrinks to fit the title bar, keeping a margin on every side.
        const auto natural = m_logo->getBounds(m_logo.get());
        const float margin = 0.25f * static_cast<float>(Helper::tileSize());
        if (natural.width > 0 && natural.height > 0) {
            const float fit = std::min({1.0f, (w - 2 * margin) / natural.width, (topHeight - margin) / natural.height});
            m_logo->setScale(std::max(0.1f, fit));
        }
        auto bounds = m_logo->getBounds(m_logo.get());
        bounds = {bounds.x * m_logo->scaleX(), bounds.y * m_logo->scaleY(), bounds.width * m_logo->scaleX(),
                  bounds.height * m_logo->scaleY()};
        const float lx = std::round(px + (w - bounds.width) / 2 - bounds.x);
        const float ly = std::round(py + (topHeight - bounds.height) / 2 - bounds.y);
        m_logo->setPosition(lx, ly);
        m_logo->baseX = lx;
        m_logo->baseY = ly;
    }

    if (hasTitleTwo) {
        const float nudge = std::round(-(static_cast<float>(Helper::atlasScale) / 0.5f));
        const auto titleBounds = m_title->textBounds();
        // The second title is one line under the first: a longer text shrinks to fit rather than
        // wrapping onto the title above it.
        const auto twoStyle = overlayStyle(Record::text(config, "titleTwoStyle", "title-two"));
        const float oneLine = std::ceil(Record::real(twoStyle, "size", 20) * 1.4f);
        m_titleTwo = std::make_shared<QuickText>(px + marginTitleX, 0, Record::text(config, "titleTwo"),
                                                 nlohmann::json{{"style", twoStyle}, {"width", titleWidth},
                                                                {"height", std::min(topHeight, oneLine)},
                                                                {"autoScale", true}, {"alpha", 0}});
        if (flip)
            m_titleTwo->setColour(TITLE_TWO_FLIPPED);
        const auto twoBounds = m_titleTwo->textBounds();
        m_titleTwo->setY(m_title->y() + titleBounds.y + titleBounds.height + nudge - twoBounds.y);
        const float lift = std::round((twoBounds.height + twoBounds.y + nudge) / 2);
        m_title->setY(m_title->y() - lift);
        m_titleTwo->setY(m_titleTwo->y() - lift);
        m_title->baseY = m_title->y();
        m_titleTwo->baseY = m_titleTwo->y();
        (*layers)["text"]->addChild(m_titleTwo);
    }

    setContentPosition();

    if (const std::string body = Record::text(config, "body"); !body.empty()) {
        const std::string align = Record::text(config, "bodyAlign", "top");
        m_bodyText = std::make_shared<QuickText>(
            xPos, yPos - 10 * static_cast<float>(Helper::atlasScale), body,
            nlohmann::json{{"style", overlayStyle(align == "top" ? "body" : "body-" + align)},
                           {"width", std::max(0.0f, w - 2 * marginX)},
                           {"height", std::max(0.0f, h - 2 * (marginY + topHeight))},
                           {"alpha", 0}});
        (*layers)["text"]->addChild(m_bodyText);
    }

    addButtons(0);

    if (config["autoShow"] != false) {
        const double speed = Record::number(config, "autoShowSpeed", 0.5);
        std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
        Framework::juggler().delayCall([weak, speed] {
            if (auto self = std::static_pointer_cast<Overlay>(weak.lock()))
                self->showMe(true, speed);
        }, Record::number(config, "delay"), weak);
    }

    makeDragList();
    initContent();
    initComplete();
}

void Overlay::addMissingLayers()
{
    static const std::vector<std::string> needed = {"shadows", "quads", "graphics", "text", "interface"};
    bool copied = false;
    for (const auto& name : needed) {
        if (auto found = layers->find(name); found != layers->end() && found->second)
            continue;
        // A panel placed without its page's layers still draws, in layers of its own beside it.
        Helper::log("panel: no layer '" + name + "' given, adding one");
        if (!copied) {
            layers = std::make_shared<Layers>(*layers);
            copied = true;
        }
        m_ownLayers.push_back(addLayer(name, 0, 0, name == "interface", parent()));
    }
}

void Overlay::addMaskedLayers()
{
    auto* holder = parent();
    if (!holder)
        return;
    // The panel's own map: the page's entries stay as they are, so nothing of the page is drawn
    // into these layers once the panel has gone.
    layers = std::make_shared<Layers>(*layers);
    const engine::Rectangle clip{baseX, baseY, panelWidth(), panelHeight()};
    for (const auto& name : maskedLayerNames())
        m_ownLayers.push_back(addLayer(name, 0, 0, false, holder,
                                          name == "shadows" ? std::nullopt : std::optional<engine::Rectangle>(clip)));
    (*layers)["quads"] = (*layers)["quads-masked"];
    (*layers)["graphics"] = (*layers)["graphics-masked"];
    (*layers)["text"] = (*layers)["text-masked"];
}

void Overlay::makeDragList()
{
    const float t = tile();
    const bool hasTabs = !tabList.empty();
    float height = panelHeight() - topHeight;
    if (!buttonList.empty()) {
        const float buttonHeight = Record::real(config, "buttonHeight", -1);
        height -= (buttonHeight == -1 ? 1.25f * t : buttonHeight + 0.25f * t) + Record::real(config, "buttonSpaceY");
    } else {
        height -= 0.25f * t;
    }
    if (hasTabs)
        height -= tabHeight;
    dragList = std::make_shared<DraggableClip>(baseX, baseY + topHeight + (hasTabs ? tabHeight : 0),
                                               nlohmann::json{{"layers", layersId()}, {"width", panelWidth()},
                                                              {"height", std::max(0.0f, height)}, {"pages", 2}});
    if ((*layers)["interface"])
        (*layers)["interface"]->addChild(dragList);
}

void Overlay::initContent()
{
    if (!tabList.empty())
        addTabs(tabList, tabFirst);
}

std::vector<std::string> Overlay::configIds(const std::string& key)
{
    const auto list = Helper::getConfig(key);
    std::vector<std::string> ids;
    if (!list.is_string())
        return ids;
    for (const auto& entry : Helper::split(list.get<std::string>(), ','))
        if (auto id = Helper::trim(entry); !id.empty())
            ids.push_back(std::move(id));
    return ids;
}

void Overlay::setContentPosition()
{
    xPos = baseX + marginX;
    yPos = baseY + marginY + topHeight + (tabList.empty() ? 0 : tabHeight);
}

void Overlay::pageBreak()
{
    xPos += panelWidth();
    yPos = baseY + marginY + topHeight + (tabList.empty() ? 0 : tabHeight);
}

void Overlay::addButtons(float initialAlpha)
{
    if (!buttonList.is_array() || buttonList.empty() || !(*layers)["interface"])
        return;
    const float t = tile();
    const float width = panelWidth();
    const auto n = static_cast<float>(buttonList.size());
    const float fixedWidth = Record::real(config, "buttonWidth", -1);
    const float fixedHeight = Record::real(config, "buttonHeight", -1);
    const float spaceX = Record::real(config, "buttonSpaceX");
    const float spaceY = Record::real(config, "buttonSpaceY");
    float w = fixedWidth == -1 ? std::floor(width / n) : fixedWidth;
    const float h = fixedHeight == -1 ? t : fixedHeight;
    float runningX = baseX;
    if (fixedWidth != -1)
        runningX += std::round((width - (n * (w + spaceX) - spaceX)) / 2);
    for (std::size_t i = 0; i < buttonList.size(); ++i) {
        if (i + 1 == buttonList.size() && fixedWidth == -1) {
            w = std::ceil(width / n);
            runningX = baseX + width - w;
        }
        nlohmann::json settings = {{"layers", layersId()}, {"width", w}, {"height", h}, {"split", !(i == 0 && spaceX == 0)}};
        if (buttonList[i].is_object())
            for (const auto& [key, value] : buttonList[i].items())
                settings[key] = value;
        auto button = std::make_shared<GenericButton>(runningX, baseY + panelHeight() - (h + spaceY), settings);
        button->setAlpha(initialAlpha);
        (*layers)["interface"]->addChild(button);
        buttons.push_back(button);
        runningX += w + spaceX;
    }
    setX(x());
}

void Overlay::removeButtons()
{
    for (auto& button : buttons)
        dispose(button);
    buttons.clear();
}

void Overlay::showMe(bool show, double speed, double delay)
{
    const float a = show ? 1.0f : 0.0f;
    fadeTo(m_shadow, static_cast<float>(Constants::SHADOW_ALPHA) * a, speed, delay);
    fadeTo(m_body, a, speed, delay);
    fadeTo(m_titleBar, a, speed, delay);
    fadeTo(m_logo, a, speed, delay);
    std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
    fadeTo(m_title, a, speed, delay + 0.1, [weak, show] {
        if (auto self = weak.lock())
            self->showHideComplete(show);
    });
    fadeTo(m_titleTwo, a, speed, delay + 0.1);
    fadeTo(m_bodyText, a, speed, delay + 0.2);
    for (const auto& button : buttons)
        fadeTo(button, show ? (button->enabled() ? 1.0f : GenericButton::DISABLED_ALPHA) : 0.0f, speed, delay + 0.2);
    for (const auto& tab : tabs)
        fadeTo(tab, a, speed, delay + 0.2);
}

void Overlay::removeMe(double speed, double delay)
{
    showMe(false, speed, delay);
}

void Overlay::addTabs(const nlohmann::json& records, int selected)
{
    if (!records.is_array() || !(*layers)["quads"])
        return;
    if (!m_tabsListening) {
        m_tabsListening = true;
        addListener("tabEvent", [this](CustomEvent& event) { tabEvent(event); });
    }
    const float width = records.empty() ? 0 : panelWidth() / static_cast<float>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        auto tab = std::make_shared<TabItem>(baseX + static_cast<float>(i) * width, baseY + topHeight,
                                             nlohmann::json{{"layers", layersId()},
                                                            {"width", width},
                                                            {"height", tabHeight},
                                                            {"title", Record::text(record, "title")},
                                                            {"id", Record::text(record, "id")},
                                                            {"owner", itemId()},
                                                            {"selected", static_cast<int>(i) == selected}});
        tabs.push_back(tab);
        // The selected tab announces itself as it is built, so its content is made right here.
        (*layers)["quads"]->addChild(tab);
    }
    setX(x());
}

void Overlay::removeTabs()
{
    tabCleanup();
    for (auto& tab : tabs)
        dispose(tab);
    tabs.clear();
}

void Overlay::tabEvent(CustomEvent& event)
{
    if (event.method() != "change" || Record::integer(event.params, "owner", -1) != itemId())
        return;
    const std::string id = Record::text(event.params, "id");
    if (id == tabCurrent)
        return;
    tabCleanup();
    setContentPosition();
    if (dragList)
        dragList->reset();
    const double delay = tabCurrent.empty() ? Record::number(config, "delay") : 0.0;
    tabContentShow(id, delay);
    tabCurrent = id;
}

void Overlay::tabContentShow(const std::string& id, double delay)
{
    if (id == "friends")
        friendsContent(delay);
    setX(x());
}

void Overlay::tabCleanup()
{
    if (tabCurrent == "friends") {
        introRemove();
        removeStats();
    }
}

void Overlay::apiLoadComplete(CustomEvent& event)
{
    if (Record::text(event.params, "id").rfind("stats", 0) != 0)
        return;
    statsData = Record::has(event.params, "data") ? event.params["data"] : nlohmann::json::object();
    if (tabCurrent == "friends") {
        tabCleanup();
        setContentPosition();
        if (dragList)
            dragList->reset();
        friendsContent(0);
        setX(x());
    }
}

void Overlay::friendsContent(double delay)
{
    introRemove();
    const int icon = Assets::icons.count("exclamation") ? Assets::icons.at("exclamation") : -1;
    if (statsData.is_null()) {
        introShow("facebook-friends-title-pending", "facebook-friends-body-pending", icon, delay);
        return;
    }
    const nlohmann::json response = Record::has(statsData, "response") ? statsData["response"] : nlohmann::json::object();
    if (Record::has(response, "results") && response["results"].is_array()) {
        const auto& results = response["results"];
        if (results.empty()) {
            introShow("facebook-friends-title-none", "facebook-friends-body-none", icon, delay);
            return;
        }
        nlohmann::json boxes = nlohmann::json::array();
        for (const auto& entry : results) {
            const std::string name = Record::integer(entry, "isUser") == 1 ? Helper::word("tournament-scores-you", true)
                                                                          : Helper::toUpper(Record::text(entry, "name"));
            const nlohmann::json score = Record::has(entry, "value") ? entry["value"] : nlohmann::json(0);
            boxes.push_back({{"label", firstWord(name)}, {"labelRight", numberText(score) + " " + Helper::getUnits(score, "score")}});
        }
        addStatPages(boxes, itemMax, delay);
        return;
    }
    if (Record::has(response, "facebook-error"))
        introShow("facebook-friends-title-error", "facebook-friends-body-error", icon, delay);
}

void Overlay::addStatPages(const nlohmann::json& boxes, int perPage, double delay)
{
    if (!boxes.is_array())
        return;
    perPage = std::max(1, perPage);
    const int colour = Record::integer(config, "colour");
    const int total = static_cast<int>(boxes.size());
    for (int i = 0; i < total; ++i) {
        const auto& box = boxes[static_cast<std::size_t>(i)];
        addStat(i, (i % perPage + colour + 1) % 5, Record::text(box, "value"), Record::text(box, "label"),
                Record::text(box, "labelRight"), delay, box);
        if (dragList)
            dragList->addItem(stats.back());
        if ((i + 1) % perPage == 0 && i + 1 < total)
            pageBreak();
    }
    activateList(delay, (total + perPage - 1) / perPage);
}

void Overlay::activateList(double delay, int pages)
{
    if (dragList)
        dragList->activate(delay + LIST_ACTIVATE_DELAY, pages);
}

void Overlay::addStat(int number, int colour, const std::string& value, const std::string& label,
                      const std::string& labelRight, double delay, const nlohmann::json& options)
{
    nlohmann::json settings = {{"colour", ((colour % 5) + 5) % 5},
                               {"width", itemWidth},
                               {"height", itemHeight},
                               {"value", value},
                               {"label", label},
                               {"labelRight", labelRight},
                               {"layers", layersId()},
                               {"delay", delay + 0.05 * number},
                               {"actOnPaletteChange", Record::isTrue(config, "actOnPaletteChange")}};
    if (options.is_object())
        for (const auto& [key, entry] : options.items())
            settings[key] = entry;
    auto box = std::make_shared<GenericStatisticBox>(xPos, yPos, settings);
    addChild(box);
    stats.push_back(box);
    yPos += itemSpaceY;
}

void Overlay::addStatsBlock(const std::vector<std::string>& statIds, const nlohmann::json& records, int startColour,
                            int profile, double delay, const nlohmann::json& options)
{
    int k = 0;
    for (const auto& id : statIds) {
        std::string value;
        std::string label;
        std::string labelRight;
        if (id == "levels") {
            const int count = Helper::levels ? Helper::levels->getLevelCount() : 0;
            const int passed = Helper::levels ? Helper::levels->countPassedLevels(profile) : 0;
            value = passed > 0 && count > 0 ? std::to_string(passed * 100 / count) + "%" : "0%";
            label = Helper::word("stat-short-levels", true);
        } else if (id.find("score") != std::string::npos) {
            const std::string n = id.size() > 6 ? id.substr(6) : "";
            const nlohmann::json scores = Record::has(records, "scores") ? records["scores"] : nlohmann::json();
            nlohmann::json entry;
            if (scores.is_object() && scores.contains(n)) {
                entry = scores[n];
            } else if (scores.is_array()) {
                // The store keeps best scores as a list indexed by rank.
                const auto rank = CookieManager::counterValue(n);
                if (rank && *rank >= 0 && static_cast<std::size_t>(*rank) < scores.size())
                    entry = scores[static_cast<std::size_t>(*rank)];
            }
            // Scores are counters: stores written as text still count when the text is a number.
            const auto score = Record::has(entry, "score") ? CookieManager::counterValue(entry["score"]) : std::nullopt;
            if (!score || *score <= 0)
                continue;
            const auto format = Assets::getConfig("date-display-timetrial");
            value = std::to_string(*score);
            label = Helper::getUnits(*score, "score");
            labelRight = Helper::convertDate(Record::text(entry, "date"), format.is_string() ? format.get<std::string>() : "");
        } else {
            const nlohmann::json entry = Record::has(records, id) ? records[id] : nlohmann::json(0);
            value = numberText(entry);
            label = Helper::getUnits(entry, id);
        }
        addStat(k, startColour + k, value, label, labelRight, delay, options);
        ++k;
    }
}

void Overlay::introShow(const std::string& titleId, const std::string& bodyId, int icon, double delay)
{
    const float t = tile();
    const float w = panelWidth();
    const float textHeight = std::max(0.0f, panelHeight() - 2 * (marginY + topHeight));
    const int colourIndex = Record::integer(config, "colour") % 5;
    const std::uint32_t colour = paletteColour(colourIndex, Record::integer(config, "palette", -1));
    float textX = xPos;
    float textWidth = std::max(0.0f, w - 2 * marginX);
    const bool withIcon = icon != -1;
    if (withIcon) {
        m_introIcon = std::make_shared<Tile>(xPos, yPos, nlohmann::json{{"letter", icon}, {"colour", colourIndex},
                                                                       {"layers", layersId()}});
        m_introIcon->setAlpha(0);
        (*layers)["quads"]->addChild(m_introIcon);
        textX = xPos + t + marginX / 2;
        textWidth = std::max(0.0f, w - 2.5f * marginX - t);
    }
    if (!titleId.empty()) {
        m_introTitle = std::make_shared<QuickText>(textX, yPos, Helper::word(titleId, true),
                                                   nlohmann::json{{"style", overlayStyle(withIcon ? "subtitle-left" : "subtitle")},
                                                                  {"width", textWidth}, {"height", textHeight},
                                                                  {"color", colour}, {"alpha", 0}});
        (*layers)["text"]->addChild(m_introTitle);
        yPos += std::round(m_introTitle->textBounds().height + 0.6f * marginY);
    }
    m_introText = std::make_shared<QuickText>(textX, yPos, Helper::word(bodyId),
                                              nlohmann::json{{"style", overlayStyle(withIcon ? "body-left" : "body")},
                                                             {"width", textWidth}, {"height", textHeight}, {"alpha", 0}});
    (*layers)["text"]->addChild(m_introText);
    fadeTo(m_introIcon, 1, INTRO_FADE_TIME, delay + INTRO_FADE_DELAY);
    fadeTo(m_introTitle, 1, INTRO_FADE_TIME, delay + INTRO_FADE_DELAY);
    fadeTo(m_introText, 1, INTRO_FADE_TIME, delay + INTRO_FADE_DELAY);
    setX(x());
}

void Overlay::introRemove()
{
    dispose(m_introIcon);
    dispose(m_introTitle);
    dispose(m_introText);
}

void Overlay::removeStats()
{
    for (auto& box : stats)
        dispose(box);
    stats.clear();
}

std::vector<ViewItem::GroupEntry> Overlay::movingParts() const
{
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_shadow, m_titleBar, m_body, m_title, m_titleTwo, m_logo,
                                                                        m_bodyText, m_introIcon, m_introTitle, m_introText})
        parts.emplace_back(part);
    for (const auto& button : buttons)
        parts.emplace_back(button);
    for (const auto& box : stats)
        parts.emplace_back(box);
    for (const auto& tab : tabs)
        parts.emplace_back(tab);
    return parts;
}

void Overlay::setX(float value)
{
    engine::Container::setX(value);
    groupSetX(movingParts(), value);
    // The mask travels with the panel it cuts out.
    for (const auto& layer : m_ownLayers)
        if (auto clip = layer->clipRect())
            layer->setClipRect(engine::Rectangle{value, clip->y, clip->width, clip->height});
}

void Overlay::paletteChanged(const nlohmann::json&)
{
    m_colour = paletteColour(Record::integer(config, "colour"), Record::integer(config, "palette", -1));
    if (m_title)
        m_title->setColour(Record::isTrue(config, "flipTitleColours") ? 0xFFFFFFu : m_colour);
}

void Overlay::destroy()
{
    Framework::juggler().removeDelayedCalls(weak_from_this());
    dispose(m_title);
    dispose(m_titleTwo);
    dispose(m_bodyText);
    dispose(m_logo);
    removeTabs();
    removeButtons();
    removeStats();
    introRemove();
    dispose(dragList);
    dispose(m_shadow);
    dispose(m_titleBar);
    dispose(m_body);
    for (auto& layer : m_ownLayers)
        layer->removeFromParent();
    m_ownLayers.clear();
    ViewItem::destroy();
}

} // namespace glimmet
