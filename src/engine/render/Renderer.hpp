// Draws the display tree once per frame, merging neighbouring quads into few SDL_RenderGeometry calls.
//
// A frame's quads, ready to draw, lie one after the other in a stream; one pass over the stream
// makes the batches, which draw straight from it. Each frame edits the last one's stream: a
// container whose children did not change since, drawn under the same transform, alpha, blend and
// clip, keeps what they drew instead of walking them. Where a changed object draws no more quads
// than it did, its new quads replace its old ones in place, so the quads around it stay where they
// lie and cost nothing; only from where the count or the order changes up to where the stream
// lines up with the last frame again are quads built aside and moved. Every setter that changes
// what an object draws marks it and the containers above it (DisplayObject::redraw), and whatever
// changes a picture without a setter of the object's (a font's pages, the white texture) calls
// redrawAll.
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
    // The quads of the last frame, and how many of them it kept from the frame before.
    std::size_t quads() const { return m_stream.count; }
    std::size_t copiedQuads() const { return m_copied; }
    // Off, frames build and count their batches but never reach SDL: the draw list's own cost,
    // apart from the rasteriser's, for measuring.
    void setSubmitting(bool on) { m_submitting = on; }
    // On, every frame is also drawn without copying anything, and a difference in any corner,
    // colour or batching record is logged as an error naming the object that drew it. The tests
    // run with it on (GLIMMET_CHECK_DRAW_LIST=1 in the environment turns it on), which is what
    // shows that every change reaches the frame.
    void setCheckingKeptFrames(bool on) { m_checking = on; }
    // The start of the error that check logs.
    static constexpr const char* KEPT_FRAME_MISMATCH = "the kept draw list differs";
    // The next frame of every renderer draws everything anew.
    static void redrawAll() { ++s_generation; }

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

    // For containers while they draw: quads drawn so far this frame, and `count` quads from `first`
    // on of the last frame kept as the next ones.
    std::uint32_t quadCount() const { return m_at; }
    void copyKept(std::uint32_t first, std::uint32_t count)
    {
        // The common case, quads already where they lay, moves nothing.
        if (count != 0 && first == m_at && m_divergedFrom == NONE) {
            m_copied += count;
            if (m_reordered == 0)
                m_read = std::size_t{first} + count;
            m_at += count;
            return;
        }
        moveKept(first, count);
    }
    // Around drawing a child anew that drew `count` quads from `first` in the last frame (none when
    // it was not drawn there): true when the child is the outermost object drawn anew, and must end
    // with endAnew. A container that copies part of what it drew (`keeps`) is no such object.
    bool beginAnew(bool keeps, std::uint32_t first, std::uint32_t count);
    void endAnew();
    // Between these, a container's children read what they kept out of the last frame's order.
    void beginReordered() { ++m_reordered; }
    void endReordered() { --m_reordered; }
    // A number for each walk of a container's children, never used twice by any renderer.
    static std::uint64_t nextWalk() { return ++s_walks; }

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
    // The storage only grows, so a frame edits its quads in place without allocating.
    struct QuadStream {
        std::vector<SDL_Vertex> vertices;
        std::vector<QuadRecord> records;
        std::size_t count = 0;
    };

    struct Batch {
        std::size_t first;
        std::size_t count;
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::optional<Rectangle> clip; // SDL's clip, for a batch with a turned quad in a clip
    };
    // What the last frame was drawn under: the same root under the same key draws what it kept.
    struct RootKey {
        Matrix toStage;
        float alpha = 0.0f;
        BlendMode blend = BlendMode::Normal;
        std::uint64_t generation = 0;
        bool operator==(const RootKey& other) const;
    };

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    // Room in `stream` for quads up to `end`.
    static void reserveQuads(QuadStream& stream, std::size_t end);
    // Moves `count` quads from `first` of one stream to `to` of another.
    void moveQuads(const QuadStream& from, std::size_t first, std::size_t count, QuadStream& into, std::size_t to);
    bool diverged() const { return m_divergedFrom != NONE; }
    // copyKept for quads that do not lie where they go.
    void moveKept(std::uint32_t first, std::uint32_t count);
    // Collects a copy of kept quads to the next place, and makes the copies it collected.
    void pendCopy(std::uint32_t first, std::uint32_t count);
    void flushCopy();
    // Where addQuad writes the corners of the quad at m_at.
    SDL_Vertex* nextQuad();
    // Puts the quads built aside from where the frame diverged back into the stream, which lines up
    // with the last frame again from here.
    void converge();
    // The check of setCheckingKeptFrames: draws the tree afresh and compares; on a difference the
    // fresh stream is the frame's and nothing is kept of it.
    void checkKeptFrame(const Stage& stage, const Matrix& toStage, float alpha, BlendMode blend);
    // Where the first difference lies in the tree, named from the stage down.
    static std::string describeQuad(const Stage& stage, std::uint32_t quad);
    // Draws a flat quad too large for the software renderer in one piece as pieces; false when it is
    // shaded, and was not drawn.
    bool splitLargeFlatQuad(const Rectangle& rect, const Matrix& toStage, const std::array<std::uint32_t, 4>& colours,
                            float alpha, BlendMode blend);
    // Cuts the stream into batches, keeping those of the last frame that end before `changedFrom`,
    // the first quad that differs from the last frame's.
    void makeBatches(std::size_t changedFrom);
    // Puts quad `index` into a batch that draws it correctly, opening a new batch when the open
    // one cannot take it.
    void joinBatch(std::size_t index);
    // Of the open batch's quads on the stage, those before quad `end`; asked for only when a turned
    // quad brings a clip.
    Rectangle batchBounds(std::size_t end) const;
    // Ends the open batch before quad `end`.
    void closeBatch(std::size_t end);
    void drawBatches();
    // The renderer's own white texture, for a renderer given none.
    void makeWhiteTexture();

    SDL_Renderer* m_renderer;
    std::shared_ptr<Texture> m_white;
    SDL_FPoint m_whiteTexel{};  // where flat quads sample m_white
    // The last frame's, edited into this one while it is drawn: below m_at it holds this frame's
    // quads, except from m_divergedFrom on, and from m_read on (from m_divergedFrom on, while
    // diverged) the last frame's where they lay. Outside containers that read out of order, no
    // quad before m_read is read again.
    QuadStream m_stream;
    // Where quads are drawn, by their place in this frame, that cannot go straight into the stream
    // yet; the check draws its fresh frame here too.
    QuadStream m_aside;
    std::uint32_t m_at = 0;
    std::size_t m_read = 0;
    // Since then, every quad goes aside, while the last frame's from there on are still read.
    std::size_t m_divergedFrom = NONE;
    // The outermost object drawn anew: where its quads start, and up to where they may replace the
    // last frame's in place, as no other object reads those.
    std::size_t m_anewStart = NONE, m_anewEnd = 0;
    // Its quads go straight into the stream, which they fit in up to m_anewEnd.
    bool m_inPlace = false;
    // Containers on the walk whose children read what they kept out of order.
    int m_reordered = 0;
    std::uint32_t m_copyFirst = 0, m_copyTo = 0, m_copyCount = 0; // kept quads not yet copied
    std::size_t m_copied = 0;
    // The root the stream was drawn from, the walk that drew its children and its key; none when
    // nothing of it may be copied.
    const Stage* m_keptRoot = nullptr;
    std::uint64_t m_keptWalk = 0;
    RootKey m_keptKey;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
    bool m_batchOpen = false;
    // The first quad of the stream written since its batches were made; NONE when none was.
    std::size_t m_changedFrom = 0;
    // While a frame is drawn: whether the last frame was one unclipped batch and every quad drawn
    // since joins it, with the texture and blend of that batch.
    bool m_oneBatch = false;
    QuadRecord m_oneBatchKey{};
    // The check's copy of the batches it compares with a fresh batching.
    std::vector<Batch> m_keptBatches;
    std::vector<Rectangle> m_clips;
    int m_drawCalls = 0;
    bool m_submitting = true;
    bool m_checking = false;
    bool m_geometryFailureReported = false;
    static inline std::uint64_t s_walks = 0;
    static inline std::uint64_t s_generation = 0;
};

} // namespace glimmet::engine
