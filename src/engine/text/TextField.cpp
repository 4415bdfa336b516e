// A box of bitmap-font text: alignment, wrapping, coloured runs and the bounds of its glyphs.
#include "engine/text/TextField.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/text/FontRegistry.hpp"

#include <algorithm>

namespace glimmet::engine {

// Keeps coloured text runs and box settings, and lays them out only when the result is needed.
// Setters that see a change store it and call invalidate(); reads of bounds, size or glyphs go
// through currentLayout(), which redoes the layout if it is dirty or its font has changed. For
// drawing, drawnGlyphs() may replace the glyphs with those of another bake of the same face,
// leaving the layout untouched, and render() turns them into quads. These caches are refilled
// inside const methods, so a returned glyph list holds only until the next rebuild.
TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     std::uint32_t colour)
    : m_boxWidth(std::max(width, 0.0f)), m_boxHeight(std::max(height, 0.0f)), m_fontName(std::move(fontName)),
      m_fontSize(fontSize), m_colour(colour & 0xFFFFFF)
{
    setText(std::move(text));
}

std::string TextField::text() const
{
    std::string joined;
    for (const TextRun& run : m_runs)
        joined += run.text;
    return joined;
}

// The early return needs m_plain: after setRuns() even an identical text must replace the runs,
// because their colours may differ from the field's own.
void TextField::setText(std::string text)
{
    // Boards set their texts again whether or not they changed; only a change costs a new layout.
    if (m_plain && m_runs.size() == 1 && m_runs.front().text == text)
        return;
    m_runs = {{std::move(text), m_colour}};
    m_plain = true;
    invalidate();
}

void TextField::setRuns(std::vector<TextRun> runs)
{
    m_runs = std::move(runs);
    m_plain = false;
    invalidate();
}

void TextField::setFontName(std::string name)
{
    if (name == m_fontName)
        return;
    m_fontName = std::move(name);
    // The registry's revision does not move when only this field's name changes, so the cached
    // lookup has to be dropped here.
    m_namedKnown = false;
    invalidate();
}

// A null font hands the choice back to the font name.
void TextField::setFont(std::shared_ptr<BitmapFont> font)
{
    m_font = std::move(font);
    invalidate();
}

std::shared_ptr<BitmapFont> TextField::font() const
{
    return currentFont();
}

// A font set directly wins over the name.
const std::shared_ptr<BitmapFont>& TextField::currentFont() const
{
    if (m_font)
        return m_font;
    // Every field is drawn every frame: looking its font up by name each time added up.
    if (!m_namedKnown || m_namedRevision != FontRegistry::revision()) {
        // A name that is not found is cached as null too, and is looked up again once the
        // registry's revision moves.
        m_namedFont = FontRegistry::getFont(m_fontName);
        m_namedRevision = FontRegistry::revision();
        m_namedKnown = true;
    }
    return m_namedFont;
}

void TextField::setFontSize(float size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    invalidate();
}

// Bits above 0xRRGGBB are dropped before comparing, so 0xFF112233 equals 0x112233. Runs given
// through setRuns() keep their own colours.
void TextField::setColour(std::uint32_t colour)
{
    if ((colour & 0xFFFFFF) == m_colour)
        return;
    m_colour = colour & 0xFFFFFF;
    if (m_plain) {
        for (TextRun& run : m_runs)
            run.colour = m_colour;
    }
    invalidate();
}

void TextField::setHAlign(HAlign align)
{
    if (align == m_hAlign)
        return;
    m_hAlign = align;
    invalidate();
}

void TextField::setVAlign(VAlign align)
{
    if (align == m_vAlign)
        return;
    m_vAlign = align;
    invalidate();
}

void TextField::setAutoScale(bool value)
{
    if (value == m_autoScale)
        return;
    m_autoScale = value;
    invalidate();
}

void TextField::setKerning(bool value)
{
    if (value == m_kerning)
        return;
    m_kerning = value;
    invalidate();
}

void TextField::setBoxSize(float width, float height)
{
    // Clamping comes before the comparison, so a negative width on a box already at zero counts as
    // no change.
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == m_boxWidth && height == m_boxHeight)
        return;
    m_boxWidth = width;
    m_boxHeight = height;
    invalidate();
}

void TextField::setWidth(float value)
{
    // The value includes the field's scale: 200 at a scale of 2 gives a box 100 wide. A zero scale
    // cannot be divided by, so the value is then used as it is.
    setBoxSize(scaleX() != 0.0f ? value / scaleX() : value, m_boxHeight);
}

