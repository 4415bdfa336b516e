// Overlay: build and layout of a panel's frame, its staggered fade and the parts it carries along.
#include "game/templates/Overlay.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmet {

namespace {

// The panels' grey: it reads at 4.5:1 on every palette colour.
constexpr std::uint32_t TITLE_TWO_FLIPPED = 0xF3F3F3;

} // namespace

const nlohmann::json& Overlay::overlayStyle(const std::string& name)
{
    return services().styles->styleRecord("overlay", name);
}

const std::vector<std::string>& Overlay::maskedLayerNames()
{
    static const std::vector<std::string> names = {"shadows", "quads-masked", "graphics-masked", "text-masked"};
    return names;
}

// Sizes are worked out once here, in tiles, from the merged settings, so defineDefaults must run
// first for panelWidth() to see the width. With a tile of 100 and a width of 600, the side margin
// is 50, a row is 500 wide and 60 high, and rows start 80 apart.
Overlay::Overlay(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", 200},           {"height", 200},          {"title", ""},
                    {"titleTwo", ""},         {"body", ""},             {"bodyAlign", "top"},
                    {"delay", 0},             {"flipTitleColours", false}, {"useMaskedLayers", true},
                    {"colour", 0},            {"palette", -1},          {"actOnPaletteChange", false},
                    {"autoShow", true},       {"autoShowSpeed", 0.5},   {"titleStyle", "title"},
                    {"titleTwoStyle", "title-two"}, {"headerHeight", -1}, {"showLogo", false}});
    const float t = Helper::tileLength();
    m_marginTitleX = 0.1f * t;
    m_marginX = 0.5f * t;
    m_marginY = 0.3f * t;
    m_itemWidth = panelWidth() - 2 * m_marginX;
    m_itemHeight = std::round(0.6f * t);
    m_itemSpaceY = m_itemHeight + std::round(0.2f * t);
}

// Read from the settings on each call; a negative width counts as 0, so the sizes derived from it
// start from a valid value.
float Overlay::panelWidth() const
{
    return std::max(0.0f, Record::real(config, "width", 200));
}

float Overlay::panelHeight() const
{
    return std::max(0.0f, Record::real(config, "height", 200));
}

