// The panel a page shows while it waits for web data or a dictionary: a coloured title bar only.
#pragma once

#include "game/gui/pages/generic/Panel.hpp"

namespace glimmet {

class PreloadPanel : public Panel {
public:
    // Callers give title (the upper-case text of "preloader-title") and titleTwo.
    PreloadPanel(float x, float y, const nlohmann::json& config = nlohmann::json::object());
};

} // namespace glimmet