void TextField::setHeight(float value)
{
    setBoxSize(m_boxWidth, scaleY() != 0.0f ? value / scaleY() : value);
}

const TextLayout& TextField::currentLayout() const
{
    const auto& current = currentFont();
    if (m_dirty || current != m_layoutFont || (current && current->revision() != m_layoutRevision)) {
        m_layoutFont = current;
        m_layoutRevision = current ? current->revision() : 0;
        if (current) {
            TextLayoutOptions options;
            options.width = m_boxWidth;
            options.height = m_boxHeight;
            options.size = m_fontSize;
            options.hAlign = m_hAlign;
            options.vAlign = m_vAlign;
            options.autoScale = m_autoScale;
            options.kerning = m_kerning;
            current->layout(m_runs, options, m_layout);
        } else {
            m_layout = {};
        }
        m_dirty = false;
        // m_drawn was built from the previous glyphs. Without this reset drawnGlyphs() would
        // return them again whenever the bake stayed the same.
        m_drawnFrom.reset();
    }
    return m_layout;
}

Rectangle TextField::textBounds() const
{
    return currentLayout().bounds;
}

Rectangle TextField::getTextBounds(const DisplayObject* targetSpace) const
{
    const Rectangle local = textBounds();
    if (local.isEmpty())
        return {};
    return getTransformationMatrix(targetSpace).transformBounds(local);
}

const std::vector<Glyph>& TextField::glyphs() const
{
    return currentLayout().glyphs;
}

float TextField::layoutSize() const
{
    return currentLayout().size;
}

const std::vector<Glyph>& TextField::drawnGlyphs(float screenScale) const
{
    const TextLayout& layout = currentLayout();
    // Read after currentLayout(), which sets m_layoutFont to the font these glyphs were laid out
    // with.
    const auto& master = m_layoutFont;
    // A layout size of 24 drawn at a scale of 2 asks for a bake of 48 pixels.
    const auto bake = master ? master->sizeFor(layout.size * screenScale) : nullptr;
    if (!bake || bake == master)
        return layout.glyphs;
    // The screen scale need not be compared: it only chooses the bake, while the rectangles stay
    // in box coordinates.
    if (bake == m_drawnFrom && bake->revision() == m_drawnRevision)
        return m_drawn;
    m_drawnFrom = bake;
    m_drawnRevision = bake->revision();
    m_drawn.clear();
    // With a layout size of 24, a master of 48 and a bake of 24, the scales are 0.5 and 1.
    // Baselines of 38 and 20 then give a shiftY of 19 - 20 = -1.
    const float scale = layout.size / master->size();
    const float bakeScale = layout.size / bake->size();
    // The baselines meet, so that a line sits where the layout put it whichever bake draws it.
    const float shiftY = master->baseline() * scale - bake->baseline() * bakeScale;
    for (const Glyph& glyph : layout.glyphs) {
        // Starts as a copy, so the colour carries over and the master's glyph stays in use where
        // the bake lacks the character or its page picture.
        Glyph drawn = glyph;
        const BitmapChar* from = master->getChar(glyph.charId);
        const BitmapChar* to = bake->getChar(glyph.charId);
        if (from && to && to->texture) {
            // Takes the master's offset back off to find the pen position, then applies the
            // bake's: x 102 with offset 4 at 0.5 gives pen 100, and a bake offset of 3 at 1 puts
            // the glyph at 103.
            const float penX = glyph.rect.x - from->xOffset * scale;
            const float penY = glyph.rect.y - from->yOffset * scale + shiftY;
            drawn.rect = {penX + to->xOffset * bakeScale, penY + to->yOffset * bakeScale, to->region.width * bakeScale,
                          to->region.height * bakeScale};
            drawn.texture = to->texture;
        }
        m_drawn.push_back(std::move(drawn));
    }
    return m_drawn;
}

void TextField::render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const
{
    for (const Glyph& glyph : drawnGlyphs(toStage.scale())) {
        // A glyph whose page never loaded keeps its place in the layout but draws nothing.
        if (glyph.texture)
            renderer.addQuad(glyph.texture.get(), glyph.rect, toStage,
                             {glyph.colour, glyph.colour, glyph.colour, glyph.colour}, alpha, blend);
    }
}

} // namespace glimmet::engine
