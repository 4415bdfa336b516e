// A flat-coloured rectangle, optionally with a colour per corner for gradients.
#pragma once

#include "engine/display/DisplayObject.hpp"

#include <array>
#include <cstdint>

namespace glimmet::engine {

class Quad : public DisplayObject {
public:
    // Corners are numbered top-left, top-right, bottom-left, bottom-right. Colours are 0xRRGGBB.
    Quad(float width, float height, std::uint32_t colour = 0xFFFFFF);

    // The colour of the first corner; setting it colours the whole quad.
    std::uint32_t colour() const { return m_colours[0]; }
    void setColour(std::uint32_t colour);
    // Out-of-range corners are ignored (and read as the first corner).
    std::uint32_t vertexColour(int corner) const;
    void setVertexColour(int corner, std::uint32_t colour);

    // The unscaled size; width()/height() include the scale.
    float quadWidth() const { return m_width; }
    float quadHeight() const { return m_height; }
    void setSize(float width, float height);

    void render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const override;

protected:
    Rectangle localBounds() const override { return {0.0f, 0.0f, m_width, m_height}; }

private:
    float m_width;
    float m_height;
    std::array<std::uint32_t, 4> m_colours{};
};

} // namespace glimmet::engine
