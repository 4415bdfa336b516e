// The row of tabs under a panel's title bar: its records, its tab items, and which tab's content shows.
#pragma once

#include "game/CustomEvent.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class Panel;
class TabItem;

class TabController {
public:
    explicit TabController(Panel& panel);

    // The height of the row, from the tile size.
    static float rowHeight();

    // Records of the tabs to make ({id, title}); panel classes fill them in their constructors.
    const nlohmann::json& records() const { return m_records; }
    void setRecords(nlohmann::json records);
    void add(nlohmann::json record);
    bool empty() const { return m_records.empty(); }

    const std::vector<std::shared_ptr<TabItem>>& items() const { return m_items; }
    // The id of the tab whose content shows; empty before the first is chosen.
    const std::string& current() const { return m_current; }

    // Makes a tab item per record, the selected one's content at once.
    void build(int selected = 0);
    // Clears the current tab's content and takes the tab items away.
    void remove();
    // As before the first choice: the next tab announced shows its content, whatever its id.
    void forgetCurrent() { m_current.clear(); }

private:
    void change(CustomEvent& event);

    Panel& m_panel;
    nlohmann::json m_records = nlohmann::json::array();
    std::vector<std::shared_ptr<TabItem>> m_items;
    std::string m_current;
    bool m_listening = false;
};

} // namespace glimmet
