// The box a typed name shows in: a white panel with a shadow and the text in upper case.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>

namespace glimmet {

class QuickQuad;
class QuickText;

class InputDisplayBox : public ViewItem {
public:
    // Settings: prompt (shown while nothing was typed), value (start text), maxLength (-1: no
    // limit), colour (background, white), colourText (palette index of the text), shadow (true),
    // width, height.
    InputDisplayBox(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void paletteChanged(const nlohmann::json& palette) override;

    // The shown text; empty while the prompt shows or when the text has nothing but blanks.
    std::string getValue() const;
    // "backspace" removes the last character, "space" and any single character are appended
    // while the text is shorter than maxLength; other key names are ignored.
    void addText(const std::string& key);

    // The characters typed so far, as typed.
    const std::string& text() const { return m_text; }
    bool showsPrompt() const { return m_showPrompt; }
    std::shared_ptr<QuickText> field() const { return m_field; }
    std::shared_ptr<QuickQuad> background() const { return m_back; }
    std::shared_ptr<QuickQuad> shadow() const { return m_shadow; }

private:
    std::uint32_t textColour() const;
    void refresh();

    std::string m_text;
    bool m_showPrompt = false;
    std::shared_ptr<QuickQuad> m_shadow;
    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickText> m_field;
};

} // namespace glimmet
