// The on-screen pointer the tutorial moves across the grid: an up image and a pressed image.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class QuickImage;

class Pointer : public ViewItem {
public:
    static constexpr int FRAME_UP = 96;
    static constexpr int FRAME_PRESSED = 97;
    static constexpr double RETURN_TIME = 0.2;

    // No settings of its own; both images are a tile square centred on the pointer's position.
    Pointer(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    // Shows the pressed image while click is true; with release as well, it returns to the up
    // image after RETURN_TIME. Each call cancels a return still pending.
    void clickMe(bool click, bool release = true);

    std::shared_ptr<QuickImage> upImage() const { return m_up; }
    std::shared_ptr<QuickImage> pressedImage() const { return m_pressed; }

private:
    void showPressed(bool pressed);

    std::shared_ptr<QuickImage> m_up;
    std::shared_ptr<QuickImage> m_pressed;
};

} // namespace glimmet
