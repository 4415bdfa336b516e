// Panel: the logo fitted into the title bar, the row of buttons along the foot, the tabs and the drag list.
#include "game/gui/pages/generic/Panel.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/display/Fade.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/TabItem.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmet {

namespace {

// Adds the panel's own parts to the frame that Overlay draws. init must find the button records
// and tabs already set, because it fixes the button sizes in config and the tab band height before
// Overlay::init; addButtons and makeDragList later read the same config values, so the list ends
// above the row of buttons. The logo and buttons go into shared layers, not inside the panel, so
// carry ties them to it and showMe fades them one by one. Content made for a tab is paged by the
// drag list once activateList has run.
constexpr double LIST_ACTIVATE_DELAY = 0.4;

} // namespace

Panel::Panel(float x, float y, const nlohmann::json& given)
    : Overlay(x, y, given)
    , m_tabs(*this)
{
    defineDefaults({{"buttonWidth", -1}, {"buttonHeight", -1}, {"buttonSpaceX", 0}, {"buttonSpaceY", 0}, {"smallButtons", false}});
}

void Panel::setButtonList(nlohmann::json records)
{
    // Anything but an array becomes an empty one, so the list can be counted, indexed and appended
    // to without further checks.
    m_buttonList = records.is_array() ? std::move(records) : nlohmann::json::array();
}

void Panel::addButtonRecord(nlohmann::json record)
{
    m_buttonList.push_back(std::move(record));
}

void Panel::init()
{
    // The sizes are written back to config so that the row and the list height agree. With a tile
    // of 100 the buttons are 60 square, 20 apart and 30 above the foot.
    if (Record::isTrue(config, "smallButtons")) {
        const float t = Helper::tileLength();
        config["buttonWidth"] = std::floor(0.6f * t);
        config["buttonHeight"] = std::floor(0.6f * t);
        config["buttonSpaceX"] = std::floor(0.2f * t);
        config["buttonSpaceY"] = std::floor(0.3f * t);
    }
    setBandHeight(m_tabs.empty() ? 0 : TabController::rowHeight());
    Overlay::init();
}

void Panel::addHeadArt()
{
    if (Record::isTrue(config, "showLogo"))
        addLogo();
}

void Panel::addLogo()
{
    const float px = baseX;
    const float py = baseY;
    const float w = panelWidth();
    m_logo = std::make_shared<Logo>(px, py);
    m_logo->setAlpha(0);
    (*layers)["graphics"]->addChild(m_logo);
    carry(m_logo);
    // The logo's art is drawn at the atlas scale; on a small screen it would be wider than a
    // narrow panel, so it shrinks to fit the title bar, keeping a margin on every side.
    const auto natural = m_logo->getBounds(m_logo.get());
    // With a tile of 80 the margin is 20. Art of 600 by 100 in a panel 400 wide with a bar 100
    // high gives min(1, 360/600, 80/100) = 0.6. The lower limit of 0.1 keeps the scale positive
    // when the margins leave no room.
    const float margin = 0.25f * Helper::tileLength();
    if (natural.width > 0 && natural.height > 0) {
        const float fit = std::min({1.0f, (w - 2 * margin) / natural.width, (topHeight() - margin) / natural.height});
        m_logo->setScale(std::max(0.1f, fit));
    }
    // Bounds taken in the logo's own space leave out its scale, so offset and size are scaled by
    // hand.
    auto bounds = m_logo->getBounds(m_logo.get());
    bounds = {bounds.x * m_logo->scaleX(), bounds.y * m_logo->scaleY(), bounds.width * m_logo->scaleX(),
              bounds.height * m_logo->scaleY()};
    // Subtracting the bounds' offset centres the visible art even when it does not start at the
    // logo's origin.
    const float lx = std::round(px + (w - bounds.width) / 2 - bounds.x);
    const float ly = std::round(py + (topHeight() - bounds.height) / 2 - bounds.y);
    m_logo->setPosition(lx, ly);
    m_logo->baseX = lx;
    m_logo->baseY = ly;
}

void Panel::addParts()
{
    addButtons(0);
    makeDragList();
}

