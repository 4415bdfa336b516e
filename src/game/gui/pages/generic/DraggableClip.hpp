// The paged drag list: rows laid out a list width apart per page, dragged sideways, settled on a
// whole page, with page dots; short releases pass through to the row under the finger.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <vector>

namespace glimmet {

class PaginationButton;

// A list row that takes the taps a drag list passes through to it.
class SimulatedClickTarget {
public:
    virtual ~SimulatedClickTarget() = default;
    virtual void simulatedClick(const engine::Touch* touch) = 0;
};

class DraggableClip : public ViewItem {
public:
    // Settings: width, height, layers (the dots go to "interface"); pages (3), velocityMin (20:
    // pixels a second above which a release turns the page in the direction of the throw),
    // clickThreshold (25 x atlas scale: travel below which a release is a tap), pagination (true),
    // startColour (0: palette index of the first dot). threshold is always -1.
    DraggableClip(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void press(const engine::Touch& touch) override;
    void move(const engine::Touch& touch) override;
    void click(const engine::Touch* touch = nullptr) override;

    // The row keeps its own placement; the list moves it by the list's offset from its base x.
    void addItem(const std::shared_ptr<ViewItem>& row);
    // Makes the touch area and the dots when there is more than one page; pages -1 keeps the setting.
    void activate(double delay = 0.6, int pages = -1, bool sendToBack = false);
    // Forgets the rows, the touch area and the dots and returns to the first page.
    void reset();
    // Slides to the page, as the dots and drags do.
    void scrollTo(int page);
    // Stands on the page at once: for a page that opens on a strip page other than the first.
    void showPage(int page);
    int getCurrentPage() const { return m_currentPage; }
    int pageCount() const;

    const std::vector<std::shared_ptr<PaginationButton>>& dots() const { return m_dots; }

    static constexpr double PAGE_TIME = 0.7;
    static constexpr float DOT_SIZE = 28;
    static constexpr float DOT_SPACING = 1.7f;

private:
    void animateToPage(int page);
    // Makes page current, selects its dot and cancels any slide; returns the list's x on that page.
    float settleOn(int page);
    void removeDots();
    void fitHit();
    bool deliverTap(const engine::Touch& touch);
    float touchX(const engine::Touch& touch) const;
    static long long now();

    struct Sample {
        float x = 0;
        long long time = 0;
    };

    std::vector<std::weak_ptr<ViewItem>> m_rows;
    std::vector<std::shared_ptr<PaginationButton>> m_dots;
    int m_currentPage = 0;
    bool m_dragging = true;
    float m_pressX = 0;
    float m_pressListX = 0;
    Sample m_older;
    Sample m_newer;
};

} // namespace glimmet
