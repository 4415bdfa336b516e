// Tile: square in the tile itself, glyph, mark and link in the shared "graphics" layer, all moved
// and faded together by the tile's setters.
#include "game/gui/pages/generic/Tile.hpp"

#include "engine/render/Texture.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"

#include <cmath>

namespace glimmet {

namespace {

constexpr int GLYPH_MULTIPLIER_BACK = 64;
// The badge's "x2" and "x3", tinted to the tile over the white badge.
constexpr int GLYPH_MULTIPLIER_DOUBLE = 65;
constexpr int GLYPH_MULTIPLIER_TRIPLE = 120;
constexpr int GLYPH_FIRST_COLOUR_MARK = 111;
constexpr int COLOUR_MARKS = 7;
constexpr float LINK_REFERENCE_TILE = 160;
constexpr float LINK_ALPHA = 0.6f;
// Named once: every tile re-skinned asks for its layer, its glyphs and whether it wears its colour's mark.
const std::string LETTERS = "letters";
const std::string GRAPHICS = "graphics";
const std::string MARKS_SWITCH = Constants::COLOUR_MARKS_SWITCH;

} // namespace

Tile::LinkPlacement Tile::linkPlacement(const std::string& direction)
{
    static const std::map<std::string, LinkPlacement> table = {
        {"l", {0, -26, 73}},   {"r", {0, 134, 73}},  {"u", {1, 73, -26}},   {"d", {1, 73, 134}},
        {"lu", {3, -28, -28}}, {"ld", {2, -28, 132}}, {"ru", {2, 132, -28}}, {"rd", {3, 132, 132}},
    };
    auto found = table.find(direction);
    return found == table.end() ? LinkPlacement{-1, 0, 0} : found->second;
}

Tile::Tile(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"letter", -1}, {"multiplier", 1}, {"showBack", true}, {"flipColours", false},
                    {"iconColour", 16777215}, {"size", "full"}, {"colourMark", false}});
    if (!Record::has(config, "colour"))
        config["colour"] = services().palettes->getColourIndex();
    m_glyph = Record::integer(config, "letter", -1);
    m_multiplier = Record::number(config, "multiplier", 1);
    m_colour = Record::integer(config, "colour");
    m_ownPalette = Record::has(config, "palette");
    m_palette = m_ownPalette ? Record::integer(config, "palette", -1) : -1;
    m_flip = Record::isTrue(config, "flipColours");
    m_marked = Record::isTrue(config, "colourMark");
    m_iconColour = QuickQuad::colourOf(config["iconColour"], 0xFFFFFF);
    backColour = services().palettes->rgb(m_colour, m_palette);
    const int full = Record::integer(services().gridInfo, "tileSize", 60);
    tileSize = Record::text(config, "size") == "half" ? static_cast<float>(full) / 2 : static_cast<float>(full);
    config["actOnPaletteChange"] = true;
}

engine::Container& Tile::graphicsLayer()
{
    auto found = layers->find(GRAPHICS);
    engine::Container* shared = found != layers->end() ? found->second.get() : nullptr;
    return shared ? *shared : static_cast<engine::Container&>(*this);
}

engine::Point Tile::originOf(const engine::DisplayObject& part) const
{
    return inSharedLayer(&part) ? engine::Point{x(), y()} : engine::Point{0, 0};
}

engine::Point Tile::originIn(const engine::Container& layer) const
{
    return &layer == this ? engine::Point{0, 0} : engine::Point{x(), y()};
}

void Tile::skinGlyph(std::shared_ptr<QuickImage>& part, int glyph, std::uint32_t tint, engine::Container& layer,
                     engine::Point origin, Parts* raised)
{
    auto texture = Assets::getTexture(LETTERS, glyph);
    if (!part && m_spares && !m_spares->empty()) {
        part = std::move(m_spares->back());
        m_spares->pop_back();
    }
    if (part) {
        // Only the tile sizes its parts: a glyph of the same size as the one shown keeps its scale.
        const engine::Texture* shown = part->texture().get();
        const bool resize = !shown || !texture || shown->width() != texture->width() || shown->height() != texture->height();
        if (shown != texture.get())
            part->setTexture(std::move(texture));
        if (resize) {
            part->setScale(1);
            part->setWidth(tileSize);
            part->setHeight(tileSize);
        }
        part->setColour(tint);
        part->setPosition(origin.x, origin.y);
        part->setVisible(true);
    } else {
        part = std::make_shared<QuickImage>(origin.x, origin.y, std::move(texture),
                                            nlohmann::json{{"width", tileSize}, {"height", tileSize},
                                                           {"globalScale", false}, {"colour", tint}});
    }
    part->setAlpha(alpha());
    // A part added now is listed too: the later raise puts it back in its turn among the others.
    if (!raised || &layer == this || part->parent() != &layer)
        layer.addChild(part);
    if (raised && &layer != this)
        raised->push_back(part);
}

