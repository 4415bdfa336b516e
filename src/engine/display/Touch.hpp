// One finger or the mouse: where it is, where it was, and the object it belongs to.
#pragma once

#include "engine/display/Point.hpp"

#include <memory>

namespace glimmet::engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    float globalX = 0.0f;
    float globalY = 0.0f;
    float previousGlobalX = 0.0f;
    float previousGlobalY = 0.0f;
    std::weak_ptr<DisplayObject> target;

    // The position in `space`'s coordinates; null means stage coordinates.
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // True when the target is `object` or one of its descendants.
    bool isTouching(const DisplayObject* object) const;
};

} // namespace glimmet::engine
