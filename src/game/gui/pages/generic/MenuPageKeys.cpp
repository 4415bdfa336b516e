/*
 * Builds the settings shared by menu pages: the "options" music and an active header record whose
 * close button leads to the menu, with back parameters added only when the caller gives some.
 */
#include "game/gui/pages/generic/MenuPageKeys.hpp"

#include "game/Record.hpp"

namespace glimmet {

nlohmann::json menuPageKeys(const nlohmann::json& given, const std::string& title, const std::string& iconBack,
                            const nlohmann::json& paramsBack)
{
    nlohmann::json header = {{"active", true}, {"title", title}, {"colour", Record::integer(given, "baseColour")},
                             {"iconClose", "menu"}, {"iconBack", iconBack}};
    if (!paramsBack.is_null())
        header["paramsBack"] = paramsBack;
    return {{"music", "options"}, {"headerInfo", std::move(header)}};
}

} // namespace glimmet
