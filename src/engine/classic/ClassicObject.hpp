// The simple CPU display list shown before the textured one runs: shapes and pixel text, tinted.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::engine {

struct ClassicBounds {
    float x = 0, y = 0, width = 0, height = 0;
};

class ClassicSheet;

// Consecutive triangles of one sheet (or none: flat colour), drawn in one call.
struct ClassicBatch {
    const ClassicSheet* sheet = nullptr;
    std::vector<SDL_Vertex> vertices;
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
    // Appends this subtree's triangles to `out`, joining the last batch while the sheet stays the same.
    void collect(const DrawState& parentState, std::vector<ClassicBatch>& out) const;

protected:
    // Triangles of this object alone, in its own coordinates, with colours before tint and alpha.
    virtual void triangles(std::vector<SDL_Vertex>& out) const;
    // The sheet the triangles are textured from; none for flat colour.
    virtual const ClassicSheet* sheet() const { return nullptr; }
    virtual ClassicBounds localBounds() const;

private:
    std::vector<std::shared_ptr<ClassicObject>> m_children;
    ClassicObject* m_parent = nullptr;
};

class Renderer;

// Draws a CPU display list, a call per batch, counted with the renderer's frame. It uploads each
// sheet once and lets its texture go once the sheet has not been drawn for a while (the loading
// screen gone). Made after the renderer and gone before it, so that no texture outlives the SDL
// renderer it belongs to.
class ClassicPainter {
public:
    // Frames a texture is kept without being drawn: a fade that passes through nothing drawn for
    // a moment must not upload it again.
    static constexpr int KEEP_FRAMES = 120;

    void draw(Renderer& renderer, const ClassicObject& root);
    // Textures uploaded and kept.
    std::size_t textureCount() const { return m_textures.size(); }

private:
    struct Upload {
        std::shared_ptr<SDL_Texture> texture;
        int idleFrames = 0;
    };
    std::map<std::uint64_t, Upload> m_textures;
};

} // namespace glimmet::engine
