// The panel that tells the player a web request failed, with the buttons the page offers (Back, Retry).
#pragma once

#include "game/templates/Overlay.hpp"

namespace glimmet {

class ErrorPanel : public Overlay {
public:
    // Settings besides the panel's: errorTitle and errorBody (text ids of the introduction),
    // buttons (GenericButton records; each starts from colour 0, label "A BUTTON", action "").
    ErrorPanel(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    static constexpr const char* DEFAULT_BUTTON_LABEL = "A BUTTON";

protected:
    void initContent() override;
};

} // namespace glimmet
