// The settings of config.xml as the game, the service and the tools all read them: id to text.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>

namespace glimmet::core {

class ConfigSettings {
public:
    // The items of every <config> section under root, in file order: a later id replaces an
    // earlier one. The texts are raw; SettingValue reads them as numbers where they are.
    static std::map<std::string, std::string> read(const pugi::xml_node& root);
    // An element's text from its text and CDATA children alike.
    static std::string elementText(const pugi::xml_node& element);
};

} // namespace glimmet::core
