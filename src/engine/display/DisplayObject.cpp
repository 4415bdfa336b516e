// The base of everything on the display list: transform, visibility, bounds, stage notices, touches.
#include "engine/display/DisplayObject.hpp"

#include "engine/display/Container.hpp"
#include "engine/display/Stage.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet::engine {

// Answers questions about an object's place in the tree mostly by following m_parent up to the
// root. Setters for what shows on screen go through change(), which marks the object and the
// containers above it for redraw only when a value differs. Matrices are composed child first and
// serve bounds, point conversion and hit tests alike. Stage notices read the tree as it stands, so
// the parent link has to be updated before notifyStage runs. Listeners may edit the lists they are
// called from, and both dispatch loops allow for that.
void DisplayObject::setAlpha(float value)
{
    change(m_alpha, std::clamp(value, 0.0f, 1.0f));
}

void DisplayObject::setWidth(float value)
{
    // A collapsed object gets a unit scale first, or it could never grow again.
    if (m_scaleX == 0.0f)
        change(m_scaleX, 1.0f);
    // The measured width includes the current scale, so dividing by it gives the extent at scale
    // 1. An unturned object 100 wide at scale 2 is 50 unscaled, and setWidth(150) gives 150 / 50 =
    // 3. A negative scale keeps its sign, so a mirrored object stays mirrored.
    const float actual = width();
    if (actual != 0.0f)
        change(m_scaleX, value / (actual / m_scaleX));
}

void DisplayObject::setHeight(float value)
{
    if (m_scaleY == 0.0f)
        change(m_scaleY, 1.0f);
    const float actual = height();
    if (actual != 0.0f)
        change(m_scaleY, value / (actual / m_scaleY));
}

void DisplayObject::redraw()
{
    m_redraw |= REDRAW_OWN;
    if (m_parent)
        m_parent->redrawContent();
}

void DisplayObject::redrawContent()
{
    // When many children of one container change, the first climbs the chain and the rest stop at
    // their first step.
    for (DisplayObject* object = this; object && !(object->m_redraw & REDRAW_CONTENT); object = object->m_parent)
        object->m_redraw |= REDRAW_CONTENT;
}

DisplayObject* DisplayObject::root()
{
    DisplayObject* object = this;
    while (object->m_parent)
        object = object->m_parent;
    return object;
}

const DisplayObject* DisplayObject::root() const
{
    return const_cast<DisplayObject*>(this)->root();
}

Stage* DisplayObject::stage()
{
    DisplayObject* top = root();
    return top->m_isStage ? static_cast<Stage*>(top) : nullptr;
}

const Stage* DisplayObject::stage() const
{
    return const_cast<DisplayObject*>(this)->stage();
}

void DisplayObject::removeFromParent()
{
    if (m_parent)
        m_parent->removeChild(this);
}

