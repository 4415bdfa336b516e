// The panel that counts a game in: ready, three, two, one, go.
#pragma once

#include "engine/animation/RepeatingTimer.hpp"
#include "game/gui/pages/generic/Panel.hpp"

#include <memory>
#include <string>

namespace glimmet {

class LevelCountdown : public Panel {
public:
    // Overlay settings, with delay 0 and flipTitleColours on by default.
    LevelCountdown(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void showHideComplete(bool show) override;
    void destroy() override;

    // True while counting.
    bool isActive() const;
    // The application went to the background: the next tick waits until a second after resume.
    void pause();
    void resume();
    // "init", "active" or "complete".
    const std::string& status() const { return ViewItem::status; }
    int count() const { return m_count; }

private:
    void start();
    void tick();
    void setSubtitle(const std::string& text);

    std::shared_ptr<engine::RepeatingTimer> m_timer;
    int m_count = 0;
    bool m_paused = false;
};

} // namespace glimmet
