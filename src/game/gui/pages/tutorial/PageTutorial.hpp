// The tutorial: a game page on the small fixed grid of the "tutorial" section, whose script shows
// one line at a time under the grid, lights cells up, has the pointer tap or drag words, and asks
// the player to spell words before the closing tap.
#pragma once

#include "core/Placement.hpp"
#include "game/gui/pages/game/PageGame.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class Pointer;
class Tile;

class PageTutorial : public PageGame {
public:
    // One item of the script.
    struct Step {
        std::string text;
        std::string style;
        std::optional<int> colour;
        bool graphic = false;
        // "", "highlight", "sequence", "submit", "spell" or "end".
        std::string id;
        // Cells as 1-based column and row of the shown grid, from its top-left.
        std::vector<core::Cell> sequence;
        bool drag = false;
        double speed = 1;
    };

    static constexpr float LINE_HEIGHT = 150;
    static constexpr int DISPLAY_ROWS = 5;
    static constexpr double VISIT_CAP = 1.5;

    // The script of the "tutorial" section, in order.
    static std::vector<Step> steps();
    // The section's grid, column by column from the top; none when its lines are not a whole grid.
    static std::optional<core::GridColumns> lessonGrid();
    // How long a text line stays before the switch to the next one begins.
    static double holdTime(const std::string& text);
    // How long the pointer takes to cross this many pixels.
    static double visitDuration(float distance, bool drag, double speedFactor);

    PageTutorial(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void click(const engine::Touch* touch = nullptr) override;

    std::size_t lineCount() const { return m_lineCount; }
    std::shared_ptr<Pointer> pointer() const { return m_pointer; }
    // The half-size tiles of the word to spell; empty outside a "spell" step.
    const std::vector<std::shared_ptr<Tile>>& word() const { return m_word; }

protected:
    void calculateGridPosition() override;
    void initFirstContent() override;

private:
    void showNextLine();
    void switchLines();
    void showDemoContent(const Step& step);
    void clearHighlights(double fade);
    void visitNext(double delay);
    void addWord(const std::vector<core::Cell>& cells);
    void removeWord(double fade);
    // The word the cells spell on the grid now, which the grid then accepts.
    std::string teach(const std::vector<core::Cell>& cells);
    void scoreSubmitted();
    void goHome();
    std::shared_ptr<engine::DisplayObject> makeLine(const Step& step);

    std::vector<Step> m_steps;
    std::size_t m_lineCount = 0;
    std::deque<std::shared_ptr<engine::DisplayObject>> m_lines;
    float m_lineHeight = 0;
    float m_pageMiddle = 0;
    float m_gridAdjustY = 0;
    std::shared_ptr<Pointer> m_pointer;
    bool m_dragEnabled = false;
    double m_drawSpeedFactor = 1;
    std::string m_lastContentType;
    std::deque<core::Cell> m_letterSequence;
    std::vector<std::shared_ptr<engine::DisplayObject>> m_highlights;
    std::vector<std::shared_ptr<Tile>> m_word;
    std::vector<std::string> m_taughtWords;
    std::shared_ptr<engine::DisplayObject> m_endArea;
};

} // namespace glimmet
