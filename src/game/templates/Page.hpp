// The template of every full-screen page: shared geometry, the eight layers, music, header
// announcement, footer buttons and the stock services page classes build on.
#pragma once

#include "engine/display/Point.hpp"
#include "game/templates/ViewItem.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class QuickQuad;
class QuickText;

class Page : public ViewItem {
public:
    // Makers of the parts that the toolkit provides, handed in by the page class (the toolkit's
    // StockPage hands in its own): the template stays clear of concrete widgets. A maker that is
    // not set leaves its service out (logged) instead of failing; tests hand in probes.
    using Maker = std::function<std::shared_ptr<ViewItem>(float x, float y, const nlohmann::json& config)>;
    struct Makers {
        Maker footerButton;
        Maker dragList;
        Maker alertWindow;
        Maker errorPanel;
    };

    // The layers, bottom to top.
    static const std::vector<std::string>& layerNames();

    static constexpr float DEFAULT_BLOCKER_ALPHA = 0.68f;
    static constexpr float ALERT_BLOCKER_ALPHA = 0.9f;

    Page(float x, float y, const nlohmann::json& config = nlohmann::json::object(), Makers makers = {});

    // A page class's own keys laid over the navigation's record before the template runs:
    // Derived(x, y, c) : Page(x, y, Page::withKeys(c, {...})).
    static nlohmann::json withKeys(nlohmann::json config, const nlohmann::json& keys);
    // Turns the footer into the switcher of the lists of "all" and of each group (game modes, or
    // the records groups); called on the configuration before the template constructor runs.
    static void addGameModeNav(nlohmann::json& config, const std::vector<std::string>& groups);

    float borderX = 0;
    float borderY = 0;
    float headerHeight = 0;
    float contentHeight = 0;
    float columnSpace = 0;
    // "1column" .. "4column": {width, space}.
    nlohmann::json grids = nlohmann::json::object();
    std::vector<std::string> gameModes;
    std::vector<std::shared_ptr<ViewItem>> footerButtons;
    std::shared_ptr<ViewItem> dragList;
    std::shared_ptr<ViewItem> alert;
    std::shared_ptr<ViewItem> error;
    // Set by page classes that wait for web data; the template only removes it.
    std::shared_ptr<ViewItem> preload;
    std::shared_ptr<QuickQuad> blocker;
    std::shared_ptr<QuickText> message;
    // Kept by page classes for their own back navigation between views.
    nlohmann::json history = nlohmann::json::array();

    void redirect(const std::string& page, const nlohmann::json& params = nlohmann::json::object());

    // {width, space} of `columns` columns across the page between the borders.
    nlohmann::json setupColumns(int columns, float space) const;
    float columnPosition(int columns, int column) const;
    float calculateItemHeight(int rows, float space) const;

    void clickBlocker(bool add, float alpha = DEFAULT_BLOCKER_ALPHA);
    void addDraglist(int pages = 1);
    void addAlertBox(const std::string& id, const std::string& type, nlohmann::json params = nlohmann::json::object());
    void removeAlertBox();
    void addFooterButtons(const nlohmann::json& buttons);
    void preloaderFadeRemove(double delay = 0.5, int stage = 1);
    void preloaderRemove();
    void showErrorPanel(const nlohmann::json& info = nlohmann::json::object(), double delay = 0);
    virtual engine::Point getErrorPanelPosition(const nlohmann::json& params) const;
    void removeErrorPanel();
    void simpleMessageDisplay(const std::string& text, double speed = 1, double delay = 0);
    void simpleMessageRemove();

    // Called by the navigation with every "pageEvent" that is not a page change.
    virtual void pageEventHandle(const nlohmann::json& params);
    // True when the page consumed the back key; false lets the header's back button act.
    virtual bool backButtonHandle() { return false; }
    virtual void appEventStateChange(bool) {}

    void destroy() override;

protected:
    virtual void buttonClick(const std::string&) {}

private:
    void musicCheck();
    void removePart(std::shared_ptr<ViewItem>& part);

    Makers m_makers;
    // Owner of the pending second stage of preloaderFadeRemove, so a new fade replaces it.
    std::shared_ptr<int> m_preloaderTimer;
};

} // namespace glimmet
