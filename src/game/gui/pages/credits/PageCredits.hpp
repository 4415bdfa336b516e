// The credits: the configured lines one at a time in the middle of the screen, worded by what the
// player has already earned by watching them, with the two "patience" awards on the gift lines.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class PageCredits : public StockPage {
public:
    // One item of the "credits" section.
    struct Item {
        // For reward levels 0, 1 and 2; the last one stands for the levels past it.
        std::vector<std::string> variants;
        std::string style;
        std::optional<int> colour;
        bool graphic = false;
        bool gift = false;

        const std::string& variant(int rewardLevel) const;
        // An empty item marks where a player who has both awards skips to the last line.
        bool isEarlyEnd() const;
    };

    static constexpr double GIFT_DELAY_FACTOR = 0.5;
    static constexpr float LINE_HEIGHT = 150;

    // The items of the "credits" section, in order.
    static std::vector<Item> items();
    // How long a line with this text stays before it starts to leave.
    static double holdTime(const std::string& text);
    // 0 before the first "patience" award, 1 with it, 2 with both.
    static int currentRewardLevel();

    PageCredits(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    int rewardLevel() const { return m_rewardLevel; }
    // The lines on screen, the oldest first.
    const std::deque<std::shared_ptr<engine::DisplayObject>>& lines() const { return m_lines; }

private:
    void showNextLine();
    void switchLines();
    std::shared_ptr<engine::DisplayObject> makeLine(const Item& item, const std::string& text);

    std::vector<Item> m_items;
    std::size_t m_lineCount = 0;
    std::deque<std::shared_ptr<engine::DisplayObject>> m_lines;
    float m_lineHeight = 0;
    float m_pageMiddle = 0;
    float m_width = 0;
    float m_height = 0;
    int m_rewardLevel = 0;
};

} // namespace glimmet
