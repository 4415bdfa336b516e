// Text of the CPU display list, made of runs that each have their own colour: in the built-in
// pixel font, or in a font of a sheet.
#pragma once

#include "engine/classic/ClassicObject.hpp"
#include "engine/classic/ClassicSheet.hpp"

#include <memory>

namespace glimmet::engine {

class ClassicText : public ClassicObject {
public:
    struct Run {
        std::string text;
        std::uint32_t colour = 0xFFFFFF;
    };

    // `cell` is the side of one font pixel; a character is 5 x 7 cells with a gap of one.
    explicit ClassicText(float cell = 2) : m_cell(cell) {}
    // Text `pixels` high in the sheet's font of the nearest size above; a character the font lacks
    // shows as "?".
    ClassicText(std::shared_ptr<const ClassicSheet> sheet, float pixels);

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
    const ClassicSheet* sheet() const override { return m_sheet.get(); }

private:
    const ClassicGlyph* glyph(char c) const;

    std::vector<Run> m_runs;
    float m_cell;
    std::shared_ptr<const ClassicSheet> m_sheet;
    const ClassicFont* m_font = nullptr;
    float m_fontScale = 1;
};

} // namespace glimmet::engine
