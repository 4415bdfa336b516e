// The one bar at the top of the screen: page title, back and close buttons, the page's colour.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace glimmet {

class IconButton;
class QuickQuad;
class QuickText;

class Header : public ViewItem {
public:
    static constexpr int ICON_CLOSE = 53;
    static constexpr double SHOW_TIME = 0.7;
    static constexpr double TITLE_TIME = 0.5;
    static constexpr double TITLE_DELAY = 0.85 * TITLE_TIME;
    static constexpr double COLOUR_TIME = 0.6;
    static constexpr double FADE_TIME = 0.5;
    // While a panel covers the page the header fades, yet its title stays seen (1.5:1).
    static constexpr float FADE_FLOOR = 0.6f;

    // No settings of its own: pages drive it through "headerEvent" (method "setup" with a header
    // record {active, title, colour, iconBack, paramsBack, iconClose, paramsClose}, or method
    // "fade" with value). Sized from the stage width and the tile size.
    Header(float x = 0, float y = 0, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void paletteChanged(const nlohmann::json& palette) override;

    // The back key: the back button's event, only while it names a page.
    void backButtonHandle();

    bool active() const { return m_active; }
    const std::string& currentTitle() const { return m_title; }
    std::optional<int> colourIndex() const { return m_colourIndex; }
    std::optional<std::uint32_t> barColour() const { return m_barColour; }
    std::shared_ptr<IconButton> backButton() const { return m_back; }
    std::shared_ptr<IconButton> closeButton() const { return m_close; }
    // The title text showing now, and the background quad showing now.
    std::shared_ptr<QuickText> titleText() const { return m_titles[m_titleIndex]; }
    std::shared_ptr<QuickQuad> background() const { return m_backgrounds[m_backgroundIndex]; }
    const std::array<std::shared_ptr<QuickText>, 2>& titleTexts() const { return m_titles; }
    const std::array<std::shared_ptr<QuickQuad>, 2>& backgrounds() const { return m_backgrounds; }

private:
    void headerEvent(CustomEvent& event);
    void setup(const nlohmann::json& info);
    void fade(float value);
    void fadeTo(float value);
    void changeTitle(const std::string& title);
    void setupButton(IconButton& button, const std::string& page, const nlohmann::json& params,
                     std::uint32_t iconColour);
    void changeColour(std::uint32_t colour);
    float tile() const;

    // Slide and fade both animate the header itself; separate tween targets let one be
    // cancelled without cutting the other short.
    std::shared_ptr<int> m_slide = std::make_shared<int>(0);
    std::shared_ptr<int> m_fade = std::make_shared<int>(0);
    std::shared_ptr<engine::Container> m_backgroundLayer;
    std::shared_ptr<engine::Container> m_titleLayer;
    std::array<std::shared_ptr<QuickQuad>, 2> m_backgrounds;
    std::array<std::shared_ptr<QuickText>, 2> m_titles;
    std::shared_ptr<IconButton> m_back;
    std::shared_ptr<IconButton> m_close;
    std::size_t m_titleIndex = 0;
    std::size_t m_backgroundIndex = 1;
    std::string m_title;
    std::optional<int> m_colourIndex;
    std::optional<std::uint32_t> m_barColour;
    bool m_active = false;
    bool m_firstRun = true;
};

} // namespace glimmet