void Tile::init()
{
    m_back = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", tileSize}, {"height", tileSize},
                                                              {"colour", m_flip ? m_iconColour : backColour}});
    m_back->setVisible(!(config.contains("showBack") && config["showBack"] == false));
    addChild(m_back);
    skinParts();
}

void Tile::skinParts(Parts* raised)
{
    engine::Container& layer = graphicsLayer();
    const engine::Point origin = originIn(layer);
    const std::uint32_t tint = m_flip ? backColour : m_iconColour;
    if (m_multiplier != 1) {
        skinGlyph(m_multiplyBack, GLYPH_MULTIPLIER_BACK, 0xFFFFFF, layer, origin, raised);
        skinGlyph(m_multiplyNumber, m_multiplier >= 3 ? GLYPH_MULTIPLIER_TRIPLE : GLYPH_MULTIPLIER_DOUBLE, backColour,
                  layer, origin, raised);
    } else {
        sparePart(m_multiplyBack);
        sparePart(m_multiplyNumber);
    }
    if (m_glyph != -1)
        skinGlyph(m_letter, m_glyph, tint, layer, origin, raised);
    else
        sparePart(m_letter);
    if (m_marked && m_colour >= 0 && m_colour < COLOUR_MARKS && services().cookie->switchedOn(MARKS_SWITCH))
        skinGlyph(m_colourMark, GLYPH_FIRST_COLOUR_MARK + m_colour, tint, layer, origin, raised);
    else
        sparePart(m_colourMark);
}

void Tile::reskin(int letter, double multiplier, int colour, Parts* raised, std::optional<engine::Point> at)
{
    // One walk of the juggler for the tile and its parts: it holds every tween of the page.
    services().juggler.removeTweens({weak_from_this(), m_back, m_letter, m_multiplyBack, m_multiplyNumber, m_colourMark});
    m_glyph = letter;
    m_multiplier = multiplier;
    m_colour = colour;
    backColour = services().palettes->rgb(colour, m_palette);
    column = -1;
    row = -1;
    isLinked = false;
    dropLink();
    if (at) {
        ViewItem::setX(at->x);
        ViewItem::setY(at->y);
        baseX = at->x;
        baseY = at->y;
    }
    setVisible(true);
    ViewItem::setAlpha(1);
    if (m_back)
        m_back->setAlpha(1);
    skinParts(raised);
    recolour();
}

void Tile::removePart(std::shared_ptr<QuickImage>& part)
{
    if (part)
        part->removeFromParent();
    part.reset();
}

void Tile::sparePart(std::shared_ptr<QuickImage>& part)
{
    // Built (init) or re-skinned (reskin, which ended its tweens first): nothing moves it any more.
    if (!part)
        return;
    part->removeFromParent();
    if (!m_spares)
        m_spares = std::make_shared<SpareParts>();
    m_spares->push_back(std::move(part));
}

void Tile::dropLink()
{
    if (!m_link)
        return;
    m_link->removeFromParent();
    m_spareLink = std::move(m_link);
}

void Tile::destroy()
{
    removePart(m_letter);
    removePart(m_link);
    m_spareLink.reset();
    removePart(m_multiplyBack);
    removePart(m_multiplyNumber);
    removePart(m_colourMark);
    // Shared spares stay for the other tiles.
    m_spares.reset();
    services().juggler.removeTweens(weak_from_this());
    ViewItem::destroy();
}

void Tile::placeParts()
{
    // Runs on every step of a falling tile's tween: each part tells by its parent where it stands,
    // without a lookup of the layer.
    for (QuickImage* part : {m_letter.get(), m_multiplyBack.get(), m_multiplyNumber.get(), m_colourMark.get()})
        if (part) {
            const engine::Point origin = originOf(*part);
            part->setPosition(origin.x, origin.y);
        }
    if (m_link) {
        const engine::Point origin = originOf(*m_link);
        const float unit = tileSize / LINK_REFERENCE_TILE;
        m_link->setPosition(origin.x + m_linkPlacement.offsetX * unit, origin.y + m_linkPlacement.offsetY * unit);
    }
}

void Tile::setX(float value)
{
    ViewItem::setX(value);
    placeParts();
}

void Tile::setY(float value)
{
    ViewItem::setY(value);
    placeParts();
}

void Tile::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    for (QuickImage* part : {m_letter.get(), m_multiplyBack.get(), m_multiplyNumber.get(), m_colourMark.get()})
        if (part)
            part->setAlpha(value);
    if (m_link)
        m_link->setAlpha(value * LINK_ALPHA);
}

