// The challenge select page: every story challenge as a button, ten to a page of a paged list.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <vector>

namespace glimmet {

class LevelButton;

class PageGameStoryModeLevelSelect : public StockPage {
public:
    static constexpr int PER_PAGE = 10;
    static constexpr int PER_COLUMN = 5;

    // Where button i stands and how big it is, for a stage size and a tile size.
    struct Slot {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    static Slot slot(int i, float stageWidth, float stageHeight, float tileSize);

    // Which challenges are open for a story scores list: those available, and the first two of the
    // list that are not, as a preview. Index 0 stands for challenge 1.
    static std::vector<bool> openChallenges(const nlohmann::json& scores, int count);

    // Settings: autoScroll (0: the page of the list shown first).
    PageGameStoryModeLevelSelect(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;

    const std::vector<std::shared_ptr<LevelButton>>& buttons() const { return m_buttons; }

private:
    // Kept for the page's whole life: a button's own press closes the page.
    std::vector<std::shared_ptr<LevelButton>> m_buttons;
};

} // namespace glimmet
