// DisplayDump: walks the display tree once, in drawing order, reading what the renderer would draw.
#include "game/runner/DisplayDump.hpp"

#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/TextField.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/templates/Overlay.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace glimmet {

namespace {

double rounded(float value)
{
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

nlohmann::json rect(const engine::Rectangle& r)
{
    return {{"x", rounded(r.x)}, {"y", rounded(r.y)}, {"width", rounded(r.width)}, {"height", rounded(r.height)}};
}

struct Colour {
    float r = 0, g = 0, b = 0;

    static Colour of(std::uint32_t rgb)
    {
        return {static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF), static_cast<float>(rgb & 0xFF)};
    }
    std::uint32_t rgb() const
    {
        const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
        return (channel(r) << 16) | (channel(g) << 8) | channel(b);
    }
    Colour over(const Colour& below, float alpha) const
    {
        return {r * alpha + below.r * (1 - alpha), g * alpha + below.g * (1 - alpha), b * alpha + below.b * (1 - alpha)};
    }
};

// Footer links read " | Credits": a script names them without the spaces at the ends.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Something drawn, in drawing order: where its clip let it draw, and for a flat quad its colour.
struct Drawn {
    engine::Rectangle area;
    float alpha = 1;
    std::optional<Colour> colour; // none for pictures, whose colours are not known here
};

// A text field (or a named object) as drawn: its glyphs (or bounds), its clip and how many things
// were drawn before it.
struct DrawnText {
    const engine::DisplayObject* object = nullptr;
    engine::Rectangle glyphs;
    std::size_t drawnBefore = 0;
    std::optional<engine::Rectangle> clip;
};

// Things this opaque hide a text drawn before them.
constexpr float COVERING_ALPHA = 0.5f;

// Follows the renderer's walk (the same skips, clips and blend modes) to learn what each text is
// drawn over and what is drawn over it.
class Painter {
public:
    explicit Painter(const engine::DisplayObject& root)
    {
        if (const auto* stage = dynamic_cast<const engine::Stage*>(&root))
            m_background = Colour::of(stage->colour());
        if (root.visible() && root.alpha() > 0.0f)
            visit(root, std::nullopt, engine::BlendMode::Normal);
    }

    // What the dump says of a drawn text beyond its own fields; empty for a text not drawn.
    nlohmann::json describe(const engine::TextField& field) const
    {
        const auto index = m_textIndex.find(&field);
        nlohmann::json extra = nlohmann::json::object();
        if (index == m_textIndex.end())
            return extra;
        const auto* found = &m_texts[index->second];
        if (found->clip)
            extra["clip"] = rect(*found->clip);
        const auto& g = found->glyphs;
        if (g.isEmpty())
            return extra;
        // The middle and four points just inside the corners: a label that runs off its button
        // is read partly against what lies beyond the button.
        const float insetX = std::min(2.0f, g.width / 4);
        const float insetY = std::min(2.0f, g.height / 4);
        const std::array<engine::Point, 5> points = {{{g.x + g.width / 2, g.y + g.height / 2},
                                                      {g.x + insetX, g.y + insetY},
                                                      {g.right() - insetX, g.y + insetY},
                                                      {g.x + insetX, g.bottom() - insetY},
                                                      {g.right() - insetX, g.bottom() - insetY}}};
        nlohmann::json under = nlohmann::json::array();
        for (const auto& p : points) {
            const auto rgb = colourAt(p, found->drawnBefore).rgb();
            if (std::find(under.begin(), under.end(), rgb) == under.end())
                under.push_back(rgb);
        }
        extra["under"] = std::move(under);
        // The share of the glyphs hidden by the largest opaque thing drawn after them.
        float covered = 0;
        for (std::size_t i = found->drawnBefore; i < m_drawn.size(); ++i) {
            const auto overlap = m_drawn[i].area.intersection(g);
            if (m_drawn[i].alpha >= COVERING_ALPHA && !overlap.isEmpty())
                covered = std::max(covered, overlap.width * overlap.height / (g.width * g.height));
        }
        extra["covered"] = rounded(covered);
        return extra;
    }

