// The panel that tells the player a web request failed, with the buttons the page offers (Back, Retry).
#pragma once

#include "game/gui/pages/generic/IntroBlock.hpp"
#include "game/gui/pages/generic/Panel.hpp"

namespace glimmet {

class ErrorPanel : public Panel {
public:
    // Settings besides the panel's: errorTitle and errorBody (text ids of the introduction),
    // buttons (GenericButton records; each starts from colour 0, label "A BUTTON", action "").
    ErrorPanel(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    static constexpr const char* DEFAULT_BUTTON_LABEL = "A BUTTON";

    const IntroBlock& intro() const { return m_intro; }

protected:
    void initContent() override;

private:
    IntroBlock m_intro{*this};
};

} // namespace glimmet