Matrix DisplayObject::turnedMatrix() const
{
    Matrix m;
    const float cosR = std::cos(m_rotation);
    const float sinR = std::sin(m_rotation);
    m.a = m_scaleX * cosR;
    m.b = m_scaleX * sinR;
    m.c = -m_scaleY * sinR;
    m.d = m_scaleY * cosR;
    // Chosen so that the pivot lands on (x, y). At scale 1 and a quarter turn, pivot (10, 0) and
    // position (100, 50) give tx = 100 and ty = 50 - 10 = 40, which sends the pivot back to (100,
    // 50).
    m.tx = m_x - m_pivotX * m.a - m_pivotY * m.c;
    m.ty = m_y - m_pivotX * m.b - m_pivotY * m.d;
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const
{
    if (targetSpace == this)
        return {};
    // The common case, an ancestor, is walked exactly; anything else goes through the root.
    Matrix toAncestor;
    // The target is compared before its matrix is applied, so the result ends in the target's own
    // coordinates. With a null target the root's matrix is included too.
    for (const DisplayObject* object = this; object; object = object->m_parent) {
        if (object == targetSpace)
            return toAncestor;
        toAncestor = toAncestor.then(object->transformationMatrix());
    }
    if (!targetSpace)
        return toAncestor;
    // Both objects are taken to the root, then the target's path is undone. If this object's
    // origin is at 120 there and an unscaled target's is at 100, the result is 20. The inner call
    // passes null, so it returns above and recursion goes one level deep.
    return toAncestor.then(targetSpace->getTransformationMatrix(nullptr).inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).transformBounds(localBounds());
}

Rectangle DisplayObject::bounds() const
{
    // Without a parent this passes null, and the walk then applies just this object's matrix, so a
    // detached object still has a width and height.
    return getBounds(m_parent);
}

Point DisplayObject::localToGlobal(Point local) const
{
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const
{
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

float DisplayObject::worldAlpha() const
{
    float alpha = 1.0f;
    for (const DisplayObject* object = this; object; object = object->m_parent)
        alpha *= object->m_alpha;
    return alpha;
}

bool DisplayObject::worldVisible() const
{
    for (const DisplayObject* object = this; object; object = object->m_parent) {
        if (!object->m_visible)
            return false;
    }
    return true;
}

bool DisplayObject::worldTouchable() const
{
    for (const DisplayObject* object = this; object; object = object->m_parent) {
        if (!object->m_touchable)
            return false;
    }
    return true;
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point globalPoint)
{
    DisplayObject* hit = hitTestLocal(globalToLocal(globalPoint));
    // An object that no shared_ptr owns, as a stage may be, yields null here even when it was hit.
    return hit ? hit->weak_from_this().lock() : nullptr;
}

DisplayObject* DisplayObject::hitTestLocal(Point localPoint)
{
    if (!m_visible || !m_touchable)
        return nullptr;
    return localBounds().contains(localPoint.x, localPoint.y) ? this : nullptr;
}

DisplayObject::ListenerId DisplayObject::onAddedToStage(StageCallback callback)
{
    // Ids start at 1 and come from one counter shared with the touch listeners, so an id passed to
    // the wrong remove method matches nothing.
    m_stageListeners.push_back({++m_lastListenerId, true, std::make_shared<StageCallback>(std::move(callback))});
    return m_lastListenerId;
}

DisplayObject::ListenerId DisplayObject::onRemovedFromStage(StageCallback callback)
{
    m_stageListeners.push_back({++m_lastListenerId, false, std::make_shared<StageCallback>(std::move(callback))});
    return m_lastListenerId;
}

void DisplayObject::removeStageListener(ListenerId id)
{
    std::erase_if(m_stageListeners, [id](const StageListener& entry) { return entry.id == id; });
}

void DisplayObject::notifyStage(bool added)
{
    // The tree must agree with the notice: joining a detached parent fires nothing, and a removal
    // counts only once the link to the stage is cut.
    const bool onStage = stage() != nullptr;
    if (added == m_onStage || onStage != added)
        return;
    m_onStage = added;
    if (added)
        addedToStage();
    else
        removedFromStage();
    // A callback may unsubscribe itself or others, or subscribe more. Ids only grow and the list
    // keeps its order, so the walk goes by id: past the last one called, up to the last one there
    // when the notice began, without a copy of the list for every object that comes and goes.
    const ListenerId last = m_lastListenerId;
    for (ListenerId called = 0;;) {
        // The search restarts from the front because a callback may have moved or shrunk the
        // vector. With ids 1 and 3 for added and 2 for removed, an added notice calls 1, then 3;
        // one subscribed meanwhile gets id 4 and waits for the next notice.
        const auto next = std::find_if(m_stageListeners.begin(), m_stageListeners.end(), [&](const StageListener& e) {
            return e.id > called && e.id <= last && e.added == added;
        });
        if (next == m_stageListeners.end())
            return;
        called = next->id;
        // Held through its call: the callback may remove its own entry.
        const std::shared_ptr<StageCallback> callback = next->callback;
        if (*callback)
            (*callback)();
    }
}

DisplayObject::ListenerId DisplayObject::addTouchListener(TouchListener listener)
{
    m_touchListeners.push_back({++m_lastListenerId, std::make_shared<TouchListener>(std::move(listener))});
    return m_lastListenerId;
}

void DisplayObject::removeTouchListener(ListenerId id)
{
    std::erase_if(m_touchListeners, [id](const TouchEntry& entry) { return entry.id == id; });
}

void DisplayObject::dispatchTouchEvent(TouchEvent& event)
{
    // Listeners may remove objects from the tree; the chain is fixed first and kept alive.
    std::vector<DisplayObject*> chain;
    std::vector<std::shared_ptr<DisplayObject>> keepAlive;
    for (DisplayObject* object = this; object; object = object->m_parent) {
        chain.push_back(object);
        if (auto shared = object->weak_from_this().lock())
            keepAlive.push_back(std::move(shared));
    }
    for (DisplayObject* object : chain) {
        const auto snapshot = object->m_touchListeners;
        for (const TouchEntry& entry : snapshot) {
            // The snapshot keeps iteration valid, while this check against the live list lets a
            // removal take effect within the same event.
            const bool stillThere = std::any_of(object->m_touchListeners.begin(), object->m_touchListeners.end(),
                                                [&](const TouchEntry& e) { return e.id == entry.id; });
            if (!stillThere || !(*entry.listener))
                continue;
            event.m_currentTarget = object;
            (*entry.listener)(event);
        }
        // Tested after the inner loop, so stopping the event spares the ancestors but not the
        // remaining listeners on this object.
        if (event.m_stopped)
            break;
    }
    event.m_currentTarget = nullptr;
}

void DisplayObject::render(Renderer&, const Matrix&, float, BlendMode) const {}

} // namespace glimmet::engine
