// Touches on the letter grid turned into grid cells, sent to the grid as "tileEvent" messages.
#pragma once

#include "core/Placement.hpp"
#include "engine/display/Point.hpp"
#include "game/templates/ViewItem.hpp"

#include <optional>
#include <vector>

namespace glimmet {

class TouchManager : public ViewItem {
public:
    // Settings: width, height (the grid's visible size, 100 each), dragEnabled (true),
    // restrictedTiles (list of [column, row] pairs; empty allows every cell), levelConfig, layers
    // (the touch area goes to "interface"). The position is the grid's origin on the stage.
    TouchManager(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void press(const engine::Touch& touch) override;
    void move(const engine::Touch& touch) override;
    void click(const engine::Touch* touch = nullptr) override;

    // The cell under a stage point; with the margin check only the inner part of a cell counts.
    std::optional<core::Cell> getPosition(float x, float y, bool marginCheck = true) const;
    // The cells on the way from lastPosition to the point, sampled every quarter tile on long moves.
    std::vector<core::Cell> getTilesBetweenPoints(engine::Point to) const;
    bool isAllowed(core::Cell cell) const;

    // The share of a cell, centred, that counts while dragging.
    float hitPercent = 0.9f;
    engine::Point lastPosition;

private:
    static nlohmann::json positionRecord(core::Cell cell);
    float tileSize() const;
};

} // namespace glimmet
