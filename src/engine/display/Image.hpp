// A texture region drawn at its own size (times the scale), tinted by a colour.
#pragma once

#include "engine/display/DisplayObject.hpp"

#include <cstdint>
#include <memory>

namespace glimmet::engine {

class Texture;

class Image : public DisplayObject {
public:
    // A null texture is allowed: the image then has no size and draws nothing.
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    // The size follows the new texture, and so does the pivot when the texture has one (an
    // artist's pivot per frame of a movie clip); otherwise the pivot stays as it was.
    void setTexture(std::shared_ptr<Texture> texture);

    // Multiplies the texture's colours; white (the default) leaves them as they are.
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour) { change(m_colour, colour & 0xFFFFFF); }

    void render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const override;

protected:
    Rectangle localBounds() const override;

private:
    std::shared_ptr<Texture> m_texture;
    std::uint32_t m_colour = 0xFFFFFF;
};

} // namespace glimmet::engine