    // The middle of the last drawn text that reads `wanted` (or object of that name) and is seen
    // there: not faded out, and not on a card scrolled out of its clip or off the screen.
    std::optional<engine::Point> spotOf(const std::string& wanted, bool byText, const engine::Rectangle& screen) const
    {
        std::optional<engine::Point> found;
        for (const auto& seen : byText ? m_texts : m_named) {
            const auto& area = seen.glyphs;
            const engine::Point centre{area.x + area.width / 2, area.y + area.height / 2};
            const auto open = seen.clip ? seen.clip->intersection(screen) : screen;
            const bool named = byText ? trimmed(static_cast<const engine::TextField*>(seen.object)->text()) == wanted
                                      : seen.object->name() == wanted;
            if (named && !area.isEmpty() && seen.object->worldAlpha() > 0.05f && open.contains(centre.x, centre.y))
                found = centre;
        }
        return found;
    }

private:
    void visit(const engine::DisplayObject& object, std::optional<engine::Rectangle> clip, engine::BlendMode blend)
    {
        const float alpha = object.worldAlpha();
        const auto area = [&] { return clip ? object.getBounds(nullptr).intersection(*clip) : object.getBounds(nullptr); };
        if (dynamic_cast<const engine::Image*>(&object)) {
            m_drawn.push_back({area(), alpha, std::nullopt});
        } else if (const auto* quad = dynamic_cast<const engine::Quad*>(&object)) {
            Colour mean;
            for (int corner = 0; corner < 4; ++corner) {
                const auto c = Colour::of(quad->vertexColour(corner));
                mean = {mean.r + c.r / 4, mean.g + c.g / 4, mean.b + c.b / 4};
            }
            // Added or multiplied colours are not a background a text is read against.
            m_drawn.push_back({area(), alpha, blend == engine::BlendMode::Normal ? std::optional(mean) : std::nullopt});
        } else if (const auto* text = dynamic_cast<const engine::TextField*>(&object)) {
            m_textIndex[text] = m_texts.size();
            m_texts.push_back({text, text->getTextBounds(nullptr), m_drawn.size(), clip});
        }
        if (!object.name().empty())
            m_named.push_back({&object, object.getBounds(nullptr), m_drawn.size(), clip});
        const auto* container = dynamic_cast<const engine::Container*>(&object);
        if (!container)
            return;
        if (const auto& own = container->clipRect()) {
            const auto stageClip = object.getTransformationMatrix(nullptr).transformBounds(*own);
            clip = clip ? clip->intersection(stageClip) : stageClip;
        }
        for (const auto& child : container->children()) {
            if (!child->visible() || child->alpha() <= 0.0f || child->scaleX() == 0.0f || child->scaleY() == 0.0f)
                continue;
            visit(*child, clip, child->blendMode() == engine::BlendMode::Auto ? blend : child->blendMode());
        }
    }

    Colour colourAt(engine::Point p, std::size_t drawnBefore) const
    {
        Colour colour = m_background;
        for (std::size_t i = 0; i < drawnBefore; ++i)
            if (m_drawn[i].colour && m_drawn[i].area.contains(p.x, p.y))
                colour = m_drawn[i].colour->over(colour, m_drawn[i].alpha);
        return colour;
    }

    Colour m_background;
    std::vector<Drawn> m_drawn;
    std::vector<DrawnText> m_texts; // in drawing order
    std::vector<DrawnText> m_named;
    std::unordered_map<const engine::TextField*, std::size_t> m_textIndex;
};

// The drawn size of the text and of its tallest glyph, in stage pixels, and the colours of its runs.
void describeGlyphs(const engine::TextField& text, nlohmann::json& node)
{
    const auto local = text.textBounds();
    const auto stage = text.getTextBounds(nullptr);
    const float scale = local.height > 0 ? stage.height / local.height : 1.0f;
    float tallest = 0;
    std::vector<std::uint32_t> colours;
    for (const auto& glyph : text.glyphs()) {
        tallest = std::max(tallest, glyph.rect.height);
        if (std::find(colours.begin(), colours.end(), glyph.colour) == colours.end())
            colours.push_back(glyph.colour);
    }
    node["font"] = text.fontName();
    node["size"] = rounded(text.layoutSize() * scale);
    node["glyphLine"] = rounded(tallest * scale);
    if (colours.size() > 1)
        node["tints"] = colours;
}

// A panel's title bar and body as they stand on the stage; its parts live in its page's layers.
engine::Rectangle panelFrame(const Overlay& panel)
{
    engine::Rectangle frame;
    for (const auto& part : {panel.titleBar(), panel.body()})
        if (part && part->stage())
            frame = frame.united(part->getBounds(nullptr));
    return frame;
}

nlohmann::json treeOf(const engine::DisplayObject& object, const Painter& painter)
{
    nlohmann::json node = rect(object.getBounds(nullptr));
    node["type"] = DisplayDump::typeName(object);
    node["name"] = object.name();
    node["alpha"] = rounded(object.worldAlpha());
    node["visible"] = object.worldVisible();

    if (const auto* image = dynamic_cast<const engine::Image*>(&object)) {
        node["texture"] = image->texture() ? image->texture()->name() : std::string();
        node["tint"] = image->colour();
    } else if (const auto* quad = dynamic_cast<const engine::Quad*>(&object)) {
        node["tint"] = quad->colour();
    } else if (const auto* text = dynamic_cast<const engine::TextField*>(&object)) {
        node["text"] = text->text();
        node["tint"] = text->colour();
        node["glyphs"] = rect(text->getTextBounds(nullptr));
        describeGlyphs(*text, node);
        node.update(painter.describe(*text));
    }
    if (const auto* panel = dynamic_cast<const Overlay*>(&object))
        if (const auto frame = panelFrame(*panel); !frame.isEmpty())
            node["panel"] = rect(frame);
    if (const auto* container = dynamic_cast<const engine::Container*>(&object)) {
        if (const auto& own = container->clipRect())
            node["clip"] = rect(object.getTransformationMatrix(nullptr).transformBounds(*own));
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : container->children())
            children.push_back(treeOf(*child, painter));
        node["children"] = std::move(children);
    }
    return node;
}

} // namespace

std::string DisplayDump::typeName(const engine::DisplayObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::optional<engine::Point> DisplayDump::spotOf(const engine::Stage& stage, const std::string& wanted, bool byText)
{
    const engine::Rectangle screen{0, 0, static_cast<float>(stage.stageWidth()), static_cast<float>(stage.stageHeight())};
    return Painter(stage).spotOf(wanted, byText, screen);
}

nlohmann::json DisplayDump::tree(const engine::DisplayObject& object)
{
    return treeOf(object, Painter(object));
}

} // namespace glimmet