// Builds the frame from back to front, with shadow, bars and texts at alpha 0; nothing of it shows
// until showMe runs. The panel must already be held by a shared_ptr, because shared_from_this is
// used for the delayed show.
void Overlay::init()
{
    const float t = Helper::tileLength();
    const float w = panelWidth();
    const float h = panelHeight();
    const float px = baseX;
    const float py = baseY;
    const bool flip = Record::isTrue(config, "flipTitleColours");

    // Missing layers come first, since every part below is added through a layer looked up by
    // name. The masked ones follow and take over "quads", "graphics" and "text", so the lookups
    // after this point land in the clipped layers.
    addMissingLayers();
    if (Record::isTrue(config, "useMaskedLayers"))
        addMaskedLayers();

    const int colour = Record::integer(config, "colour");
    const int palette = Record::integer(config, "palette", -1);
    m_colour = services().palettes->rgb(colour, palette);

    const float d = static_cast<float>(services().shadowDistance);
    m_shadow = std::make_shared<QuickQuad>(px + d, py + d, nlohmann::json{{"width", w}, {"height", h}, {"colour", 0x000000}, {"alpha", 0}});
    (*layers)["shadows"]->addChild(m_shadow);

    // A title or a logo gives the panel a bar; otherwise its height stays 0 and headerHeight is
    // not looked at. With a tile of 100 the bar is 120, or 135 with a second title. A headerHeight
    // other than -1 replaces that, held between 0 and the panel's height.
    const bool hasTitleTwo = !Record::text(config, "titleTwo").empty();
    if (!Record::text(config, "title").empty() || Record::isTrue(config, "showLogo")) {
        m_topHeight = std::min(h, std::round((hasTitleTwo ? 1.35f : 1.2f) * t));
        if (const float given = Record::real(config, "headerHeight", -1); given != -1)
            m_topHeight = std::clamp(given, 0.0f, h);
    }

    m_titleBar = std::make_shared<QuickQuad>(px, py, nlohmann::json{{"width", w}, {"height", m_topHeight},
                                                                    {"colour", flip ? m_colour : 0xFFFFFFu}, {"alpha", 0}});
    (*layers)["quads"]->addChild(m_titleBar);
    // When the bar fills the whole panel there is no body, and m_body stays null.
    if (h - m_topHeight > 0) {
        m_body = std::make_shared<QuickQuad>(px, py + m_topHeight, nlohmann::json{{"width", w}, {"height", h - m_topHeight},
                                                                               {"colour", Helper::colour("greyOverlay")},
                                                                               {"alpha", 0}});
        (*layers)["quads"]->addChild(m_body);
    }

    const float titleWidth = std::max(0.0f, w - 2 * m_marginTitleX);
    const auto titleStyle = overlayStyle(Record::text(config, "titleStyle", "title"));
    nlohmann::json titleSettings = {{"style", titleStyle}, {"width", titleWidth}, {"height", m_topHeight},
                                    {"color", flip ? 0xFFFFFFu : m_colour}, {"alpha", 0}};
    // The title keeps to one line, shrinking when long (a player's name may be), so that it never
    // wraps over a second title or out of its bar.
    titleSettings["height"] = std::min(m_topHeight, QuickText::oneLineHeight(titleStyle));
    titleSettings["autoScale"] = true;
    m_title = std::make_shared<QuickText>(px + m_marginTitleX, py, Record::text(config, "title"), titleSettings);
    if (!Record::text(config, "title").empty()) {
        // The bounds' own y is the gap between the field's top and its text, so it is taken off to
        // centre the visible text and not the field. In a bar of 120, bounds of height 40 at y 5
        // put the field at 35 and the text from 40 to 80.
        const auto bounds = m_title->textBounds();
        m_title->setY(std::round(py + (m_topHeight - bounds.height) / 2 - bounds.y));
    }
    m_title->baseY = m_title->y();
    (*layers)["text"]->addChild(m_title);

    // The bar's height is final and the title measured and placed by now, so a subclass can lay
    // out its art against both. A second title, if there is one, still moves the first up after
    // this.
    addHeadArt();

    if (hasTitleTwo) {
        // Room between the two titles, so that they read as two lines rather than one block.
        const float gap = std::round(0.08f * t);
        const auto titleBounds = m_title->textBounds();
        // The second title is one line under the first: a longer text shrinks to fit rather than
        // wrapping onto the title above it. It keeps the body's margins, clear of the panel's edges.
        const auto twoStyle = overlayStyle(Record::text(config, "titleTwoStyle", "title-two"));
        // Built at y 0 because its place depends on its measured bounds, which exist only once the
        // text does.
        m_titleTwo = std::make_shared<QuickText>(px + m_marginX, 0, Record::text(config, "titleTwo"),
                                                 nlohmann::json{{"style", twoStyle}, {"width", std::max(0.0f, w - 2 * m_marginX)},
                                                                {"height", std::min(m_topHeight, QuickText::oneLineHeight(twoStyle))},
                                                                {"autoScale", true}, {"alpha", 0}});
        if (flip)
            m_titleTwo->setColour(TITLE_TWO_FLIPPED);
        const auto twoBounds = m_titleTwo->textBounds();
        // The second text starts one gap below the first, then both rise by half of what the
        // second adds. Take a tile of 100, the title at 43 with bounds 5 and 40, the second with
        // bounds 4 and 24: the gap is 8, the second goes to 92, the lift is 18, and they end at 25
        // and 74. The visible lines then run from 30 to 70 and from 78 to 102.
        m_titleTwo->setY(m_title->y() + titleBounds.y + titleBounds.height + gap - twoBounds.y);
        const float lift = std::round((twoBounds.height + twoBounds.y + gap) / 2);
        m_title->setY(m_title->y() - lift);
        m_titleTwo->setY(m_titleTwo->y() - lift);
        // The base positions are taken again after the lift, as the title's earlier one is out of
        // date by now.
        m_title->baseY = m_title->y();
        m_titleTwo->baseY = m_titleTwo->y();
        (*layers)["text"]->addChild(m_titleTwo);
    }

    // Needs the final bar height; the body text below starts from the position set here.
    setContentPosition();

    if (const std::string body = Record::text(config, "body"); !body.empty()) {
        const std::string align = Record::text(config, "bodyAlign", "top");
        // An align of "top" uses the style "body", and another value is appended to "body-". The
        // height leaves out the bar and margin twice, once above and once below: with a height of
        // 600, a margin of 30 and a bar of 120, 300 remain.
        m_bodyText = std::make_shared<QuickText>(
            m_xPos, m_yPos - 10 * static_cast<float>(services().atlasScale), body,
            nlohmann::json{{"style", overlayStyle(align == "top" ? "body" : "body-" + align)},
                           {"width", std::max(0.0f, w - 2 * m_marginX)},
                           {"height", std::max(0.0f, h - 2 * (m_marginY + m_topHeight))},
                           {"alpha", 0}});
        (*layers)["text"]->addChild(m_bodyText);
    }

    addParts();

    // Anything but a literal false starts the show. The call holds the panel weakly, so it does
    // not keep it alive, and carries it as owner, which lets destroy() cancel a show still
    // waiting.
    if (config["autoShow"] != false) {
        const double speed = Record::number(config, "autoShowSpeed", 0.5);
        std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
        services().juggler.delayCall([weak, speed] {
            if (auto self = std::static_pointer_cast<Overlay>(weak.lock()))
                self->showMe(true, speed);
        }, Record::number(config, "delay"), weak);
    }

    initContent();
    initComplete();
}

