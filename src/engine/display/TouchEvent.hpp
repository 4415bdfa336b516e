// The notice that touch listeners receive as it bubbles from the touched object up to the stage.
#pragma once

#include "engine/display/Touch.hpp"

#include <optional>
#include <vector>

namespace glimmet::engine {

class TouchEvent {
public:
    explicit TouchEvent(std::vector<Touch> touches) : m_touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return m_touches; }

    // The first touch whose target is `target` or inside it, optionally in one phase only.
    // A hover that has moved elsewhere is reported to the old object too, where this returns
    // null: that is how an item learns the pointer rolled off it.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

    // The object whose listeners run right now; valid only during dispatch.
    DisplayObject* currentTarget() const { return m_currentTarget; }
    void stopPropagation() { m_stopped = true; }
    bool isPropagationStopped() const { return m_stopped; }

private:
    friend class DisplayObject;
    std::vector<Touch> m_touches;
    DisplayObject* m_currentTarget = nullptr;
    bool m_stopped = false;
};

} // namespace glimmet::engine
