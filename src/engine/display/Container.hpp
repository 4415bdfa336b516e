// A display object that holds an ordered list of children, drawn back to front, optionally clipped.
#pragma once

#include "engine/display/DisplayObject.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace glimmet::engine {

class Container : public DisplayObject {
public:
    Container() { m_isContainer = true; }
    ~Container() override;

    // Adds on top (or at `index`, clamped to the list). A child that has a parent leaves it first.
    // Returns the child, or null when it would become its own ancestor or is null.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        return addChildAt(std::move(child), numChildren());
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index)
    {
        return insertChild(child, index) ? child : nullptr;
    }

    // Returns the removed child, or null when it is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from `begin` up to and including `end`; -1 means the last one.
    void removeChildren(int begin = 0, int end = -1);

    // A negative index counts from the end; out of range gives null.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int numChildren() const { return static_cast<int>(m_children.size()); }
    // -1 when `child` is not a child of this container.
    int childIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // Brings these children to the top in this order, as raising each in turn would (a child named twice
    // ends at its last place), in one pass over the list; objects that are not children are passed over.
    void raiseChildren(const std::vector<std::shared_ptr<DisplayObject>>& inOrder);
    // True for the container itself and anything below it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    // In this container's own coordinates; children are drawn and hit only inside it.
    const std::optional<Rectangle>& clipRect() const { return m_clipRect; }
    void setClipRect(std::optional<Rectangle> rect);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTestLocal(Point localPoint) override;
    // Draws everything anew.
    void render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const override;

private:
    friend class Renderer;
    // Draws the children. `kept` is where this container's quads start in the renderer's last
    // frame when they were drawn there under the same transform, alpha, blend and clip: children
    // that did not change since copy theirs from it. Null draws every child.
    void draw(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend, const std::uint32_t* kept) const;
    // The same walk keeping and copying nothing: what the renderer's check compares a frame with.
    void drawAfresh(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const;
    // Whether the children that keep what they drew read it in the order it lies in the last frame.
    bool readsInOrder() const;
    // Whether a child's place, alpha and visibility let it draw at all; its alpha then in `alpha`.
    static bool drawable(const DisplayObject& child, float& alpha);

    bool insertChild(const std::shared_ptr<DisplayObject>& child, int index);
    // Notices go to a snapshot of the subtree taken before any callback runs, so callbacks may
    // add or remove children freely; each object checks again that it really changed state.
    static void broadcastStageChange(const std::shared_ptr<DisplayObject>& object, bool added);
    static void collectSubtree(const std::shared_ptr<DisplayObject>& object,
                               std::vector<std::shared_ptr<DisplayObject>>& out);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    std::optional<Rectangle> m_clipRect;
    // The walk that last drew the children; theirs are kept against it.
    mutable std::uint64_t m_walk = 0;
};

} // namespace glimmet::engine
