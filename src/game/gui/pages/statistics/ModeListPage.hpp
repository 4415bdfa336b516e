// The page of one list of rows per game mode: the mode footer, eight rows to a screen of the drag
// list, the history of lists shown and the back key that walks it.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class GenericListItem;

class ModeListPage : public StockPage {
public:
    static constexpr int PER_SCREEN = 8;
    static constexpr int PER_COLUMN = 4;
    static constexpr double ITEM_DELAY_STEP = 0.05;
    static constexpr double FIRST_LIST_DELAY = 0.3;

    struct Slot {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    // Where row i of a list stands: screen i / 8, two columns of four.
    Slot slot(int i) const;

    // The text `id` in upper case naming the mode: " XXX" dropped for "all", else "XXX" replaced
    // by the mode's title.
    static std::string modeText(const std::string& id, const std::string& gameType);

    // `headerTitle` is the text id of the header's title, before ": " and the mode's title;
    // `groups` the lists besides "all", in footer order.
    ModeListPage(float x, float y, const nlohmann::json& config, std::string headerTitle, std::vector<std::string> groups);

    void init() override;
    void destroy() override;
    bool backButtonHandle() override;

    const std::string& currentList() const { return m_current; }
    const std::vector<std::string>& groups() const { return m_groups; }
    const std::vector<std::shared_ptr<GenericListItem>>& items() const { return m_items; }
    // The header title shown for a list.
    std::string titleFor(const std::string& gameType) const;

protected:
    void buttonClick(const std::string& action) override;

    // Worked out once, before the first list is shown.
    virtual void prepare() {}
    // The centred message that stands instead of the list, when there is one.
    virtual std::optional<std::string> emptyMessage(const std::string& gameType) const = 0;
    // The settings of each row of the list, besides place, size, layers and delay.
    virtual std::vector<nlohmann::json> rows(const std::string& gameType) const = 0;
    // The palette colour of row i of any list.
    int rowColour(int i) const;

private:
    void showList(const std::string& gameType, double delay, bool remember);
    void clearList();

    std::string m_headerTitle;
    std::vector<std::string> m_groups;
    std::string m_current;
    std::vector<std::shared_ptr<GenericListItem>> m_items;
};

} // namespace glimmet
