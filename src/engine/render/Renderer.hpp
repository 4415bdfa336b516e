// Draws the display tree once per frame, merging neighbouring quads into few SDL_RenderGeometry calls.
//
// A frame first writes its quads, ready to draw, one after the other into a stream; then one pass
// over the stream makes the batches, which draw straight from it.
// The batching rule: quads join the open batch while texture and blend mode stay the same. Clips
// do not end a batch: an upright quad is cut to its clip here, on the CPU, and needs no clip from
// SDL; only a turned quad inside a clip needs SDL's clip rectangle, and joins a batch whose
// quads all lie inside that clip.
#pragma once

#include "engine/display/BlendMode.hpp"
#include "engine/display/Matrix.hpp"
#include "engine/display/Point.hpp"
#include "engine/display/Rectangle.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::engine {

class DisplayObject;
class Stage;
class Texture;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Logs a failed SDL_RenderGeometry (a non-zero `result`) with SDL's reason, once while `reported`
// stays set: a draw that fails fails again every frame, and its report must not flood the log.
void reportGeometryResult(int result, bool& reported);

// Destroy the renderer (and every texture) before the SDL_Renderer it was made for.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);

    // A white region of an atlas, so flat quads share a batch with that atlas's images.
    // Without one (or with null) the renderer uses a 1x1 white texture of its own.
    void setWhiteTexture(std::shared_ptr<Texture> texture);

    // Clears to the stage colour and draws the tree; the caller presents.
    void render(const Stage& stage);
    // SDL_RenderGeometry calls of the last frame, the untextured ones of drawTriangles included.
    int drawCalls() const { return m_drawCalls; }
    // Off, frames build and count their batches but never reach SDL: the draw list's own cost,
    // apart from the rasteriser's, for measuring.
    void setSubmitting(bool on) { m_submitting = on; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    // The current frame as RGBA pixels; null (and a message in `error`) when reading back fails.
    SurfacePtr readPixels(std::string* error = nullptr) const;
    bool savePng(const std::string& path, std::string* error = nullptr) const;

    // Called by display objects while they render. `rect` is in the object's space, `toStage`
    // takes it to the screen; colours are 0xRRGGBB per corner (top-left, top-right,
    // bottom-left, bottom-right). A null texture draws a flat colour.
    void addQuad(const Texture* texture, const Rectangle& rect, const Matrix& toStage,
                 const std::array<std::uint32_t, 4>& colours, float alpha, BlendMode blend);
    // lround of a value in 0..255, without the library call: exact, as a float plus a half never
    // rounds in a double.
    static Uint8 roundToByte(float value) { return static_cast<Uint8>(static_cast<int>(static_cast<double>(value) + 0.5)); }
    // The opacity byte a quad of that alpha gets; 0 draws nothing.
    static Uint8 alphaToByte(float alpha) { return alpha > 0.0f ? roundToByte((alpha < 1.0f ? alpha : 1.0f) * 255.0f) : 0; }
    static bool invisible(float alpha) { return alphaToByte(alpha) == 0; }
    // Clips everything drawn until the matching popClip; nested clips intersect.
    void pushClip(const Rectangle& stageRect);
    void popClip();
    // Triangles in stage coordinates, drawn over what render drew, in one call that counts with
    // the frame's; flat colour without a texture. The CPU display list (the preloader) draws through it.
    void drawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);

private:
    // What batching needs of a quad besides its corners. Plain data without padding, so that two
    // streams compare byte for byte.
    struct QuadRecord {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::uint32_t clipped; // 1: `clip` is the SDL clip this turned quad needs; else `clip` is zero
        Rectangle clip;
    };
    // A frame's quads in drawing order: four corners each in `vertices`, a record each in `records`.
    // The storage only grows, so a frame writes its quads in place without allocating.
    struct QuadStream {
        std::vector<SDL_Vertex> vertices;
        std::vector<QuadRecord> records;
        std::size_t count = 0;
    };

    // Room for `more` quads after the stream's last; returns the first one's corners.
    SDL_Vertex* reserveQuads(std::size_t more);
    // Draws a flat quad too large for the software renderer in one piece as pieces; false when it is
    // shaded, and was not drawn.
    bool splitLargeFlatQuad(const Rectangle& rect, const Matrix& toStage, const std::array<std::uint32_t, 4>& colours,
                            float alpha, BlendMode blend);
    // Cuts the stream into batches and draws them.
    void drawStream();
    // Puts quad `index` into a batch that draws it correctly, opening a new batch when the open
    // one cannot take it.
    void joinBatch(std::size_t index);
    // Of the open batch's quads on the stage, those before quad `end`; asked for only when a turned
    // quad brings a clip.
    Rectangle batchBounds(std::size_t end) const;
    // Draws the open batch, the quads from m_batchFirst up to `end`.
    void flush(std::size_t end);
    // The renderer's own white texture, for a renderer given none.
    void makeWhiteTexture();

    SDL_Renderer* m_renderer;
    std::shared_ptr<Texture> m_white;
    SDL_FPoint m_whiteTexel{};  // where flat quads sample m_white
    QuadStream m_stream;
    std::vector<int> m_indices;
    // The open batch: its first quad in the stream, texture, blend and SDL clip.
    std::size_t m_batchFirst = 0;
    bool m_batchOpen = false;
    SDL_Texture* m_batchTexture = nullptr;
    SDL_BlendMode m_batchBlend = SDL_BLENDMODE_BLEND;
    std::optional<Rectangle> m_batchClip; // SDL's clip for the open batch
    std::vector<Rectangle> m_clips;
    int m_drawCalls = 0;
    bool m_submitting = true;
    bool m_geometryFailureReported = false;
};

} // namespace glimmet::engine
