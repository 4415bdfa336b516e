// The root of the display tree: screen size, background colour, and where raw input comes in.
#pragma once

#include "engine/display/Container.hpp"
#include "engine/display/Touch.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace glimmet::engine {

// Create it with std::make_shared: touches hold their targets weakly, the stage included.
class Stage : public Container {
public:
    Stage(int width, int height, std::uint32_t colour = 0x000000);

    using ResizeListener = std::function<void(int width, int height)>;

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    // Tells the resize listeners when the size changes.
    void setStageSize(int width, int height);
    // A listener may add or remove listeners while it is told: the others are told from a snapshot,
    // and one removed meanwhile is not told.
    ListenerId onResize(ResizeListener listener);
    void removeResizeListener(ListenerId id);
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour & 0xFFFFFF; }

    // Fingers and the mouse in stage coordinates. A touch that began keeps its target until it
    // ends, wherever it moves. Hover is a mouse moving with no button down: when the object
    // under it changes, the old one is told with a touch that no longer targets it.
    // Moves and ends of a touch that never began are ignored.
    void processTouch(int id, TouchPhase phase, float x, float y);
    // Touches currently held down, by id.
    const std::map<int, Touch>& activeTouches() const { return m_touches; }

    // Anything on the stage that nothing else covers belongs to the stage itself.
    DisplayObject* hitTestLocal(Point localPoint) override;

private:
    static void dispatch(const Touch& touch, DisplayObject* receiver);
    std::weak_ptr<DisplayObject> targetAt(float x, float y);

    struct Resize {
        ListenerId id;
        std::shared_ptr<ResizeListener> listener;
    };

    int m_width;
    int m_height;
    std::vector<Resize> m_resizeListeners;
    ListenerId m_lastResizeId = 0;
    std::uint32_t m_colour;
    std::map<int, Touch> m_touches;
    std::map<int, Touch> m_hovers;
};

} // namespace glimmet::engine
