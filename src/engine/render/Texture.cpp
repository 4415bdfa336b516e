// A region of a GPU texture (a whole picture or one frame of an atlas), with its trim frame.
#include "engine/render/Texture.hpp"

#include <algorithm>

namespace glimmet::engine {

namespace {

Rectangle clampTo(const Rectangle& region, const Rectangle& area)
{
    const float left = std::clamp(region.x, area.x, area.right());
    const float top = std::clamp(region.y, area.y, area.bottom());
    const float right = std::clamp(region.right(), left, area.right());
    const float bottom = std::clamp(region.bottom(), top, area.bottom());
    return {left, top, right - left, bottom - top};
}

Rectangle wholeRegion(SDL_Texture* texture)
{
    int width = 0, height = 0;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

Texture::Texture(std::shared_ptr<SDL_Texture> texture) : Texture(texture, wholeRegion(texture.get())) {}

Texture::Texture(std::shared_ptr<SDL_Texture> texture, Rectangle region, std::optional<Rectangle> frame, bool rotated)
    : m_texture(std::move(texture)), m_frame(frame), m_rotated(rotated)
{
    if (m_texture)
        SDL_QueryTexture(m_texture.get(), nullptr, nullptr, &m_atlasWidth, &m_atlasHeight);
    m_region = clampTo(region, {0.0f, 0.0f, static_cast<float>(m_atlasWidth), static_cast<float>(m_atlasHeight)});
    if (m_frame && (m_frame->width <= 0.0f || m_frame->height <= 0.0f))
        m_frame.reset();
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, std::string* error)
{
    if (!renderer || !surface) {
        if (error)
            *error = renderer ? "no picture to upload" : "no renderer to create textures with";
        return nullptr;
    }
    SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer, surface);
    if (!raw) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    // Atlas art is drawn at every scale but its own; nearest sampling drops whole rows of a glyph.
    // (SDL's software renderer samples geometry nearest whatever the mode: the font bakes at
    // several sizes are what keeps text clean there.)
    SDL_SetTextureScaleMode(raw, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(std::shared_ptr<SDL_Texture>(raw, SDL_DestroyTexture));
}

std::shared_ptr<Texture> Texture::subTexture(Rectangle region, std::optional<Rectangle> frame, bool rotated) const
{
    if (m_rotated) {
        // This picture lies turned clockwise in the sheet, so any part of it does too: its upright
        // x runs down the sheet and its upright y leftwards from the region's right edge.
        const Rectangle inSheet{m_region.right() - region.bottom(), m_region.y + region.x, region.height, region.width};
        return std::make_shared<Texture>(m_texture, clampTo(inSheet, m_region), frame, true);
    }
    const Rectangle inAtlas{m_region.x + region.x, m_region.y + region.y, region.width, region.height};
    return std::make_shared<Texture>(m_texture, clampTo(inAtlas, m_region), frame, rotated);
}

Rectangle Texture::drawRect() const
{
    if (m_frame)
        return {-m_frame->x, -m_frame->y, uprightWidth(), uprightHeight()};
    return {0.0f, 0.0f, uprightWidth(), uprightHeight()};
}

} // namespace glimmet::engine
