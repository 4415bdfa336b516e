// The home menu: a row of square entries, one per configured menu item, under the logo, with the
// footer and the current player's name.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class Footer;
class Logo;
class MenuItem;

class PageMenu : public StockPage {
public:
    static constexpr double ENTRY_DELAY = 0.24;
    static constexpr double ENTRY_STEP = 0.07;
    // The logo, the line and the player's name start together, 0.2 s after a 0.2 s pause.
    static constexpr double CONTENT_DELAY = 0.4;
    static constexpr double CONTENT_TIME = 1.0;
    static constexpr double FOOTER_DELAY = 0.4;
    static constexpr double WELCOME_DELAY = 0.5;
    static constexpr float LINE_ALPHA = 0.06f;
    // Shown whole: a fainter line read at under 4.5:1.
    static constexpr float USER_NAME_ALPHA = 1.0f;
    static constexpr int WELCOME_GRAPHIC = 8;

    // Where the entries stand for a stage size, a tile size and a number of entries.
    struct Layout {
        float side = 0;
        float gap = 0;
        float top = 0;
        std::vector<float> lefts;
    };
    static Layout entryLayout(float width, float height, float tileSize, std::size_t count);

    // The page ids of "menu-items", in order, blanks dropped.
    static std::vector<std::string> menuItems();

    PageMenu(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return m_items; }
    std::shared_ptr<Logo> logo() const { return m_logo; }
    std::shared_ptr<QuickQuad> line() const { return m_line; }
    std::shared_ptr<Footer> footer() const { return m_footer; }
    // Absent unless the player's line is shown.
    std::shared_ptr<QuickText> userName() const { return m_userName; }

private:
    void addUserName(float logoBottom);
    void welcomeBack();

    std::vector<std::shared_ptr<MenuItem>> m_items;
    std::shared_ptr<Logo> m_logo;
    std::shared_ptr<QuickQuad> m_line;
    std::shared_ptr<Footer> m_footer;
    std::shared_ptr<QuickText> m_userName;
};

} // namespace glimmet
