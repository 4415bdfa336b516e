// Pixel-font text of the CPU display list, made of runs that each have their own colour.
#pragma once

#include "engine/classic/ClassicObject.hpp"

namespace glimmet::engine {

class ClassicText : public ClassicObject {
public:
    struct Run {
        std::string text;
        std::uint32_t colour = 0xFFFFFF;
    };

    // `cell` is the side of one font pixel; a character is 5 x 7 cells with a gap of one.
    explicit ClassicText(float cell = 2) : m_cell(cell) {}

    void setRuns(std::vector<Run> runs);
    void setText(const std::string& text, std::uint32_t colour);
    const std::vector<Run>& runs() const { return m_runs; }
    std::string text() const;
    void setCell(float cell) { m_cell = cell; }
    float cell() const { return m_cell; }
    float textWidth() const;
    float textHeight() const;

protected:
    void triangles(std::vector<SDL_Vertex>& out) const override;
    ClassicBounds localBounds() const override;

private:
    std::vector<Run> m_runs;
    float m_cell;
};

} // namespace glimmet::engine
