// Reading the settings sections of config.xml.
#include "core/ConfigSettings.hpp"

namespace glimmet::core {

// Goes through the config sections directly under root and files each item's text under its id,
// with elementText() gathering that text.
std::map<std::string, std::string> ConfigSettings::read(const pugi::xml_node& root)
{
    std::map<std::string, std::string> settings;
    for (const auto& section : root.children("config"))
        for (const auto& item : section.children("item"))
            settings[item.attribute("id").as_string()] = elementText(item);
    return settings;
}

std::string ConfigSettings::elementText(const pugi::xml_node& element)
{
    std::string text;
    // Joins the direct text pieces in order and passes over nested elements: 12 and 34 on either
    // side of one give 1234.
    for (const auto& child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

} // namespace glimmet::core
