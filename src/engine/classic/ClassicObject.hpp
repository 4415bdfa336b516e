// The simple CPU display list shown before the textured one runs: shapes and pixel text, tinted.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace glimmet::engine {

struct ClassicBounds {
    float x = 0, y = 0, width = 0, height = 0;
};

// A node of the CPU display list. Colours are 0xRRGGBB; a tint (colour transform) paints the
// whole subtree in one colour, keeping its alpha, as a classic display list's colour transform does.
class ClassicObject : public std::enable_shared_from_this<ClassicObject> {
public:
    virtual ~ClassicObject() = default;

    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
    bool visible = true;
    std::string name;
    std::optional<std::uint32_t> tint;

    void addChild(std::shared_ptr<ClassicObject> child);
    void removeChild(const std::shared_ptr<ClassicObject>& child);
    const std::vector<std::shared_ptr<ClassicObject>>& children() const { return m_children; }
    ClassicObject* parent() const { return m_parent; }

    // Bounds of this object and its children in its parent's coordinates; empty (0,0,0,0) for nothing drawn.
    ClassicBounds bounds() const;

    struct DrawState {
        float offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1, alpha = 1;
        std::optional<std::uint32_t> tint;
    };
    // Appends this subtree's triangles to `out`.
    void collect(const DrawState& parentState, std::vector<SDL_Vertex>& out) const;

protected:
    // Triangles of this object alone, in its own coordinates, with colours before tint and alpha.
    virtual void triangles(std::vector<SDL_Vertex>& out) const;
    virtual ClassicBounds localBounds() const;

private:
    std::vector<std::shared_ptr<ClassicObject>> m_children;
    ClassicObject* m_parent = nullptr;
};

class Renderer;

// Draws a CPU display list with untextured geometry, one call for the whole tree, counted with
// the renderer's frame.
void renderClassic(Renderer& renderer, const ClassicObject& root);

} // namespace glimmet::engine
