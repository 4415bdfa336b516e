// The base of everything on the display list: transform, visibility, bounds, stage notices, touches.
#pragma once

#include "engine/display/BlendMode.hpp"
#include "engine/display/Matrix.hpp"
#include "engine/display/Point.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/TouchEvent.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {

class Container;
class Stage;
class Renderer;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using StageCallback = std::function<void()>;
    using TouchListener = std::function<void(TouchEvent&)>;
    using ListenerId = std::uint64_t;

    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    float x() const { return m_x; }
    float y() const { return m_y; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    float rotation() const { return m_rotation; } // radians, clockwise on screen
    float pivotX() const { return m_pivotX; }
    float pivotY() const { return m_pivotY; }
    float alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    bool touchable() const { return m_touchable; }
    BlendMode blendMode() const { return m_blendMode; }
    const std::string& name() const { return m_name; }

    // Setting what an object already has costs a compare: animations write their values every frame.
    virtual void setX(float value) { change(m_x, value); }
    virtual void setY(float value) { change(m_y, value); }
    void setPosition(float x, float y) { setX(x); setY(y); }
    void setScaleX(float value) { change(m_scaleX, value); }
    void setScaleY(float value) { change(m_scaleY, value); }
    void setScale(float value) { change(m_scaleX, value); change(m_scaleY, value); }
    void setRotation(float radians) { change(m_rotation, radians); }
    void setPivotX(float value) { change(m_pivotX, value); }
    void setPivotY(float value) { change(m_pivotY, value); }
    virtual void setAlpha(float value);
    void setVisible(bool value) { change(m_visible, value); }
    void setTouchable(bool value) { m_touchable = value; }
    void setBlendMode(BlendMode mode) { change(m_blendMode, mode); }
    void setName(std::string value) { m_name = std::move(value); }

    // Width and height are those of the bounds in the parent's space; setting one rescales the
    // object (text fields resize their box instead). An object with no extent cannot be scaled up.
    float width() const { return bounds().width; }
    float height() const { return bounds().height; }
    virtual void setWidth(float value);
    virtual void setHeight(float value);

    Container* parent() const { return m_parent; }
    DisplayObject* root();
    const DisplayObject* root() const;
    Stage* stage();
    const Stage* stage() const;
    void removeFromParent();

    // Local to parent space. Inline for the unturned objects that drawing meets by the hundred.
    Matrix transformationMatrix() const
    {
        if (m_rotation != 0.0f)
            return turnedMatrix();
        Matrix m;
        m.a = m_scaleX;
        m.d = m_scaleY;
        m.tx = m_x - m_pivotX * m.a - m_pivotY * m.c;
        m.ty = m_y - m_pivotX * m.b - m_pivotY * m.d;
        return m;
    }
    // Local to `targetSpace`; null means the stage (the root of the tree).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle bounds() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // Alpha and visibility as the screen sees them, down the whole parent chain.
    float worldAlpha() const;
    bool worldVisible() const;
    // False when this object or any ancestor is not touchable.
    bool worldTouchable() const;

    // The frontmost object under a point given in stage coordinates, or null.
    std::shared_ptr<DisplayObject> hitTest(Point globalPoint);
    // The same walk with the point in this object's own coordinates.
    virtual DisplayObject* hitTestLocal(Point localPoint);

    ListenerId onAddedToStage(StageCallback callback);
    ListenerId onRemovedFromStage(StageCallback callback);
    void removeStageListener(ListenerId id);
    // True between the added notice and the removed notice.
    bool isOnStage() const { return m_onStage; }

    ListenerId addTouchListener(TouchListener listener);
    void removeTouchListener(ListenerId id);
    bool hasTouchListeners() const { return !m_touchListeners.empty(); }
    // Runs the listeners of this object, then of each ancestor, until one stops the event.
    void dispatchTouchEvent(TouchEvent& event);

    // Pushes this object's quads into the renderer; `toStage` and `alpha` already include this object.
    virtual void render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const;

protected:
    // What this object draws changed: the next frame draws it again instead of copying what it
    // drew before, and redraws the containers above it.
    void redraw();
    // Sets a property that shows on screen, and says so when its value really changed.
    template <class T>
    void change(T& property, const T& value)
    {
        if (property != value) {
            property = value;
            redraw();
        }
    }
    // Hooks for subclasses, called before the external callbacks.
    virtual void addedToStage() {}
    virtual void removedFromStage() {}
    // This object's extent in its own coordinates, before any transform.
    virtual Rectangle localBounds() const { return {}; }

private:
    friend class Container;
    friend class Stage;
    friend class Renderer;
    // What changed since the object was last drawn (m_redraw bits).
    static constexpr std::uint8_t REDRAW_OWN = 1;     // the object's own looks or place
    static constexpr std::uint8_t REDRAW_CONTENT = 2; // something inside a container
    static constexpr std::uint8_t REDRAW_ORDER = 4;   // a container's children changed places
    // Marks this container and those above it. It stops at one already marked: those above that
    // one are marked too, or it was passed over when last drawn, and is never copied.
    void redrawContent();
    void redrawOrder()
    {
        m_redraw |= REDRAW_ORDER;
        redrawContent();
    }
    struct StageListener {
        ListenerId id;
        bool added;
        std::shared_ptr<StageCallback> callback;
    };
    struct TouchEntry {
        ListenerId id;
        std::shared_ptr<TouchListener> listener;
    };

    Matrix turnedMatrix() const;
    // Sets the on-stage flag and fires the notice; false when there was no transition.
    void notifyStage(bool added);

    float m_x = 0.0f, m_y = 0.0f;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_pivotX = 0.0f, m_pivotY = 0.0f;
    float m_alpha = 1.0f;
    bool m_visible = true;
    bool m_touchable = true;
    bool m_onStage = false;
    BlendMode m_blendMode = BlendMode::Auto;
    std::string m_name;
    // Kept by the parent container, which clears it when it lets the child go or is destroyed,
    // so it never dangles and works for a stage that is not held by a shared_ptr.
    Container* m_parent = nullptr;
    // What the renderer keeps of the last frame that drew this object: the walk of its parent's
    // children that drew it, and where its quads lie among the parent's.
    bool m_isContainer = false; // drawn through Container::draw, which can copy what it kept
    // Set by the stage alone: every add and removal asks whether the root is one, without a cast.
    bool m_isStage = false;
    mutable std::uint8_t m_redraw = REDRAW_OWN;
    mutable std::uint32_t m_drawnFirst = 0;
    mutable std::uint32_t m_drawnCount = 0;
    mutable std::uint64_t m_drawnIn = 0;
    std::vector<StageListener> m_stageListeners;
    std::vector<TouchEntry> m_touchListeners;
    ListenerId m_lastListenerId = 0;
};

} // namespace glimmet::engine
