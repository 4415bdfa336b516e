// The panel that greets a first-time player before the first profile is named.
#pragma once

#include "game/templates/Overlay.hpp"

namespace glimmet {

class WelcomeScreen : public Overlay {
public:
    // Settings as a panel's; colour 0, the logo in the head and a delay of 0.3 s by default.
    WelcomeScreen(float x, float y, const nlohmann::json& config = nlohmann::json::object());

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;
};

} // namespace glimmet
