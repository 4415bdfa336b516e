// CPU display list: tree bookkeeping, bounds and triangle collection.
#include "engine/classic/ClassicObject.hpp"

#include "engine/classic/ClassicSheet.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmet::engine {

// Keeps a tree of display objects, measures it and flattens it into batches of triangles for the
// renderer. Parents own their children by shared pointer and a child holds a plain pointer back,
// so adding and removing must change both together. Collecting walks the tree parent first,
// passing position, scale, alpha and tint down; the painter then turns the batches into draw
// calls, with textures cached by sheet id.
void ClassicObject::addChild(std::shared_ptr<ClassicObject> child)
{
    if (!child || child.get() == this)
        return;
    // Leaving the old parent first keeps the child out of two lists; adding it again to the same
    // parent moves it to the end, where it is collected last. The by-value pointer keeps it alive
    // through the erase.
    if (child->m_parent)
        child->m_parent->removeChild(child);
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void ClassicObject::removeChild(const std::shared_ptr<ClassicObject>& child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    (*it)->m_parent = nullptr;
    m_children.erase(it);
}

void ClassicObject::triangles(std::vector<SDL_Vertex>&) const {}

ClassicBounds ClassicObject::localBounds() const
{
    return {};
}

ClassicBounds ClassicObject::bounds() const
{
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    auto include = [&](const ClassicBounds& b) {
        // An empty box must not count, or its origin would stretch the union; a box empty in one
        // direction still does.
        if (b.width <= 0 && b.height <= 0)
            return;
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.width);
        maxY = std::max(maxY, b.y + b.height);
    };
    include(localBounds());
    for (const auto& child : m_children)
        include(child->bounds());
    if (minX > maxX)
        return {x, y, 0, 0};
    // With x 10, scaleX 2 and contents from 3 to 8, the result starts at 16 and is 10 wide.
    return {x + minX * scaleX, y + minY * scaleY, (maxX - minX) * scaleX, (maxY - minY) * scaleY};
}

void ClassicObject::collect(const DrawState& parentState, std::vector<ClassicBatch>& batches) const
{
    if (!visible || alpha <= 0)
        return;
    DrawState state;
    state.offsetX = parentState.offsetX + x * parentState.scaleX;
    state.offsetY = parentState.offsetY + y * parentState.scaleY;
    state.scaleX = parentState.scaleX * scaleX;
    state.scaleY = parentState.scaleY * scaleY;
    state.alpha = parentState.alpha * alpha;
    // Colour transforms concatenate outward: an ancestor that paints everything in one colour
    // repaints whatever its descendants chose.
    state.tint = parentState.tint ? parentState.tint : tint;

    // Only what draws opens a batch: an empty container between two images of one sheet must not
    // split their call.
    const bool opened = batches.empty() || batches.back().sheet != sheet();
    if (opened)
        batches.push_back({sheet(), {}});
    auto& out = batches.back().vertices;
    // The batch may already hold vertices of earlier objects, placed and coloured; starting at 0
    // would transform them twice.
    const std::size_t first = out.size();
    triangles(out);
    for (std::size_t i = first; i < out.size(); ++i) {
        SDL_Vertex& v = out[i];
        v.position.x = state.offsetX + v.position.x * state.scaleX;
        v.position.y = state.offsetY + v.position.y * state.scaleY;
        if (state.tint) {
            v.color.r = static_cast<Uint8>((*state.tint >> 16) & 0xFF);
            v.color.g = static_cast<Uint8>((*state.tint >> 8) & 0xFF);
            v.color.b = static_cast<Uint8>(*state.tint & 0xFF);
        }
        v.color.a = static_cast<Uint8>(std::lround(v.color.a * std::clamp(state.alpha, 0.0f, 1.0f)));
    }
    // Must come before the children are visited: they compare with the last batch, and they may
    // grow the vector, which would leave `out` dangling.
    if (opened && out.empty())
        batches.pop_back();
    for (const auto& child : m_children)
        child->collect(state, batches);
}

void ClassicPainter::draw(Renderer& renderer, const ClassicObject& root)
{
    // Every texture ages first and those drawn below go back to 0, so an entry is dropped on its
    // 121st draw in a row without use.
    for (auto& [id, upload] : m_textures)
        ++upload.idleFrames;
    std::vector<ClassicBatch> batches;
    root.collect({}, batches);
    for (const auto& batch : batches) {
        SDL_Texture* texture = nullptr;
        if (batch.sheet && batch.sheet->surface()) {
            auto& upload = m_textures[batch.sheet->id()];
            // A failed upload leaves the entry without a texture, so the next draw that needs the
            // sheet tries again.
            if (!upload.texture)
                if (auto uploaded = Texture::fromSurface(renderer.sdlRenderer(), batch.sheet->surface()))
                    upload.texture = uploaded->sharedTexture();
            upload.idleFrames = 0;
            texture = upload.texture.get();
            // A texture that cannot be made draws nothing rather than the flat shape of its quads.
            if (!texture)
                continue;
        }
        renderer.drawTriangles(batch.vertices, texture);
    }
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.idleFrames > KEEP_FRAMES; });
}

} // namespace glimmet::engine
