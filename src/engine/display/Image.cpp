// A texture region drawn at its own size (times the scale), tinted by a colour.
#include "engine/display/Image.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

namespace glimmet::engine {

// Takes its size from the texture and submits one quad in a single tint, with setTexture as the
// one place where texture and pivot change together.
Image::Image(std::shared_ptr<Texture> texture)
{
    setTexture(std::move(texture));
}

void Image::setTexture(std::shared_ptr<Texture> texture)
{
    if (texture != m_texture) {
        m_texture = std::move(texture);
        redraw();
    }
    // Runs even when the texture is unchanged, so setting the same one again restores its pivot
    // over one set by hand.
    if (m_texture && m_texture->pivot()) {
        setPivotX(m_texture->pivot()->x);
        setPivotY(m_texture->pivot()->y);
    }
}

Rectangle Image::localBounds() const
{
    return m_texture ? Rectangle{0.0f, 0.0f, m_texture->width(), m_texture->height()} : Rectangle{};
}

void Image::render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const
{
    if (!m_texture)
        return;
    renderer.addQuad(m_texture.get(), m_texture->drawRect(), toStage, {m_colour, m_colour, m_colour, m_colour},
                     alpha, blend);
}

} // namespace glimmet::engine
