// TabItem: background, lines and title in the panel's shared layers; selection follows "tabEvent".
#include "game/gui/pages/generic/TabItem.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <cmath>

namespace glimmet {

// Draws one tab as separate parts placed in layers outside itself, and keeps them in step with its
// own position, alpha and selection. A click only sends an event; every tab of the same owner
// hears it and marks itself chosen or not by comparing ids. Since the parts may live in shared
// layers, setX(), setAlpha() and destroy() must reach each of them explicitly.
TabItem::TabItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"selected", false}, {"id", ""}, {"title", "TAB ITEM"}, {"width", 100}, {"height", 40}});
}

void TabItem::init()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const float margin = std::round(height / 2);
    const float lineLength = std::max(0.0f, width - 2 * margin);

    m_back = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                         nlohmann::json{{"width", width}, {"height", height},
                                                        {"colour", Helper::colour("greyBorder")}});
    layer("quads").addChild(m_back);
    // The two lines fill the bottom two pixel rows, dark above light, and stay hidden until the
    // tab is selected.
    m_lineDark = std::make_shared<QuickQuad>(originX("quads") + margin, originY("quads") + height - 2,
                                             nlohmann::json{{"width", lineLength}, {"height", 1}, {"colour", 0x000000}});
    m_lineLight = std::make_shared<QuickQuad>(originX("quads") + margin, originY("quads") + height - 1,
                                              nlohmann::json{{"width", lineLength}, {"height", 1}, {"colour", 0xFFFFFF}});
    m_lineDark->setVisible(false);
    m_lineLight->setVisible(false);
    layer("quads").addChild(m_lineDark);
    layer("quads").addChild(m_lineLight);

    // A long title ("BEST WORDS" among four tabs) keeps to one line and shrinks to keep clear of
    // the tab's sides, where it would run into its neighbour's.
    const float inset = std::round(0.15f * height);
    const auto style = services().styles->styleRecord("generic", "tab");
    // Capped at the tab's height, so the centring offset below never turns negative. With height
    // 40 and a line of 24, the title starts 8 down.
    const float lineHeight = std::min(height, QuickText::oneLineHeight(style));
    m_title = std::make_shared<QuickText>(originX("text") + inset, originY("text") + std::round((height - lineHeight) / 2),
                                          Record::text(config, "title"),
                                          nlohmann::json{{"style", style}, {"width", std::max(0.0f, width - 2 * inset)},
                                                         {"height", lineHeight}, {"color", TITLE_COLOUR}, {"autoScale", true}});
    layer("text").addChild(m_title);

    // Fully transparent, it covers the whole tab so that touches land anywhere on it; setAlpha()
    // leaves it out, so fading the tab never reveals it.
    hit = std::make_shared<QuickQuad>(originX("interface"), originY("interface"),
                                      nlohmann::json{{"width", width}, {"height", height}, {"alpha", 0}});
    layer("interface").addChild(hit);
    addTouchEvents(hit);

    // Its panel fades the row in.
    setX(x());
    setAlpha(0);
    // Must come before the click() below: the tab turns selected only by hearing its own event.
    // m_selected is still false here, so click() lets the announcement through.
    addListener(events::TAB, [this](CustomEvent& event) { tabEvent(event); });
    if (Record::isTrue(config, "selected"))
        click();
}

void TabItem::destroy()
{
    // Taking the tab away would leave parts in shared layers behind, so each is removed by hand.
    // The null check covers a tab destroyed before init() made them.
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_back, m_lineDark, m_lineLight, m_title, hit})
        if (part)
            part->removeFromParent();
    m_back.reset();
    m_lineDark.reset();
    m_lineLight.reset();
    m_title.reset();
    hit.reset();
    ViewItem::destroy();
}

void TabItem::setX(float value)
{
    // Only parts in shared layers are moved with the group; a part inside the tab follows its
    // container and would otherwise shift twice.
    engine::Container::setX(value);
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_back, m_lineDark, m_lineLight, m_title, hit})
        if (inSharedLayer(part))
            parts.emplace_back(part);
    groupSetX(parts, value);
}

void TabItem::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // A part in a shared layer doesn't inherit the tab's alpha, so it is multiplied in: at 0.5 the
    // light line gets 0.5 * 0.5 = 0.25. A part inside the tab takes just its factor, or the fade
    // would count twice.
    const auto apply = [this](const auto& part, float factor) {
        if (inSharedLayer(part))
            part->setAlpha(factor * alpha());
        else if (part)
            part->setAlpha(factor);
    };
    apply(m_back, 1);
    apply(m_title, 1);
    apply(m_lineDark, LINE_DARK_ALPHA);
    apply(m_lineLight, LINE_LIGHT_ALPHA);
}

void TabItem::click(const engine::Touch*)
{
    // A tab already chosen stays silent, so tapping it again doesn't announce a change.
    if (m_selected)
        return;
    Helper::stageEvent(events::TAB, {{"method", events::method::CHANGE}, {"id", config["id"]}, {"owner", config["owner"]}});
}

void TabItem::tabEvent(CustomEvent& event)
{
    if (Record::text(event.params, "method") != events::method::CHANGE)
        return;
    // A missing owner counts as null on both sides, so tabs without an owner answer each other.
    const auto owner = Record::has(event.params, "owner") ? event.params["owner"] : nlohmann::json();
    const auto mine = Record::has(config, "owner") ? config["owner"] : nlohmann::json();
    if (owner != mine)
        return;
    // The same event selects the tab with the matching id and deselects its siblings, so no tab
    // needs to know the others.
    showSelected(Record::has(event.params, "id") && event.params["id"] == config["id"]);
}

void TabItem::showSelected(bool selected)
{
    m_selected = selected;
    config["selected"] = selected;
    // Parts are null before init() and after destroy(), so each is checked before it is touched.
    if (m_back)
        m_back->setColour(static_cast<std::uint32_t>(Helper::colour(selected ? "greyOverlay" : "greyBorder")));
    if (m_title)
        m_title->setColour(selected ? TITLE_COLOUR_SELECTED : TITLE_COLOUR);
    if (m_lineDark)
        m_lineDark->setVisible(selected);
    if (m_lineLight)
        m_lineLight->setVisible(selected);
}

} // namespace glimmet
