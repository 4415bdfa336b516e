// The square icon-only button of the header; it announces its event and the header acts on it.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class QuickImage;
class QuickQuad;

class IconButton : public ViewItem {
public:
    // Settings: colour (0xCC0000, the background's palette index or RGB value), icon (57, a frame
    // of the "letters" atlas), action ("genButtonClick"), event and actions (absent; a given event
    // is sent with actions in place of "genericButtonEvent"), width and height (20), iconColour
    // (0xFFFFFF, a literal RGB tint), showBack (true), active (true). Parts are its own children.
    IconButton(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void click(const engine::Touch* touch = nullptr) override;

    void setActive(bool active);
    void setIconColour(std::uint32_t colour);
    // The back key: a click only when the event parameters name a page to go to.
    void simulatedClick();
    bool active() const;

    std::shared_ptr<QuickQuad> back() const { return m_back; }
    std::shared_ptr<QuickImage> iconImage() const { return m_icon; }

private:
    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickImage> m_icon;
};

} // namespace glimmet
