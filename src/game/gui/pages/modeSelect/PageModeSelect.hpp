// The mode select page: one panel per configured game mode, each on its own page of a paged list.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class GameModeInfo;

class PageModeSelect : public StockPage {
public:
    static constexpr double PANEL_DELAY = 0.3;

    // A mode of the configuration's modes section, in display order.
    struct Mode {
        std::string id;
        bool active = false;
    };
    static std::vector<Mode> modes();

    // Settings: autoScroll (0: the index of the mode shown first).
    PageModeSelect(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;

    const std::vector<std::shared_ptr<GameModeInfo>>& panels() const { return m_panels; }
    // The panel on the list's current page; none without modes.
    std::shared_ptr<GameModeInfo> panelShown() const;

protected:
    void buttonClick(const std::string& action) override;

private:
    // Kept for the page's whole life: the play button's own click closes the page.
    std::vector<std::shared_ptr<GameModeInfo>> m_panels;
};

} // namespace glimmet
