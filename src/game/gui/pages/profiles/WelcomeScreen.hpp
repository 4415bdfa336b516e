// The panel that greets a first-time player before the first profile is named.
#pragma once

#include "game/gui/pages/generic/IntroBlock.hpp"
#include "game/gui/pages/generic/Panel.hpp"

namespace glimmet {

class WelcomeScreen : public Panel {
public:
    // Settings as a panel's; colour 0, the logo in the head and a delay of 0.3 s by default.
    WelcomeScreen(float x, float y, const nlohmann::json& config = nlohmann::json::object());

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

private:
    IntroBlock m_intro{*this};
};

} // namespace glimmet
