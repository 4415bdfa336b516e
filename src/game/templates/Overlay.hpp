// The frame of every panel shown over a page: shadow, title bar, titles, body, its layers, its fades and its moves.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class QuickQuad;
class QuickText;

// The frame knows no widget: the toolkit's panel adds buttons, tabs and lists, and content builders
// add their items, each handing the frame the parts it must move, fade and take away with it.
class Overlay : public ViewItem {
public:
    // The layers a masked panel adds beside itself; "quads", "graphics" and "text" of its own map
    // name the last three.
    static const std::vector<std::string>& maskedLayerNames();

    // Settings besides width, height and layers: title, titleTwo, body, bodyAlign ("top"), delay,
    // flipTitleColours, useMaskedLayers (true), colour, palette (-1), actOnPaletteChange,
    // autoShow (true), autoShowSpeed (0.5), titleStyle ("title"), titleTwoStyle ("title-two"),
    // headerHeight (-1), showLogo (a title bar for the toolkit's logo even without a title).
    Overlay(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // A text style of the stylesheet's panel group.
    static const nlohmann::json& overlayStyle(const std::string& name);
    // A colour of a palette (-1: the current one) as RGB.

    std::shared_ptr<QuickQuad> shadow() const { return m_shadow; }
    std::shared_ptr<QuickQuad> titleBar() const { return m_titleBar; }
    std::shared_ptr<QuickQuad> body() const { return m_body; }
    std::shared_ptr<QuickText> title() const { return m_title; }
    std::shared_ptr<QuickText> titleTwo() const { return m_titleTwo; }
    std::shared_ptr<QuickText> bodyText() const { return m_bodyText; }
    // The panel colour as RGB.
    std::uint32_t panelColour() const { return m_colour; }

    float panelWidth() const;
    float panelHeight() const;
    float topHeight() const { return m_topHeight; }
    float marginTitleX() const { return m_marginTitleX; }
    float marginX() const { return m_marginX; }
    float marginY() const { return m_marginY; }

    // The rows of content: their size, the gap from one row's top to the next, and how many a page holds.
    float itemWidth() const { return m_itemWidth; }
    float itemHeight() const { return m_itemHeight; }
    float itemSpaceY() const { return m_itemSpaceY; }
    void setItemSpaceY(float value) { m_itemSpaceY = value; }
    int itemMax() const { return m_itemMax; }
    void setItemMax(int value) { m_itemMax = value; }

    // Where the next content item goes: setContentPosition() puts it under the title bar and the
    // band kept below it, pageBreak() at the same height one panel width to the right.
    float xPos() const { return m_xPos; }
    float yPos() const { return m_yPos; }
    void setContentPosition();
    void pageBreak();
    void moveContentDown(float height) { m_yPos += height; }

    // Parts built beside the panel (in shared layers or as its children) move with it and go with it.
    void carry(const std::shared_ptr<engine::DisplayObject>& part);
    // Takes a carried part off the stage, ends its tweens and forgets it.
    void disposePart(const std::shared_ptr<engine::DisplayObject>& part);
    template <typename T>
    void dispose(std::shared_ptr<T>& part)
    {
        disposePart(part);
        part.reset();
    }

    virtual void showMe(bool show = true, double speed = 0.7, double delay = 0);
    void removeMe(double speed, double delay = 0);

    void init() override;
    void setX(float value) override;
    void destroy() override;
    void paletteChanged(const nlohmann::json& palette) override;

    // The ids of a comma-separated list in the configuration, trimmed, empty ones left out.
    static std::vector<std::string> configIds(const std::string& key);

protected:
    // The height of the band kept under the title bar (a row of tabs); content starts below it.
    void setBandHeight(float value) { m_bandHeight = value; }
    float bandHeight() const { return m_bandHeight; }

    // Steps of init, in order: art in the title bar once its height is known, then the parts along
    // the panel's foot once the frame stands, then the content.
    virtual void addHeadArt() {}
    virtual void addParts() {}
    virtual void initContent() {}
    virtual void initComplete() {}

private:
    void addMissingLayers();
    void addMaskedLayers();
    std::vector<GroupEntry> movingParts() const;

    std::shared_ptr<QuickQuad> m_shadow;
    std::shared_ptr<QuickQuad> m_titleBar;
    std::shared_ptr<QuickQuad> m_body;
    std::shared_ptr<QuickText> m_title;
    std::shared_ptr<QuickText> m_titleTwo;
    std::shared_ptr<QuickText> m_bodyText;
    std::vector<std::shared_ptr<engine::DisplayObject>> m_carried;
    std::vector<std::shared_ptr<engine::Container>> m_ownLayers;
    std::uint32_t m_colour = 0;
    float m_marginTitleX = 0;
    float m_marginX = 0;
    float m_marginY = 0;
    float m_itemWidth = 0;
    float m_itemHeight = 0;
    float m_itemSpaceY = 0;
    int m_itemMax = 3;
    float m_topHeight = 0;
    float m_bandHeight = 0;
    float m_xPos = 0;
    float m_yPos = 0;
};

} // namespace glimmet
