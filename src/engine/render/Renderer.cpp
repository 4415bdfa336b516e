// Draws the display tree once per frame, merging neighbouring quads into few SDL_RenderGeometry calls.
#include "engine/render/Renderer.hpp"

#include "engine/display/Stage.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_image.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <typeinfo>

namespace glimmet::engine {

namespace {

SDL_BlendMode toSdl(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Add:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Auto:
    case BlendMode::Normal:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color toColour(std::uint32_t rgb, Uint8 alpha)
{
    return {static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
            static_cast<Uint8>(rgb & 0xFF), alpha};
}

// The middle of a white region, so filtering never reaches its neighbours.
SDL_FPoint middleOf(const Texture& white)
{
    if (white.atlasWidth() <= 0 || white.atlasHeight() <= 0)
        return {0.0f, 0.0f};
    const Rectangle& r = white.region();
    return {(r.x + r.width * 0.5f) / static_cast<float>(white.atlasWidth()),
            (r.y + r.height * 0.5f) / static_cast<float>(white.atlasHeight())};
}

bool encloses(const Rectangle& outer, const Rectangle& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// The smallest rectangle over both; unlike Rectangle::united it keeps a quad of no width.
Rectangle cover(const Rectangle& a, const Rectangle& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// SDL 2.26's software renderer crashes drawing one flat quad the size of a 1280x800 screen (all of
// it magnified from the white texel); pieces of at most this size draw correctly.
constexpr float LARGEST_PIECE = 512.0f;

bool tooLargeForOnePiece(const std::array<Point, 4>& corners)
{
    const Rectangle bounds = Matrix::boundsOf(corners);
    return bounds.width > LARGEST_PIECE || bounds.height > LARGEST_PIECE;
}

// The stage area of the four corners that start at `quad`.
Rectangle quadBounds(const SDL_Vertex* quad)
{
    Rectangle bounds{quad[0].position.x, quad[0].position.y, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        bounds = cover(bounds, {quad[i].position.x, quad[i].position.y, 0.0f, 0.0f});
    return bounds;
}

bool sameRect(const Rectangle& a, const Rectangle& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

Uint8 mix(Uint8 from, Uint8 to, float t)
{
    return Renderer::roundToByte(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

SDL_Color mix(SDL_Color from, SDL_Color to, float t)
{
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

// A corner of an upright quad moved to (s, t) of its way across: position, colour and texture
// coordinates all follow, as the rasteriser would have interpolated them.
SDL_Vertex along(const SDL_Vertex* quad, float s, float t)
{
    const auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    const auto row = [&](const SDL_Vertex& left, const SDL_Vertex& right) {
        return SDL_Vertex{{lerp(left.position.x, right.position.x, s), lerp(left.position.y, right.position.y, s)},
                          mix(left.color, right.color, s),
                          {lerp(left.tex_coord.x, right.tex_coord.x, s), lerp(left.tex_coord.y, right.tex_coord.y, s)}};
    };
    const SDL_Vertex top = row(quad[0], quad[1]);
    const SDL_Vertex bottom = row(quad[2], quad[3]);
    return {{lerp(top.position.x, bottom.position.x, t), lerp(top.position.y, bottom.position.y, t)},
            mix(top.color, bottom.color, t),
            {lerp(top.tex_coord.x, bottom.tex_coord.x, t), lerp(top.tex_coord.y, bottom.tex_coord.y, t)}};
}

// Cuts an upright quad (corners top-left, top-right, bottom-left, bottom-right of its own
// space, a mirrored transform allowed) to `clip`; false when nothing of it is left.
bool clipUpright(SDL_Vertex* quad, const Rectangle& clip)
{
    const float x0 = quad[0].position.x, x1 = quad[1].position.x;
    const float y0 = quad[0].position.y, y1 = quad[2].position.y;
    const float left = std::max(std::min(x0, x1), clip.x), right = std::min(std::max(x0, x1), clip.right());
    const float top = std::max(std::min(y0, y1), clip.y), bottom = std::min(std::max(y0, y1), clip.bottom());
    if (left >= right || top >= bottom)
        return false;
    // Wholly inside, the quad is its own cut.
    if (left == std::min(x0, x1) && right == std::max(x0, x1) && top == std::min(y0, y1) && bottom == std::max(y0, y1))
        return true;
    // Where each clipped edge lies along the quad's own axes, which a mirror may have reversed.
    const auto fraction = [](float from, float to, float at) { return to == from ? 0.0f : (at - from) / (to - from); };
    const float s0 = fraction(x0, x1, x0 <= x1 ? left : right), s1 = fraction(x0, x1, x0 <= x1 ? right : left);
    const float t0 = fraction(y0, y1, y0 <= y1 ? top : bottom), t1 = fraction(y0, y1, y0 <= y1 ? bottom : top);
    const std::array<SDL_Vertex, 4> cut{along(quad, s0, t0), along(quad, s1, t0), along(quad, s0, t1), along(quad, s1, t1)};
    std::copy(cut.begin(), cut.end(), quad);
    return true;
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer)
{
    const char* check = std::getenv("GLIMMET_CHECK_DRAW_LIST");
    m_checking = check && *check && std::string_view(check) != "0";
}

bool Renderer::RootKey::operator==(const RootKey& other) const
{
    return toStage.a == other.toStage.a && toStage.b == other.toStage.b && toStage.c == other.toStage.c
           && toStage.d == other.toStage.d && toStage.tx == other.toStage.tx && toStage.ty == other.toStage.ty
           && alpha == other.alpha && blend == other.blend && generation == other.generation;
}

void Renderer::setWhiteTexture(std::shared_ptr<Texture> texture)
{
    // Flat quads sample somewhere else now.
    m_keptRoot = nullptr;
    m_white = std::move(texture);
    if (m_white)
        m_whiteTexel = middleOf(*m_white);
}

void Renderer::makeWhiteTexture()
{
    std::shared_ptr<SDL_Texture> white;
    if (SDL_Texture* raw = m_renderer ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                                          SDL_TEXTUREACCESS_STATIC, 1, 1)
                                      : nullptr) {
        const Uint32 pixel = 0xFFFFFFFF;
        SDL_UpdateTexture(raw, nullptr, &pixel, sizeof pixel);
        white.reset(raw, SDL_DestroyTexture);
    }
    // Without a texture the quads still draw, as untextured geometry in batches of their own.
    m_white = std::make_shared<Texture>(std::move(white));
    m_whiteTexel = middleOf(*m_white);
}

void Renderer::render(const Stage& stage)
{
    m_drawCalls = 0;
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const SDL_Color background = toColour(stage.colour(), 255);
    SDL_SetRenderDrawColor(m_renderer, background.r, background.g, background.b, 255);
    if (m_submitting)
        SDL_RenderClear(m_renderer);
    if (stage.visible() && stage.alpha() > 0.0f) {
        const BlendMode blend = stage.blendMode() == BlendMode::Auto ? BlendMode::Normal : stage.blendMode();
        const RootKey key{stage.transformationMatrix(), stage.alpha(), blend, s_generation};
        const bool same = m_keptRoot == &stage && m_keptWalk == stage.m_walk && key == m_keptKey
                          && !(stage.m_redraw & DisplayObject::REDRAW_OWN);
        // Nothing changed: the stream and its batches are the last frame's as they stand.
        m_copied = m_stream.count;
        if (!same || stage.m_redraw != 0) {
            m_copied = 0;
            m_at = 0;
            m_read = 0;
            // A frame drawn in one unclipped batch, as a game's is, stays one while every quad drawn
            // anew joins it: its quads are then the last frame's, which were all that batch's, and
            // those drawn anew.
            m_oneBatch = m_batches.size() == 1 && !m_batches.front().clip;
            if (m_oneBatch) {
                m_oneBatchKey.texture = m_batches.front().texture;
                m_oneBatchKey.blend = m_batches.front().blend;
            }
            const std::uint32_t keptFirst = 0;
            stage.draw(*this, key.toStage, key.alpha, blend, same ? &keptFirst : nullptr);
            flushCopy();
            if (diverged()) {
                // The smaller move: what was built aside into the stream, or the stream's lined-up
                // start into the aside one, which then becomes the stream.
                const std::size_t from = m_divergedFrom;
                if (m_at - from > from) {
                    moveQuads(m_stream, 0, from, m_aside, 0);
                    std::swap(m_stream, m_aside);
                    m_changedFrom = std::min(m_changedFrom, from);
                } else {
                    moveQuads(m_aside, from, m_at - from, m_stream, from);
                }
                m_divergedFrom = NONE;
            }
            // A frame that lost quads at its end closes its last batch earlier.
            if (m_stream.count != m_at)
                m_changedFrom = std::min({m_changedFrom, m_stream.count, std::size_t{m_at}});
            m_stream.count = m_at;
            stage.m_redraw = 0;
            m_keptRoot = &stage;
            m_keptWalk = stage.m_walk;
            m_keptKey = key;
            if (m_oneBatch && m_at != 0)
                m_batches.front().count = m_at;
            else
                makeBatches(m_changedFrom);
            m_changedFrom = NONE;
        }
        if (m_checking)
            checkKeptFrame(stage, key.toStage, key.alpha, blend);
    } else {
        m_stream.count = 0;
        m_copied = 0;
        m_keptRoot = nullptr;
        m_batches.clear();
        m_changedFrom = NONE;
    }
    drawBatches();
    // An object that pushed a clip and never popped it still leaves the next frame unclipped.
    m_clips.clear();
}

void Renderer::moveKept(std::uint32_t first, std::uint32_t count)
{
    if (count == 0)
        return;
    m_copied += count;
    // Where it lay, or further on, while every read to come lies further on still: the quads go
    // into the stream, over quads that nothing reads any more.
    const bool inStream = first == m_at ? !diverged() || m_reordered == 0 : first > m_at && m_reordered == 0;
    if (inStream) {
        if (diverged())
            converge();
        if (first != m_at)
            pendCopy(first, count);
        if (m_reordered == 0)
            m_read = std::size_t{first} + count;
        m_at += count;
        return;
    }
    // The frame has grown past the quads still to be read, or reads them out of order: from here
    // on it is built aside.
    if (!diverged()) {
        flushCopy();
        m_divergedFrom = m_at;
    }
    pendCopy(first, count);
    m_at += count;
}

void Renderer::pendCopy(std::uint32_t first, std::uint32_t count)
{
    // Copies that follow on from each other go as one.
    if (first != m_copyFirst + m_copyCount || m_at != m_copyTo + m_copyCount) {
        flushCopy();
        m_copyFirst = first;
        m_copyTo = m_at;
    }
    m_copyCount += count;
}

bool Renderer::beginAnew(bool keeps, std::uint32_t first, std::uint32_t count)
{
    if (keeps || m_anewStart != NONE)
        return false;
    m_anewStart = m_at;
    // Its own old quads are read by nobody else, and in order nothing before m_read is read again.
    const std::size_t end = std::size_t{first} + count;
    if (diverged())
        m_anewEnd = m_at;
    else if (m_reordered == 0)
        m_anewEnd = first <= m_read ? std::max(m_read, end) : m_read;
    else
        m_anewEnd = first <= m_at ? std::max(end, std::size_t{m_at}) : m_at;
    // While they fit there, its quads are written straight over those, once the copies still to be
    // made have read theirs.
    if (!diverged() && m_anewEnd > m_at) {
        flushCopy();
        m_inPlace = true;
    }
    return true;
}

void Renderer::endAnew()
{
    if (!diverged()) {
        flushCopy();
        if (m_at <= m_anewEnd) {
            if (!m_inPlace)
                moveQuads(m_aside, m_anewStart, m_at - m_anewStart, m_stream, m_anewStart);
            else if (m_at > m_anewStart)
                m_changedFrom = std::min(m_changedFrom, m_anewStart);
            if (m_reordered == 0)
                m_read = m_anewEnd;
        } else {
            m_divergedFrom = m_anewStart;
        }
    }
    m_inPlace = false;
    m_anewStart = NONE;
}

SDL_Vertex* Renderer::nextQuad()
{
    if (m_inPlace) {
        if (m_at < m_anewEnd)
            return m_stream.vertices.data() + std::size_t{m_at} * 4;
        // It grew past the room it had: from its start on, the frame is built aside.
        moveQuads(m_stream, m_anewStart, m_at - m_anewStart, m_aside, m_anewStart);
        m_inPlace = false;
    }
    if (m_at >= m_aside.records.size())
        reserveQuads(m_aside, std::size_t{m_at} + 1);
    return m_aside.vertices.data() + std::size_t{m_at} * 4;
}

void Renderer::flushCopy()
{
    if (m_copyCount == 0)
        return;
    moveQuads(m_stream, m_copyFirst, m_copyCount, diverged() ? m_aside : m_stream, m_copyTo);
    m_copyCount = 0;
}

void Renderer::converge()
{
    flushCopy();
    moveQuads(m_aside, m_divergedFrom, m_at - m_divergedFrom, m_stream, m_divergedFrom);
    m_divergedFrom = NONE;
}

void Renderer::moveQuads(const QuadStream& from, std::size_t first, std::size_t count, QuadStream& into, std::size_t to)
{
    // Within one stream the quads move down over where they lay, so the ranges may overlap.
    if (count == 0)
        return;
    if (&into == &m_stream)
        m_changedFrom = std::min(m_changedFrom, to);
    reserveQuads(into, to + count);
    std::memmove(into.vertices.data() + to * 4, from.vertices.data() + first * 4, count * 4 * sizeof(SDL_Vertex));
    std::memmove(into.records.data() + to, from.records.data() + first, count * sizeof(QuadRecord));
}

void Renderer::checkKeptFrame(const Stage& stage, const Matrix& toStage, float alpha, BlendMode blend)
{
    m_at = 0;
    m_divergedFrom = 0;
    m_clips.clear();
    stage.drawAfresh(*this, toStage, alpha, blend);
    m_divergedFrom = NONE;
    const std::size_t fresh = m_at;
    std::size_t quad = 0;
    const std::size_t common = std::min(m_stream.count, fresh);
    while (quad < common
           && std::memcmp(m_stream.vertices.data() + quad * 4, m_aside.vertices.data() + quad * 4, 4 * sizeof(SDL_Vertex)) == 0
           && std::memcmp(m_stream.records.data() + quad, m_aside.records.data() + quad, sizeof(QuadRecord)) == 0)
        ++quad;
    if (quad == common && m_stream.count == fresh) {
        // The batches made from where the frame changed are those of the whole stream.
        std::swap(m_batches, m_keptBatches);
        m_batches.clear();
        makeBatches(0);
        const auto sameBatch = [](const Batch& a, const Batch& b) {
            return a.first == b.first && a.count == b.count && a.texture == b.texture && a.blend == b.blend
                   && a.clip.has_value() == b.clip.has_value() && (!a.clip || sameRect(*a.clip, *b.clip));
        };
        if (!std::equal(m_batches.begin(), m_batches.end(), m_keptBatches.begin(), m_keptBatches.end(), sameBatch))
            Log::error(std::string(KEPT_FRAME_MISMATCH) + ": its " + std::to_string(m_keptBatches.size())
                       + " batches are not those of the stream, which makes " + std::to_string(m_batches.size()));
        return;
    }
    Log::error(std::string(KEPT_FRAME_MISMATCH) + " from a fresh one at quad " + std::to_string(quad) + " of "
               + std::to_string(fresh) + " (" + std::to_string(m_stream.count) + " kept), drawn by "
               + describeQuad(stage, static_cast<std::uint32_t>(quad)));
    std::swap(m_stream, m_aside);
    m_stream.count = fresh;
    m_keptRoot = nullptr;
    m_copied = 0;
    makeBatches(0);
}

std::string Renderer::describeQuad(const Stage& stage, std::uint32_t quad)
{
    const auto label = [](const DisplayObject& object) {
        if (!object.name().empty())
            return "\"" + object.name() + "\"";
        int status = 0;
        const std::unique_ptr<char, void (*)(void*)> type(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status),
                                                          std::free);
        return std::string(type ? type.get() : typeid(object).name());
    };
    std::string path = label(stage);
    const Container* container = &stage;
    std::uint32_t start = 0;
    while (container) {
        const DisplayObject* holder = nullptr;
        for (const auto& child : container->children()) {
            if (child->m_drawnIn == container->m_walk && quad >= start + child->m_drawnFirst
                && quad < start + child->m_drawnFirst + child->m_drawnCount) {
                holder = child.get();
                break;
            }
        }
        if (!holder)
            break;
        start += holder->m_drawnFirst;
        path += " > " + label(*holder) + " #" + std::to_string(container->childIndex(holder));
        container = holder->m_isContainer ? static_cast<const Container*>(holder) : nullptr;
    }
    return path;
}

void Renderer::reserveQuads(QuadStream& stream, std::size_t end)
{
    if (end > stream.records.size()) {
        const std::size_t size = std::max({stream.records.size() * 2, end, std::size_t{256}});
        stream.records.resize(size);
        stream.vertices.resize(size * 4);
    }
}

void Renderer::addQuad(const Texture* texture, const Rectangle& rect, const Matrix& toStage,
                       const std::array<std::uint32_t, 4>& colours, float alpha, BlendMode blend)
{
    const Rectangle* clip = m_clips.empty() ? nullptr : &m_clips.back();
    if (clip && clip->isEmpty())
        return;
    const Uint8 alphaByte = alphaToByte(alpha);
    if (alphaByte == 0 || (texture && !texture->sdlTexture()))
        return;
    const auto corners = toStage.corners(rect);
    if (!texture && tooLargeForOnePiece(corners) && splitLargeFlatQuad(rect, toStage, colours, alpha, blend))
        return;

    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    if (texture) {
        if (texture->atlasWidth() > 0 && texture->atlasHeight() > 0) {
            const Rectangle& r = texture->region();
            const float w = static_cast<float>(texture->atlasWidth());
            const float h = static_cast<float>(texture->atlasHeight());
            u0 = r.x / w;
            v0 = r.y / h;
            u1 = r.right() / w;
            v1 = r.bottom() / h;
        }
    } else {
        if (!m_white)
            makeWhiteTexture();
        u0 = u1 = m_whiteTexel.x;
        v0 = v1 = m_whiteTexel.y;
    }
    // A rotated region lies turned clockwise in the sheet: the upright top-left is the sheet's
    // top-right. Only its texture corners turn, so it stays in the batch of its atlas.
    const bool rotated = texture && texture->rotated();
    const std::array<SDL_FPoint, 4> uvs = rotated ? std::array<SDL_FPoint, 4>{{{u1, v0}, {u1, v1}, {u0, v0}, {u0, v1}}}
                                                  : std::array<SDL_FPoint, 4>{{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}};
    // Images and glyphs have one colour; it is worked out once.
    const SDL_Color first = toColour(colours[0], alphaByte);
    const bool uniform = colours[1] == colours[0] && colours[2] == colours[0] && colours[3] == colours[0];

    SDL_Vertex* quad = nextQuad();
    for (std::size_t i = 0; i < 4; ++i)
        quad[i] = {{corners[i].x, corners[i].y}, uniform || i == 0 ? first : toColour(colours[i], alphaByte), uvs[i]};

    const bool upright = toStage.b == 0.0f && toStage.c == 0.0f;
    if (clip && upright) {
        if (!clipUpright(quad, *clip))
            return;
        clip = nullptr;
    }
    // A turned quad wholly inside its clip needs no clip either.
    if (clip && encloses(*clip, quadBounds(quad)))
        clip = nullptr;
    QuadRecord& record = (m_inPlace ? m_stream : m_aside).records[m_at++];
    record.texture = texture ? texture->sdlTexture() : m_white->sdlTexture();
    record.blend = toSdl(blend);
    record.clipped = clip ? 1 : 0;
    record.clip = clip ? *clip : Rectangle{};
    m_oneBatch = m_oneBatch && !clip && record.texture == m_oneBatchKey.texture && record.blend == m_oneBatchKey.blend;
}

void Renderer::makeBatches(std::size_t changedFrom)
{
    // The batches before the one that holds the last quad unchanged stand, as each batch is decided
    // by its own quads and the first of the next; that one goes on from the change, or, when a clip
    // came with any of its quads, is made again from its start, where the batch before it was closed.
    while (!m_batches.empty() && m_batches.back().first >= changedFrom)
        m_batches.pop_back();
    if (!m_batches.empty() && changedFrom >= m_stream.count && m_batches.back().first + m_batches.back().count == m_stream.count)
        return;
    const std::size_t count = m_stream.count;
    std::size_t i = 0;
    m_batchOpen = false;
    if (!m_batches.empty()) {
        // Unclipped, none of its quads brought a clip, so it stands open where the change starts as
        // it stood there in the last frame.
        if (!m_batches.back().clip) {
            i = std::min(changedFrom, count);
            m_batchOpen = true;
        } else {
            i = m_batches.back().first;
            m_batches.pop_back();
        }
    }
    const QuadRecord* const records = m_stream.records.data();
    while (i < count) {
        joinBatch(i++);
        // The common case, one more quad for the open unclipped batch, needs no batching decision.
        const Batch& open = m_batches.back();
        if (open.clip)
            continue;
        const SDL_Texture* const texture = open.texture;
        const SDL_BlendMode blend = open.blend;
        while (i < count && !records[i].clipped && records[i].texture == texture && records[i].blend == blend)
            ++i;
    }
    closeBatch(count);
}

void Renderer::joinBatch(std::size_t index)
{
    const QuadRecord& record = m_stream.records[index];
    const Rectangle* clip = record.clipped ? &record.clip : nullptr;
    if (m_batchOpen) {
        const Batch& open = m_batches.back();
        bool fits = record.texture == open.texture && record.blend == open.blend;
        if (fits && clip) {
            // SDL's clip must cut this quad and leave every quad before it whole.
            fits = open.clip ? sameRect(*open.clip, *clip) : encloses(*clip, batchBounds(index));
        } else if (fits && open.clip) {
            fits = encloses(*open.clip, quadBounds(m_stream.vertices.data() + index * 4));
        }
        if (!fits)
            closeBatch(index);
    }
    if (!m_batchOpen) {
        m_batchOpen = true;
        m_batches.push_back({index, 0, record.texture, record.blend, std::nullopt});
    }
    if (clip)
        m_batches.back().clip = *clip;
}

void Renderer::closeBatch(std::size_t end)
{
    if (!m_batchOpen)
        return;
    m_batches.back().count = end - m_batches.back().first;
    m_batchOpen = false;
}

Rectangle Renderer::batchBounds(std::size_t end) const
{
    // Folded quad by quad, as each quad's own bounds are, so the result does not hang on when it is asked for.
    const SDL_Vertex* const vertices = m_stream.vertices.data();
    const std::size_t first = m_batches.back().first;
    Rectangle bounds = quadBounds(vertices + first * 4);
    for (std::size_t quad = first + 1; quad < end; ++quad)
        bounds = cover(bounds, quadBounds(vertices + quad * 4));
    return bounds;
}

bool Renderer::splitLargeFlatQuad(const Rectangle& rect, const Matrix& toStage, const std::array<std::uint32_t, 4>& colours,
                                  float alpha, BlendMode blend)
{
    // Only one-colour quads are split, as pieces of a shaded quad would need their corners worked out.
    if (colours[1] != colours[0] || colours[2] != colours[0] || colours[3] != colours[0])
        return false;
    const Rectangle bounds = toStage.transformBounds(rect);
    const int across = std::max(1, static_cast<int>(std::ceil(bounds.width / LARGEST_PIECE)));
    const int down = std::max(1, static_cast<int>(std::ceil(bounds.height / LARGEST_PIECE)));
    const float pieceWidth = rect.width / static_cast<float>(across);
    const float pieceHeight = rect.height / static_cast<float>(down);
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column)
            addQuad(nullptr,
                    {rect.x + pieceWidth * static_cast<float>(column), rect.y + pieceHeight * static_cast<float>(row),
                     pieceWidth, pieceHeight},
                    toStage, colours, alpha, blend);
    return true;
}

void Renderer::pushClip(const Rectangle& stageRect)
{
    m_clips.push_back(m_clips.empty() ? stageRect : stageRect.intersection(m_clips.back()));
}

void Renderer::popClip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
}

void Renderer::drawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture)
{
    if (vertices.empty())
        return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (m_submitting)
        reportGeometryResult(SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0),
                             m_geometryFailureReported);
    ++m_drawCalls;
}

void reportGeometryResult(int result, bool& reported)
{
    if (result == 0 || reported)
        return;
    reported = true;
    Log::error(std::string("drawing failed (SDL_RenderGeometry: ") + SDL_GetError()
               + "); the screen may miss parts. Update the graphics driver, or try SDL_RENDER_DRIVER=software");
}

void Renderer::drawBatches()
{
    for (const Batch& batch : m_batches) {
        // Every quad is two triangles over its four corners, so the indices of a batch are always
        // the same run from zero, made once and only ever lengthened.
        const std::size_t indexCount = batch.count * 6;
        for (int base = static_cast<int>(m_indices.size() / 6 * 4); m_indices.size() < indexCount; base += 4)
            for (int index : {0, 1, 2, 1, 3, 2})
                m_indices.push_back(base + index);
        // Only a batch with a turned quad in a clip has an SDL clip; addQuad drops quads in an empty
        // clip, which SDL would read as "no clipping".
        if (batch.clip) {
            const Rectangle& clip = *batch.clip;
            const int left = static_cast<int>(std::floor(clip.x));
            const int top = static_cast<int>(std::floor(clip.y));
            const SDL_Rect rect{left, top, static_cast<int>(std::ceil(clip.right())) - left,
                                static_cast<int>(std::ceil(clip.bottom())) - top};
            SDL_RenderSetClipRect(m_renderer, &rect);
        }
        if (batch.texture)
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        else
            SDL_SetRenderDrawBlendMode(m_renderer, batch.blend);
        if (m_submitting)
            reportGeometryResult(SDL_RenderGeometry(m_renderer, batch.texture, m_stream.vertices.data() + batch.first * 4,
                                                    static_cast<int>(batch.count * 4), m_indices.data(),
                                                    static_cast<int>(indexCount)),
                                 m_geometryFailureReported);
        if (batch.clip)
            SDL_RenderSetClipRect(m_renderer, nullptr);
        ++m_drawCalls;
    }
}

SurfacePtr Renderer::readPixels(std::string* error) const
{
    int width = 0, height = 0;
    if (!m_renderer || SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        if (error)
            *error = m_renderer ? SDL_GetError() : "no renderer to read from";
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                         surface->pitch) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    return surface;
}

bool Renderer::savePng(const std::string& path, std::string* error) const
{
    const SurfacePtr surface = readPixels(error);
    if (!surface)
        return false;
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        if (error)
            *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace glimmet::engine
