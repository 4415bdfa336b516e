// A frame of a sheet on the CPU display list: white art, tinted like any classic object.
#pragma once

#include "engine/classic/ClassicObject.hpp"
#include "engine/classic/ClassicSheet.hpp"

#include <memory>
#include <string>

namespace glimmet::engine {

class ClassicBitmap : public ClassicObject {
public:
    // A frame the sheet lacks draws nothing and measures empty.
    ClassicBitmap(std::shared_ptr<const ClassicSheet> sheet, const std::string& frame);

protected:
    void triangles(std::vector<SDL_Vertex>& out) const override;
    ClassicBounds localBounds() const override;
    const ClassicSheet* sheet() const override { return m_sheet.get(); }

private:
    std::shared_ptr<const ClassicSheet> m_sheet;
    ClassicRect m_frame;
};

// Two triangles of a sheet's rectangle at (x, y), white, in the sheet's texture coordinates.
void sheetQuad(const ClassicSheet& sheet, const ClassicRect& rect, float x, float y, float scale, SDL_Color colour,
               std::vector<SDL_Vertex>& out);

} // namespace glimmet::engine
