// The template of every panel shown over a page: title bar, body, tabs, buttons, paged content.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class DraggableClip;
class GenericButton;
class Logo;
class QuickQuad;
class QuickText;
class TabItem;
class Tile;

class Overlay : public ViewItem {
public:
    // The layers a masked panel adds beside itself; "quads", "graphics" and "text" of its own map
    // name the last three.
    static const std::vector<std::string>& maskedLayerNames();

    // Settings besides width, height and layers: title, titleTwo, body, bodyAlign ("top"), delay,
    // flipTitleColours, useMaskedLayers (true), colour, palette (-1), actOnPaletteChange,
    // autoShow (true), autoShowSpeed (0.5), buttonWidth/buttonHeight (-1: shared width, a tile),
    // buttonSpaceX, buttonSpaceY, titleStyle ("title"), titleTwoStyle ("title-two"), smallButtons,
    // friendsTabID (""), headerHeight (-1), showLogo.
    Overlay(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    float marginTitleX = 0;
    float marginX = 0;
    float marginY = 0;
    float itemWidth = 0;
    float itemHeight = 0;
    float itemSpaceY = 0;
    int itemMax = 3;
    float tabHeight = 0;
    float topHeight = 0;
    float xPos = 0;
    float yPos = 0;

    // Records of the buttons and tabs to make; panel classes fill them in their constructors.
    nlohmann::json buttonList = nlohmann::json::array();
    nlohmann::json tabList = nlohmann::json::array();
    std::vector<std::shared_ptr<GenericButton>> buttons;
    std::vector<std::shared_ptr<TabItem>> tabs;
    std::string tabCurrent;
    int tabFirst = 0;
    std::vector<std::shared_ptr<ViewItem>> stats;
    nlohmann::json statsData;
    std::shared_ptr<DraggableClip> dragList;

    std::shared_ptr<QuickQuad> shadow() const { return m_shadow; }
    std::shared_ptr<QuickQuad> titleBar() const { return m_titleBar; }
    std::shared_ptr<QuickQuad> body() const { return m_body; }
    std::shared_ptr<QuickText> title() const { return m_title; }
    std::shared_ptr<QuickText> titleTwo() const { return m_titleTwo; }
    std::shared_ptr<QuickText> bodyText() const { return m_bodyText; }
    std::shared_ptr<Logo> logo() const { return m_logo; }
    std::shared_ptr<Tile> introIcon() const { return m_introIcon; }
    std::shared_ptr<QuickText> introTitle() const { return m_introTitle; }
    std::shared_ptr<QuickText> introText() const { return m_introText; }
    // The panel colour as RGB.
    std::uint32_t panelColour() const { return m_colour; }

    void removeMe(double speed, double delay = 0);
    float panelWidth() const;
    float panelHeight() const;

    void init() override;
    void setX(float value) override;
    void destroy() override;
    void paletteChanged(const nlohmann::json& palette) override;
    void apiLoadComplete(CustomEvent& event) override;

protected:
    virtual void initContent();
    virtual void initComplete() {}
    virtual void tabContentShow(const std::string& id, double delay);
    virtual void tabCleanup();
    virtual void statsSync() {}

    // The ids of a comma-separated list in the configuration, trimmed, empty ones left out.
    static std::vector<std::string> configIds(const std::string& key);

    void setContentPosition();
    void pageBreak();
    // One statistic box per record of boxes (its settings: "value", "label", "labelRight" and any
    // other), perPage to a page, coloured in turn from the panel's colour; the drag list pages them.
    void addStatPages(const nlohmann::json& boxes, int perPage, double delay);
    // The drag list takes touches once the tab's content has faded in.
    void activateList(double delay, int pages);
    void addStat(int number, int colour, const std::string& value, const std::string& label, const std::string& labelRight,
                 double delay, const nlohmann::json& options = nlohmann::json::object());
    // Profile -1 is the current player; records is one mode's game-record group of that profile.
    void addStatsBlock(const std::vector<std::string>& statIds, const nlohmann::json& records, int startColour,
                       int profile = -1, double delay = 0, const nlohmann::json& options = nlohmann::json::object());
    void introShow(const std::string& titleId, const std::string& bodyId, int icon = -1, double delay = 0);
    void introRemove();
    void addButtons(float initialAlpha = 0);
    void removeButtons();
    void removeStats();
    void addTabs(const nlohmann::json& config, int selected = 0);
    void removeTabs();
    void showMe(bool show = true, double speed = 0.7, double delay = 0);

private:
    void addMissingLayers();
    void addMaskedLayers();
    void makeDragList();
    void tabEvent(CustomEvent& event);
    void friendsContent(double delay);
    std::vector<GroupEntry> movingParts() const;

    std::shared_ptr<QuickQuad> m_shadow;
    std::shared_ptr<QuickQuad> m_titleBar;
    std::shared_ptr<QuickQuad> m_body;
    std::shared_ptr<QuickText> m_title;
    std::shared_ptr<QuickText> m_titleTwo;
    std::shared_ptr<QuickText> m_bodyText;
    std::shared_ptr<Logo> m_logo;
    std::shared_ptr<Tile> m_introIcon;
    std::shared_ptr<QuickText> m_introTitle;
    std::shared_ptr<QuickText> m_introText;
    std::vector<std::shared_ptr<engine::Container>> m_ownLayers;
    std::uint32_t m_colour = 0;
    bool m_tabsListening = false;
};

} // namespace glimmet
