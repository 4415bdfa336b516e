// The root of the display tree: screen size, background colour, and where raw input comes in.
#include "engine/display/Stage.hpp"

#include <algorithm>

namespace glimmet::engine {

// Turns pointer input into touch events and tells resize listeners about a new size. A press picks
// its target by hit test and stores it in m_touches, where later moves and the release find it
// again; hovers are tested afresh each time and kept in m_hovers. Records are updated before
// listeners run, so a listener that feeds in more input meets current state.
Stage::Stage(int width, int height, std::uint32_t colour)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_colour(colour & 0xFFFFFF)
{
    // Set directly because the stage is its own root: it never makes the transition that
    // notifyStage looks for.
    m_onStage = true;
    m_isStage = true;
}

void Stage::setStageSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    const auto snapshot = m_resizeListeners;
    for (const auto& entry : snapshot) {
        const bool removed = std::none_of(m_resizeListeners.begin(), m_resizeListeners.end(),
                                          [&](const Resize& kept) { return kept.id == entry.id; });
        // The members are read at each call, so if a listener resizes the stage again, the
        // listeners after it receive the newest size.
        if (!removed)
            (*entry.listener)(m_width, m_height);
    }
}

Stage::ListenerId Stage::onResize(ResizeListener listener)
{
    m_resizeListeners.push_back({++m_lastResizeId, std::make_shared<ResizeListener>(std::move(listener))});
    return m_lastResizeId;
}

void Stage::removeResizeListener(ListenerId id)
{
    std::erase_if(m_resizeListeners, [id](const Resize& entry) { return entry.id == id; });
}

DisplayObject* Stage::hitTestLocal(Point localPoint)
{
    if (!visible() || !touchable())
        return nullptr;
    if (DisplayObject* hit = Container::hitTestLocal(localPoint))
        return hit;
    // The stage itself catches points that no child claims, within its size: at width 800, x =
    // 799.5 hits and x = 800 does not.
    const Rectangle area{0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height)};
    return area.contains(localPoint.x, localPoint.y) ? this : nullptr;
}

std::weak_ptr<DisplayObject> Stage::targetAt(float x, float y)
{
    DisplayObject* hit = hitTestLocal(globalToLocal({x, y}));
    return hit ? hit->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

void Stage::dispatch(const Touch& touch, DisplayObject* receiver)
{
    if (!receiver)
        return;
    TouchEvent event({touch});
    receiver->dispatchTouchEvent(event);
}

void Stage::processTouch(int id, TouchPhase phase, float x, float y)
{
    if (phase == TouchPhase::Began) {
        m_hovers.erase(id);
        Touch touch{id, phase, x, y, x, y, targetAt(x, y)};
        m_touches[id] = touch;
        // The temporary shared_ptr from lock() lives until the full call ends, which keeps the
        // target alive while its listeners run.
        dispatch(touch, touch.target.lock().get());
        return;
    }
    if (phase == TouchPhase::Hover) {
        // A button is down for this pointer: its own moves carry the position.
        if (m_touches.count(id))
            return;
        Touch touch{id, phase, x, y, x, y, targetAt(x, y)};
        const auto previous = m_hovers.find(id);
        std::shared_ptr<DisplayObject> oldTarget;
        if (previous != m_hovers.end()) {
            touch.previousGlobalX = previous->second.globalX;
            touch.previousGlobalY = previous->second.globalY;
            oldTarget = previous->second.target.lock();
        }
        m_hovers[id] = touch;
        const auto newTarget = touch.target.lock();
        // The object the pointer has left hears of the hover first; touch.target already names the
        // new one, which is how it can tell.
        if (oldTarget && oldTarget != newTarget)
            dispatch(touch, oldTarget.get());
        dispatch(touch, newTarget.get());
        return;
    }
    const auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    // The target stays the one found at the press, even when the pointer leaves it. After a press
    // at (10, 10), a move to (15, 12) reports (10, 10) as previous, and the next move reports (15,
    // 12).
    Touch touch = found->second;
    touch.previousGlobalX = touch.globalX;
    touch.previousGlobalY = touch.globalY;
    touch.globalX = x;
    touch.globalY = y;
    touch.phase = phase;
    // Forget an ended touch before listeners run, so one that starts a new touch is not confused.
    if (phase == TouchPhase::Ended)
        m_touches.erase(found);
    else
        found->second = touch;
    dispatch(touch, touch.target.lock().get());
}

} // namespace glimmet::engine
