// The toolkit's panel: the frame with the logo, the row of buttons, the tabs and the list that pages its content.
#pragma once

#include "game/gui/pages/generic/TabController.hpp"
#include "game/templates/Overlay.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class DraggableClip;
class GenericButton;
class Logo;

class Panel : public Overlay {
public:
    // Settings besides the frame's: buttonWidth/buttonHeight (-1: shared width, a tile),
    // buttonSpaceX, buttonSpaceY, smallButtons, showLogo.
    Panel(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The button records to make (GenericButton settings); panel classes fill them in their constructors.
    const nlohmann::json& buttonList() const { return m_buttonList; }
    void setButtonList(nlohmann::json records);
    void addButtonRecord(nlohmann::json record);

    const std::vector<std::shared_ptr<GenericButton>>& buttons() const { return m_buttons; }
    TabController& tabs() { return m_tabs; }
    // The index of the tab whose content shows first (0 unless a panel class sets another).
    void setTabFirst(int index) { m_tabFirst = index; }
    const TabController& tabs() const { return m_tabs; }
    const std::string& currentTab() const { return m_tabs.current(); }
    std::shared_ptr<DraggableClip> dragList() const { return m_dragList; }
    std::shared_ptr<Logo> logo() const { return m_logo; }

    void init() override;
    void showMe(bool show = true, double speed = 0.7, double delay = 0) override;
    void destroy() override;

    // The tab controller's hooks: a tab's content is made when it is chosen and cleared when another is.
    virtual void tabContentShow(const std::string& id, double delay);
    virtual void tabCleanup() {}
    // The content is laid out anew from the top of the first page, as when a tab opens.
    void restartContent();
    // The drag list takes touches once the tab's content has faded in.
    void activateList(double delay, int pages);

protected:
    void addHeadArt() override;
    void addParts() override;
    void initContent() override;

    void addButtons(float initialAlpha = 0);
    void removeButtons();

private:
    void addLogo();
    void makeDragList();

    nlohmann::json m_buttonList = nlohmann::json::array();
    std::vector<std::shared_ptr<GenericButton>> m_buttons;
    TabController m_tabs;
    std::shared_ptr<DraggableClip> m_dragList;
    std::shared_ptr<Logo> m_logo;
    int m_tabFirst = 0;
};

} // namespace glimmet
