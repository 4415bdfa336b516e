// NotificationItem: the banner's parts, built in its own layers and shown at once.
#include "game/gui/notifications/NotificationItem.hpp"

#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <algorithm>

namespace glimmet {

NotificationItem::NotificationItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    takeDefaults();
}

void NotificationItem::takeDefaults()
{
    static const nlohmann::json defaults = {{"width", 200}, {"height", 80}, {"margin", 5}, {"itemInfo", nlohmann::json::object()}};
    defineDefaults(defaults);
}

void NotificationItem::refill(float x, float y, nlohmann::json given)
{
    takeConfig(std::move(given));
    takeDefaults();
    place(x, y);
    if (isBuilt() && !isTornDown())
        fill();
}

void NotificationItem::init()
{
    for (const char* name : {"quads", "graphics", "text"})
        addLayer(name, 0, 0);
    fill();
}

void NotificationItem::fill()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const float margin = Record::real(config, "margin");
    const auto d = static_cast<float>(services().shadowDistance);
    if (m_shadow) {
        m_shadow->setSize(width, height);
        m_shadow->setPosition(d, d);
        m_background->setSize(width, height);
    } else {
        m_shadow = std::make_shared<QuickQuad>(d, d, nlohmann::json{{"width", width},
                                                                    {"height", height},
                                                                    {"colour", 0x000000},
                                                                    {"alpha", Constants::SHADOW_ALPHA}});
        m_background = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", width},
                                                                         {"height", height},
                                                                         {"colour", Helper::colour("white")}});
        layer("quads").addChild(m_shadow);
        layer("quads").addChild(m_background);
    }

    // The notice's fields, then the row's defaults for those it leaves out, key by key: a record of
    // the defaults made first and overwritten would copy each of them for nothing.
    nlohmann::json settings = nlohmann::json::object();
    if (const auto& info = config["itemInfo"]; info.is_object())
        for (const auto& [key, value] : info.items())
            if (!value.is_null())
                settings[key] = value;
    static const nlohmann::json defaults = {{"label", "LABEL"}, {"labelSub", "SUBLABEL"}, {"tileLetter", -1}, {"displayNumber", ""}, {"colour", 0}};
    for (const auto& [key, value] : defaults.items())
        if (!settings.contains(key))
            settings[key] = value;
    if (!settings.contains("tileColour"))
        settings["tileColour"] = Helper::colour("greyPale");
    if (!settings.contains("sublabelColour"))
        settings["sublabelColour"] = Helper::colour("grey");
    // A picture left white, its own colour, all but vanishes on the banner's pale tile.
    if (settings.contains("graphic") && !settings.contains("graphicColour"))
        settings["graphicColour"] = "greyTitle";
    // The banner's frame is its own: a notice cannot resize the row or make it fade in.
    settings["width"] = std::max(0.0f, width - 2 * margin);
    settings["height"] = std::max(0.0f, height - 2 * margin);
    settings["border"] = false;
    settings["delay"] = -2;
    settings["speed"] = 0;
    settings["layers"] = layersId();
    if (m_row) {
        m_row->refill(margin, margin, std::move(settings));
        return;
    }
    m_row = std::make_shared<GenericListItem>(margin, margin, settings);
    addChild(m_row);
}

void NotificationItem::destroy()
{
    m_row.reset();
    m_shadow.reset();
    m_background.reset();
    ViewItem::destroy();
}

} // namespace glimmet
