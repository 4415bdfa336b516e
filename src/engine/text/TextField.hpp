// A box of bitmap-font text: alignment, wrapping, coloured runs and the bounds of its glyphs.
#pragma once

#include "engine/display/DisplayObject.hpp"
#include "engine/text/BitmapFont.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {

class TextField : public DisplayObject {
public:
    // The font is looked up by name in the FontRegistry whenever the registry changed, so a field
    // made before its font has loaded shows up once it has. A missing font draws nothing.
    TextField(float width, float height, std::string text = {}, std::string fontName = {}, float fontSize = 12.0f,
              std::uint32_t colour = 0x000000);

    // The whole text; for a field made of runs, the runs joined.
    std::string text() const;
    // One run in the field's colour.
    void setText(std::string text);
    // Differently coloured pieces, drawn one after the other as one text.
    void setRuns(std::vector<TextRun> runs);
    const std::vector<TextRun>& runs() const { return m_runs; }

    const std::string& fontName() const { return m_fontName; }
    void setFontName(std::string name);
    // A font given directly wins over the name.
    void setFont(std::shared_ptr<BitmapFont> font);
    std::shared_ptr<BitmapFont> font() const;

    float fontSize() const { return m_fontSize; }
    void setFontSize(float size);
    // Recolours the text set through setText (and every run, since it is one colour then).
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour);
    HAlign hAlign() const { return m_hAlign; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return m_vAlign; }
    void setVAlign(VAlign align);
    bool autoScale() const { return m_autoScale; }
    void setAutoScale(bool value);
    bool kerning() const { return m_kerning; }
    void setKerning(bool value);

    float boxWidth() const { return m_boxWidth; }
    float boxHeight() const { return m_boxHeight; }
    void setBoxSize(float width, float height);
    // Width and height resize the box, as a text field's would, rather than stretching glyphs.
    void setWidth(float value) override;
    void setHeight(float value) override;

    // Where the laid-out glyphs are, in the field's own coordinates; empty when nothing shows.
    Rectangle textBounds() const;
    Rectangle getTextBounds(const DisplayObject* targetSpace) const;
    const std::vector<Glyph>& glyphs() const;
    // The size actually used, after auto-scaling.
    float layoutSize() const;

    void render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const override;

protected:
    Rectangle localBounds() const override { return {0.0f, 0.0f, m_boxWidth, m_boxHeight}; }

private:
    const TextLayout& currentLayout() const;
    // The font the layout uses: the one given, else the registry's of that name.
    const std::shared_ptr<BitmapFont>& currentFont() const;
    // The layout's glyphs as drawn `screenScale` times their size: from the font's bake nearest
    // above that size, in the places the layout gave them.
    const std::vector<Glyph>& drawnGlyphs(float screenScale) const;
    // A setting changed: the next layout and the next frame see it.
    void invalidate()
    {
        m_dirty = true;
        redraw();
    }

    float m_boxWidth;
    float m_boxHeight;
    std::vector<TextRun> m_runs;
    bool m_plain = true; // the runs came from setText and follow the field's colour
    std::string m_fontName;
    std::shared_ptr<BitmapFont> m_font;
    mutable std::shared_ptr<BitmapFont> m_namedFont; // the registry's font of m_fontName when last looked
    mutable unsigned m_namedRevision = 0;
    mutable bool m_namedKnown = false; // m_namedFont is that of the registry's revision m_namedRevision
    float m_fontSize;
    std::uint32_t m_colour;
    HAlign m_hAlign = HAlign::Center;
    VAlign m_vAlign = VAlign::Center;
    bool m_autoScale = false;
    bool m_kerning = true;

    mutable TextLayout m_layout;
    mutable std::shared_ptr<BitmapFont> m_layoutFont; // the font m_layout was made with
    mutable unsigned m_layoutRevision = 0;
    mutable bool m_dirty = true;
    mutable std::vector<Glyph> m_drawn;
    mutable std::shared_ptr<const BitmapFont> m_drawnFrom; // the bake m_drawn came from; null when stale
    mutable unsigned m_drawnRevision = 0;
};

} // namespace glimmet::engine
