// The labelled button of pages and panels: a coloured box with a label, a second line and an icon.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class QuickImage;
class QuickQuad;
class QuickText;

class GenericButton : public ViewItem {
public:
    // Settings: width, height, layers (box and separator to "quads", icon to "graphics", texts to
    // "text", touch area to "interface"; a missing layer keeps its parts inside the button);
    // colour (0xCC0000), label (""), labelSub (""), action ("genButtonClick"), event and actions
    // (absent; a given event is sent with actions in place of "genericButtonEvent"), split (false),
    // icon (-1: none), iconAlign ("left" or "right"), iconScale (0.5), iconColour (0xFFFFFF),
    // hitExpandY (0), enabled (true), name (""; given to the box, the part that shows, for scripts
    // to tap a button that shows only an icon).
    GenericButton(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setAlpha(float value) override;
    void click(const engine::Touch* touch = nullptr) override;

    void setEnabled(bool enable, double delay = 0);
    void setBackColour(const nlohmann::json& colour);
    bool enabled() const;

    std::shared_ptr<QuickQuad> box() const { return m_box; }
    std::shared_ptr<QuickImage> icon() const { return m_icon; }
    std::shared_ptr<QuickText> label() const { return m_label; }
    std::shared_ptr<QuickText> labelSub() const { return m_labelSub; }
    std::shared_ptr<QuickQuad> splitDark() const { return m_splitDark; }
    std::shared_ptr<QuickQuad> splitLight() const { return m_splitLight; }

    static constexpr float SPLIT_DARK_ALPHA = 0.1f;
    static constexpr float SPLIT_LIGHT_ALPHA = 0.2f;
    static constexpr float DISABLED_ALPHA = 0.2f;

private:
    void makeHit();
    void layout();

    std::shared_ptr<QuickQuad> m_box;
    std::shared_ptr<QuickQuad> m_splitDark;
    std::shared_ptr<QuickQuad> m_splitLight;
    std::shared_ptr<QuickImage> m_icon;
    std::shared_ptr<QuickText> m_label;
    std::shared_ptr<QuickText> m_labelSub;
};

} // namespace glimmet
