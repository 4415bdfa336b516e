// TouchManager: the touch area over the grid, touch points to cells, and the cells crossed by a drag.
#include "game/gui/pages/game/TouchManager.hpp"

#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// One axis of a touch: the cell index along it, or -1. `low` is the grid's edge on that axis and
// `extent` the stage's size: the grid is centred, so the far edge lies as far from the stage's end.
int cellAlong(float value, float low, float extent, float size, float share, bool marginCheck)
{
    if (!(value > low && value < extent - low) || size <= 0)
        return -1;
    const int cell = static_cast<int>(std::floor((value - low) / size));
    if (marginCheck) {
        const float from = low + size * (static_cast<float>(cell) + (1 - share));
        const float to = low + size * (static_cast<float>(cell) + share);
        if (value < from || value > to)
            return -1;
    }
    return cell;
}

} // namespace

TouchManager::TouchManager(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", 100}, {"height", 100}, {"dragEnabled", true}, {"restrictedTiles", nlohmann::json::array()}});
    // The grid judges where a touch ends, so every end counts as a release.
    config["threshold"] = -1;
}

float TouchManager::tileSize() const
{
    return static_cast<float>(Helper::tileSize());
}

void TouchManager::init()
{
    auto found = layers->find("interface");
    const bool inLayer = found != layers->end() && found->second;
    hit = std::make_shared<QuickQuad>(inLayer ? x() : 0, inLayer ? y() : 0,
                                      nlohmann::json{{"width", config["width"]}, {"height", config["height"]}, {"alpha", 0}});
    if (inLayer)
        found->second->addChild(hit);
    else
        addChild(hit);
    addTouchEvents(hit);
}

void TouchManager::destroy()
{
    if (hit)
        hit->removeFromParent();
    hit.reset();
    ViewItem::destroy();
}

std::optional<core::Cell> TouchManager::getPosition(float px, float py, bool marginCheck) const
{
    const float size = tileSize();
    const int column = cellAlong(px, baseX, static_cast<float>(services().stageWidth), size, hitPercent, marginCheck);
    const int row = cellAlong(py, baseY, static_cast<float>(services().stageHeight), size, hitPercent, marginCheck);
    if (column < 0 || row < 0)
        return std::nullopt;
    // Those bottom-row cells lie under the score board.
    if (row == Record::integer(services().gridInfo, "rows", 10) - 1 && column > Record::integer(services().gridInfo, "dead-left") &&
        column <= Record::integer(services().gridInfo, "dead-right"))
        return std::nullopt;
    return core::Cell{column, row};
}

std::vector<core::Cell> TouchManager::getTilesBetweenPoints(engine::Point to) const
{
    std::vector<core::Cell> cells;
    const float size = tileSize();
    const float dx = to.x - lastPosition.x;
    const float dy = to.y - lastPosition.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > size && size > 0) {
        // At least a pixel, so that a tiny tile size cannot stall the walk.
        const float step = std::max(1.0f, std::floor(size * 0.25f));
        const int samples = static_cast<int>(std::ceil(distance / step));
        for (int i = 0; i <= samples; ++i) {
            const float along = static_cast<float>(i) * step / distance;
            if (auto cell = getPosition(lastPosition.x + dx * along, lastPosition.y + dy * along))
                cells.push_back(*cell);
        }
    } else if (auto cell = getPosition(to.x, to.y)) {
        cells.push_back(*cell);
    }
    return cells;
}

bool TouchManager::isAllowed(core::Cell cell) const
{
    const auto& restricted = config["restrictedTiles"];
    if (!restricted.is_array() || restricted.empty())
        return true;
    return std::any_of(restricted.begin(), restricted.end(), [&](const nlohmann::json& pair) {
        return pair.is_array() && pair.size() >= 2 && pair[0].is_number_integer() && pair[1].is_number_integer() &&
               pair[0].get<int>() == cell.column && pair[1].get<int>() == cell.row;
    });
}

nlohmann::json TouchManager::positionRecord(core::Cell cell)
{
    return {{"column", cell.column}, {"row", cell.row}};
}

void TouchManager::press(const engine::Touch& touch)
{
    const auto cell = getPosition(touch.globalX, touch.globalY, false);
    // Also after a press that found no cell: a drag from there must start where the finger is,
    // not where the previous touch left off, or it would pick up tiles it never crossed.
    lastPosition = {touch.globalX, touch.globalY};
    if (cell && isAllowed(*cell))
        Helper::stageEvent(events::TILE, {{"method", events::method::PRESS}, {"pos", positionRecord(*cell)}});
    else
        Helper::stageEvent(events::TILE, {{"method", events::method::RESET}});
}

void TouchManager::move(const engine::Touch& touch)
{
    if (!Record::isTrue(config, "dragEnabled"))
        return;
    const auto cells = getTilesBetweenPoints({touch.globalX, touch.globalY});
    if (cells.empty() || !std::all_of(cells.begin(), cells.end(), [this](core::Cell cell) { return isAllowed(cell); }))
        return;
    auto list = nlohmann::json::array();
    for (const auto& cell : cells)
        list.push_back(positionRecord(cell));
    lastPosition = {touch.globalX, touch.globalY};
    Helper::stageEvent(events::TILE, {{"method", events::method::MOVE}, {"pos", std::move(list)}});
}

void TouchManager::click(const engine::Touch* touch)
{
    if (!touch)
        return;
    const auto cell = getPosition(touch->globalX, touch->globalY, false);
    if (cell && isAllowed(*cell))
        Helper::stageEvent(events::TILE, {{"method", events::method::RELEASE}, {"pos", positionRecord(*cell)}});
}

} // namespace glimmet