void Overlay::addMissingLayers()
{
    // An entry that is present but null counts as missing. The map is copied before the first
    // addition, and only once, so the caller's map does not gain the panel's layers.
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
    // With no parent there is nothing to hang the layers on, so the panel keeps drawing unclipped
    // in the layers it has.
    auto* holder = parent();
    if (!holder)
        return;
    // The panel's own map: the page's entries stay as they are, so nothing of the page is drawn
    // into these layers once the panel has gone.
    layers = std::make_shared<Layers>(*layers);
    // Content placed by pageBreak() starts one panel width to the right, outside this rectangle,
    // and stays cut off until it is moved in.
    const engine::Rectangle clip{baseX, baseY, panelWidth(), panelHeight()};
    // The shadow layer gets no clip because the shadow is offset from the panel and would lose the
    // edge that sticks out.
    for (const auto& name : maskedLayerNames())
        m_ownLayers.push_back(addLayer(name, 0, 0, false, holder,
                                          name == "shadows" ? std::nullopt : std::optional<engine::Rectangle>(clip)));
    (*layers)["quads"] = (*layers)["quads-masked"];
    (*layers)["graphics"] = (*layers)["graphics-masked"];
    (*layers)["text"] = (*layers)["text-masked"];
}

// A value that is not a string gives an empty list. "a, ,b" gives "a" and "b", in that order, and
// repeated ids are kept.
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
    m_xPos = baseX + m_marginX;
    m_yPos = baseY + m_marginY + m_topHeight + m_bandHeight;
}

// Starts a new page of content: the height goes back to the top of the content area, undoing any
// moveContentDown(). With a width of 600 and a margin of 50, pages start at 50, 650 and 1250 from
// the panel's left.
void Overlay::pageBreak()
{
    m_xPos += panelWidth();
    m_yPos = baseY + m_marginY + m_topHeight + m_bandHeight;
}

void Overlay::carry(const std::shared_ptr<engine::DisplayObject>& part)
{
    if (part)
        m_carried.push_back(part);
}

// Tweens end before the part leaves the stage, so none goes on changing a removed part. Don't pass
// a reference to an element of m_carried itself: the erase shifts the elements while still
// comparing against it.
void Overlay::disposePart(const std::shared_ptr<engine::DisplayObject>& part)
{
    if (!part)
        return;
    services().juggler.removeTweens(part);
    part->removeFromParent();
    std::erase(m_carried, part);
}

// The frame fades first, the titles start 0.1 later and the body text 0.2 later. Carried parts are
// not faded here, so whoever adds them has to see to it. The shadow goes to its own partial alpha,
// not to 1.
void Overlay::showMe(bool show, double speed, double delay)
{
    const float a = show ? 1.0f : 0.0f;
    Fade::retarget(m_shadow, static_cast<float>(Constants::SHADOW_ALPHA) * a, speed, delay);
    Fade::retarget(m_body, a, speed, delay);
    Fade::retarget(m_titleBar, a, speed, delay);
    std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
    // The title's fade stands for the whole panel: its end reports showHideComplete, and without a
    // tween there is no report. The body text starts later and may still be fading then.
    if (auto tween = Fade::retarget(m_title, a, speed, delay + 0.1))
        tween->onComplete([weak, show] {
            if (auto self = weak.lock())
                self->showHideComplete(show);
        });
    Fade::retarget(m_titleTwo, a, speed, delay + 0.1);
    Fade::retarget(m_bodyText, a, speed, delay + 0.2);
}

// Only fades the panel out; taking it off the stage is left to its owner.
void Overlay::removeMe(double speed, double delay)
{
    showMe(false, speed, delay);
}

// Lists the frame's own parts and the carried ones. A part that was not built, such as the body or
// second title, is still listed as a null entry.
std::vector<ViewItem::GroupEntry> Overlay::movingParts() const
{
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_shadow, m_titleBar, m_body, m_title, m_titleTwo, m_bodyText})
        parts.emplace_back(part);
    for (const auto& part : m_carried)
        parts.emplace_back(part);
    return parts;
}

// The frame's parts sit in layers, not under the panel, so moving the container alone would leave
// them behind.
void Overlay::setX(float value)
{
    engine::Container::setX(value);
    groupSetX(movingParts(), value);
    // The mask travels with the panel it cuts out.
    for (const auto& layer : m_ownLayers)
        if (auto clip = layer->clipRect())
            layer->setClipRect(engine::Rectangle{value, clip->y, clip->width, clip->height});
}

// Works the colour out from the same two settings as init. A flipped title stays white, and the
// title may still be null if init has not run.
void Overlay::paletteChanged(const nlohmann::json&)
{
    m_colour = services().palettes->rgb(Record::integer(config, "colour"), Record::integer(config, "palette", -1));
    if (m_title)
        m_title->setColour(Record::isTrue(config, "flipTitleColours") ? 0xFFFFFFu : m_colour);
}

// The waiting show is cancelled first so it cannot start fades on parts being taken down. Parts go
// before the panel's own layers, and the base class is torn down last.
void Overlay::destroy()
{
    services().juggler.removeDelayedCalls(weak_from_this());
    dispose(m_title);
    dispose(m_titleTwo);
    dispose(m_bodyText);
    // A part may take others with it as it goes, so the list is walked as a copy.
    for (const auto& part : std::vector(m_carried))
        disposePart(part);
    m_carried.clear();
    dispose(m_shadow);
    dispose(m_titleBar);
    dispose(m_body);
    for (auto& layer : m_ownLayers)
        layer->removeFromParent();
    m_ownLayers.clear();
    ViewItem::destroy();
}

} // namespace glimmet
