// PreloadPanel: panel defaults and the title bar always in the panel colour.
#include "game/gui/pages/generic/PreloadPanel.hpp"

namespace glimmet {

PreloadPanel::PreloadPanel(float x, float y, const nlohmann::json& given)
    : Panel(x, y, given)
{
    defineDefaults({{"delay", 0}, {"enabled", false}, {"subTitle", ""}});
    config["flipTitleColours"] = true;
}

} // namespace glimmet