void Panel::makeDragList()
{
    const float t = Helper::tileLength();
    const bool hasTabs = !m_tabs.empty();
    float height = panelHeight() - topHeight();
    // The space kept for the row is the button height, a quarter tile and the gap under it. With a
    // tile of 100, small buttons take 60 + 25 + 30 = 115; automatic ones take 125 plus
    // buttonSpaceY.
    if (!m_buttonList.empty()) {
        const float buttonHeight = Record::real(config, "buttonHeight", -1);
        height -= (buttonHeight == -1 ? 1.25f * t : buttonHeight + 0.25f * t) + Record::real(config, "buttonSpaceY");
    } else {
        height -= 0.25f * t;
    }
    if (hasTabs)
        height -= TabController::rowHeight();
    m_dragList = std::make_shared<DraggableClip>(baseX, baseY + topHeight() + (hasTabs ? TabController::rowHeight() : 0),
                                                 nlohmann::json{{"layers", layersId()}, {"width", panelWidth()},
                                                                {"height", std::max(0.0f, height)}, {"pages", 2}});
    // Not carried: the list pages the content by moving itself, apart from the panel.
    if ((*layers)["interface"])
        (*layers)["interface"]->addChild(m_dragList);
}

void Panel::initContent()
{
    if (!m_tabs.empty())
        m_tabs.build(m_tabFirst);
}

void Panel::addButtons(float initialAlpha)
{
    if (m_buttonList.empty() || !(*layers)["interface"])
        return;
    const float t = Helper::tileLength();
    const float width = panelWidth();
    const auto n = static_cast<float>(m_buttonList.size());
    const float fixedWidth = Record::real(config, "buttonWidth", -1);
    const float fixedHeight = Record::real(config, "buttonHeight", -1);
    const float spaceX = Record::real(config, "buttonSpaceX");
    const float spaceY = Record::real(config, "buttonSpaceY");
    // An automatic width shares out the whole panel, while a fixed one is kept and the row is
    // centred. Three buttons of 60 with gaps of 20 span 220, so in a panel of 400 they start 90
    // in.
    float w = fixedWidth == -1 ? std::floor(width / n) : fixedWidth;
    const float h = fixedHeight == -1 ? t : fixedHeight;
    float runningX = baseX;
    if (fixedWidth != -1)
        runningX += std::round((width - (n * (w + spaceX) - spaceX)) / 2);
    for (std::size_t i = 0; i < m_buttonList.size(); ++i) {
        // The last automatic button takes up the rounding and ends exactly at the panel's edge: a
        // width of 310 gives 103, 103 and 104, the last starting at 206.
        if (i + 1 == m_buttonList.size() && fixedWidth == -1) {
            w = std::ceil(width / n);
            runningX = baseX + width - w;
        }
        // The record's keys are copied over these defaults, so a record can replace any of them,
        // even its size or layers.
        nlohmann::json settings = {{"layers", layersId()}, {"width", w}, {"height", h}, {"split", !(i == 0 && spaceX == 0)}};
        if (m_buttonList[i].is_object())
            for (const auto& [key, value] : m_buttonList[i].items())
                settings[key] = value;
        auto button = std::make_shared<GenericButton>(runningX, baseY + panelHeight() - (h + spaceY), settings);
        button->setAlpha(initialAlpha);
        (*layers)["interface"]->addChild(button);
        m_buttons.push_back(button);
        carry(button);
        runningX += w + spaceX;
    }
    // The buttons were placed from baseX, so the current x goes through the setter again now that
    // they are carried.
    setX(x());
}

// addButtons only appends, so a row that is to be rebuilt has to be removed here first.
void Panel::removeButtons()
{
    for (auto& button : m_buttons)
        dispose(button);
    m_buttons.clear();
}

void Panel::showMe(bool show, double speed, double delay)
{
    Overlay::showMe(show, speed, delay);
    const float a = show ? 1.0f : 0.0f;
    Fade::retarget(m_logo, a, speed, delay);
    // A disabled button fades in only to its dimmed alpha. Buttons and tabs start 0.2 after the
    // logo.
    for (const auto& button : m_buttons)
        Fade::retarget(button, show ? (button->enabled() ? 1.0f : GenericButton::DISABLED_ALPHA) : 0.0f, speed, delay + 0.2);
    for (const auto& tab : m_tabs.items())
        Fade::retarget(tab, a, speed, delay + 0.2);
}

void Panel::tabContentShow(const std::string&, double)
{
    setX(x());
}

void Panel::restartContent()
{
    setContentPosition();
    if (m_dragList)
        m_dragList->reset();
}

void Panel::activateList(double delay, int pages)
{
    // The fixed wait is added to the caller's delay, so 0.3 becomes 0.7.
    if (m_dragList)
        m_dragList->activate(delay + LIST_ACTIVATE_DELAY, pages);
}

void Panel::destroy()
{
    // The tabs go first: the current tab's clean-up clears the content its panel class made.
    m_tabs.remove();
    removeButtons();
    dispose(m_dragList);
    Overlay::destroy();
}

} // namespace glimmet
