// TabController: tab items laid side by side across the panel, switched by the "tabEvent" of their own panel.
#include "game/gui/pages/generic/TabController.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/TabItem.hpp"

#include <cmath>
#include <utility>

namespace glimmet {

// Splits the panel's width evenly among the records, makes one tab item for each, and swaps the
// panel's content when a tab event names another id. Control runs in a loop through events: a tab
// announces itself, change() hears it, clears the old content and has the panel show the new. The
// listener must therefore exist before the first item is built.
TabController::TabController(Panel& panel)
    : m_panel(panel)
{
}

float TabController::rowHeight()
{
    return std::floor(0.66f * static_cast<float>(Helper::tileSize()));
}

void TabController::setRecords(nlohmann::json records)
{
    // Anything but an array becomes an empty list, so add() can append and build() can count.
    m_records = records.is_array() ? std::move(records) : nlohmann::json::array();
}

void TabController::add(nlohmann::json record)
{
    m_records.push_back(std::move(record));
}

void TabController::build(int selected)
{
    if (!m_panel.layers || !(*m_panel.layers)["quads"])
        return;
    // Registered once, however often the row is rebuilt.
    if (!m_listening) {
        m_listening = true;
        m_panel.addListener(events::TAB, [this](CustomEvent& event) { change(event); });
    }
    // Four records in a panel 400 wide give 100 each, so the third tab starts 200 from baseX.
    const float width = m_records.empty() ? 0 : m_panel.panelWidth() / static_cast<float>(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const auto& record = m_records[i];
        auto tab = std::make_shared<TabItem>(m_panel.baseX + static_cast<float>(i) * width, m_panel.baseY + m_panel.topHeight(),
                                             nlohmann::json{{"layers", m_panel.layersId()},
                                                            {"width", width},
                                                            {"height", rowHeight()},
                                                            {"title", Record::text(record, "title")},
                                                            {"id", Record::text(record, "id")},
                                                            {"owner", m_panel.itemId()},
                                                            {"selected", static_cast<int>(i) == selected}});
        m_items.push_back(tab);
        m_panel.carry(tab);
        // The selected tab announces itself as it is built, so its content is made right here.
        (*m_panel.layers)["quads"]->addChild(tab);
    }
    m_panel.setX(m_panel.x());
}

void TabController::remove()
{
    // m_current is not reset here: a rebuild selecting the same id shows no content unless
    // forgetCurrent() ran first.
    m_panel.tabCleanup();
    for (auto& tab : m_items)
        m_panel.dispose(tab);
    m_items.clear();
}

void TabController::change(CustomEvent& event)
{
    if (event.method() != events::method::CHANGE || Record::integer(event.params, "owner", -1) != m_panel.itemId())
        return;
    const std::string id = Record::text(event.params, "id");
    if (id == m_current)
        return;
    m_panel.tabCleanup();
    // Only the first content waits for the configured delay; later switches start at once.
    const double delay = m_current.empty() ? Record::number(m_panel.config, "delay") : 0.0;
    m_panel.restartContent();
    m_panel.tabContentShow(id, delay);
    m_current = id;
}

} // namespace glimmet
