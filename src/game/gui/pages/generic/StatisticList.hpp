// A panel's column of statistic boxes, or of other rows, at its content cursor, paged into its drag list.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class Panel;
class ViewItem;

class StatisticList {
public:
    explicit StatisticList(Panel& panel);

    const std::vector<std::shared_ptr<ViewItem>>& items() const { return m_items; }

    // One statistic box at the cursor, which moves down a row; later boxes wait a little longer.
    void add(int number, int colour, const std::string& value, const std::string& label, const std::string& labelRight,
             double delay, const nlohmann::json& options = nlohmann::json::object());
    // An item the panel class made itself, kept, moved and taken away with the boxes.
    void keep(const std::shared_ptr<ViewItem>& item);
    // One box per record of boxes (its settings: "value", "label", "labelRight" and any other),
    // perPage to a page, coloured in turn from the panel's colour; the drag list pages them.
    void addPages(const nlohmann::json& boxes, int perPage, double delay);
    // count rows that make(i, x, y) builds at the cursor, rowSpace apart, perPage to a page, kept
    // like the boxes; the drag list pages them.
    using RowMaker = std::function<std::shared_ptr<ViewItem>(int i, float x, float y)>;
    void addRows(int count, int perPage, float rowSpace, double delay, const RowMaker& make);
    // Profile -1 is the current player; records is one mode's game-record group of that profile.
    void addBlock(const std::vector<std::string>& statIds, const nlohmann::json& records, int startColour, int profile = -1,
                  double delay = 0, const nlohmann::json& options = nlohmann::json::object());
    void clear();

private:
    std::shared_ptr<ViewItem> makeBox(int number, int colour, const std::string& value, const std::string& label,
                                      const std::string& labelRight, double delay, const nlohmann::json& options, float x,
                                      float y) const;

    Panel& m_panel;
    std::vector<std::shared_ptr<ViewItem>> m_items;
};

} // namespace glimmet
