// ErrorPanel: the failure's introduction with the "error" icon and the page's buttons along the bottom.
#include "game/gui/pages/generic/ErrorPanel.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"

namespace glimmet {

// Merges each configured button record over a set of defaults and hands it to the panel at
// construction; the introduction is filled later, in initContent, before the panel builds its own
// content.
ErrorPanel::ErrorPanel(float x, float y, const nlohmann::json& given)
    : Panel(x, y, given)
{
    defineDefaults({{"delay", 0}, {"enabled", false}, {"subTitle", ""}, {"buttons", nlohmann::json::array()}});
    if (!config["buttons"].is_array())
        return;
    for (const auto& record : config["buttons"]) {
        // A record's own keys overwrite these, so {"label": "Retry"} keeps colour 0 and an empty
        // action; an entry that isn't an object still yields a button with the defaults.
        nlohmann::json button = {{"colour", 0}, {"label", DEFAULT_BUTTON_LABEL}, {"action", ""}};
        if (record.is_object())
            for (const auto& [key, value] : record.items())
                button[key] = value;
        addButtonRecord(button);
    }
}

void ErrorPanel::initContent()
{
    m_intro.show(Record::text(config, "errorTitle"), Record::text(config, "errorBody"), Assets::iconFor("error"),
                 Record::number(config, "delay"));
    Panel::initContent();
}

} // namespace glimmet