void Tile::recolour()
{
    const bool inverted = isLinked != m_flip;
    if (m_back)
        m_back->setColour(inverted ? m_iconColour : backColour);
    for (QuickImage* part : {m_letter.get(), m_colourMark.get()})
        if (part)
            part->setColour(inverted ? backColour : m_iconColour);
    if (m_multiplyNumber)
        m_multiplyNumber->setColour(backColour);
    if (m_link)
        m_link->setColour(backColour);
}

void Tile::paletteChanged(const nlohmann::json& palette)
{
    if (m_ownPalette)
        return;
    const int index = m_colour;
    const auto& colours = palette.is_object() && palette.contains("colours") ? palette["colours"] : nlohmann::json();
    if (colours.is_array() && index >= 0 && static_cast<std::size_t>(index) < colours.size() && colours[index].is_number())
        backColour = colours[index].get<std::uint32_t>() & 0xFFFFFF;
    else
        backColour = services().palettes->rgb(index, Record::integer(palette, "id", -1));
    recolour();
}

void Tile::switchLetterVisual(int glyph, bool animate)
{
    if (m_letter && m_glyph == glyph)
        return;
    m_glyph = glyph;
    removePart(m_letter);
    // A tile already taken away must not leave a glyph behind in the page's shared layer.
    if (glyph == -1 || !isBuilt() || isTornDown())
        return;
    engine::Container& layer = graphicsLayer();
    skinGlyph(m_letter, glyph, (isLinked != m_flip) ? backColour : m_iconColour, layer, originIn(layer), nullptr);
    if (animate)
        Fade::in(m_letter, 1.0, 0, alpha());
}

void Tile::toggleLetter(bool visible)
{
    if (m_letter)
        m_letter->setVisible(visible);
}

void Tile::setPosition(int newColumn, int newRow, double speed, double delay, double fadeDelay, float originX, float originY)
{
    if (newColumn == column && newRow == row)
        return;
    column = newColumn;
    row = newRow;
    const float targetX = originX + tileSize * static_cast<float>(newColumn);
    const float targetY = originY + tileSize * static_cast<float>(newRow);
    if (fadeDelay != -1) {
        Fade::in(m_back, 1.0, fadeDelay, 1, engine::Transitions::EASE_IN_OUT_CIRC);
        Fade::in(m_letter, 1.0, fadeDelay, 1, engine::Transitions::EASE_IN_OUT_CIRC);
        // The shape tells the colour of the square it sits on: it must not show before the square.
        Fade::in(m_colourMark, 1.0, fadeDelay, 1, engine::Transitions::EASE_IN_OUT_CIRC);
    }
    if (speed <= 0) {
        engine::DisplayObject::setPosition(targetX, targetY);
        return;
    }
    engine::Juggler& juggler = services().juggler;
    if (m_fall && !m_fall->isListed()) {
        m_fall->restart(speed, delay, {targetX, targetY});
        juggler.replay(m_fall);
        return;
    }
    // The tween holds the tile as its target and keeps it alive through every step, so its properties
    // may hold the tile itself: a bare pointer fits in the functions without an allocation each. Both
    // properties move in every step, x first: the parts follow once, with y.
    m_fall = juggler.tween(weak_from_this(), speed, engine::Transitions::EASE_OUT_BOUNCE);
    m_fall->animate([this] { return x(); }, [this](float v) { ViewItem::setX(v); }, targetX);
    m_fall->animate([this] { return y(); }, [this](float v) { setY(v); }, targetY);
    m_fall->setDelay(delay);
}

void Tile::linkMe(bool linked, const std::string& direction)
{
    isLinked = linked;
    dropLink();
    if (linked && !isTornDown()) {
        m_linkPlacement = linkPlacement(direction);
        if (m_linkPlacement.frame >= 0) {
            const float unit = tileSize / LINK_REFERENCE_TILE;
            auto texture = Assets::getTexture("links", m_linkPlacement.frame);
            if (m_spareLink) {
                m_link = std::move(m_spareLink);
                m_link->setTexture(texture);
                m_link->setScale(1);
                m_link->setColour(backColour);
            } else {
                m_link = std::make_shared<QuickImage>(0, 0, texture, nlohmann::json{{"globalScale", false}, {"colour", backColour}});
            }
            if (texture) {
                m_link->setWidth(std::round(texture->width() * unit));
                m_link->setHeight(std::round(texture->height() * unit));
            }
            m_link->setAlpha(alpha() * LINK_ALPHA);
            graphicsLayer().addChild(m_link);
            placeParts();
        }
    }
    recolour();
}

} // namespace glimmet
