// SectionLabel: block, shadow, icon and label in the owner's layers, faded and moved as one and
// recoloured with the palette.
#include "game/gui/pages/generic/SectionLabel.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Builds a heading from parts that go either into the owner's shared layers or, where a layer is
// missing, inside the label itself. Parts inside follow the container, but those in shared layers
// do not, so setX and setAlpha pass each change on to them and destroy takes them out one by one.
// init creates the parts, settles their vertical places, applies the current x and only then
// starts the fade. A palette change recolours the block alone.
int blockColourIndex(const nlohmann::json& config)
{
    return static_cast<int>(QuickQuad::colourOf(config.contains("colour") ? config["colour"] : nlohmann::json(), 0));
}

} // namespace

SectionLabel::SectionLabel(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"label", "Test"},
                    {"delay", 0},
                    {"width", 240},
                    {"height", 40},
                    {"colour", 0},
                    {"hasShadow", false},
                    {"icon", -1}});
    // Set after the defaults, so it replaces whatever the caller gave.
    config["actOnPaletteChange"] = true;
}

float SectionLabel::shadowDistance() const
{
    // Until the grid is sized the distance is still a share of the tile.
    const double distance = services().shadowDistance;
    // A value below 1 is a share of the tile, rounded up: 0.06 of a tile of 80 is 4.8, so 5. A
    // value of 1 or more is used as it is.
    return static_cast<float>(distance < 1 ? std::ceil(distance * Helper::tileSize()) : distance);
}

void SectionLabel::init()
{
    const float width = Record::real(config, "width", 240);
    const float height = Record::real(config, "height", 40);
    const float t = static_cast<float>(Helper::tileSize());

    // The shadow is added before the block, so it lies beneath it in the same layer.
    if (Record::isTrue(config, "hasShadow")) {
        const float d = shadowDistance();
        m_shadow = std::make_shared<QuickQuad>(originX("quads") + d, originY("quads") + d,
                                               nlohmann::json{{"width", width}, {"height", height}, {"colour", 0x000000}});
        layer("quads").addChild(m_shadow);
    }
    const int index = blockColourIndex(config);
    m_block = std::make_shared<QuickQuad>(
        originX("quads"), originY("quads"),
        nlohmann::json{{"width", width},
                       {"height", height},
                       {"colour", services().palettes->rgb(index)}});
    layer("quads").addChild(m_block);

    // Only a string names an icon; a number, such as the default -1, means none, and so does a
    // name that resolves to -1.
    const int icon = config["icon"].is_string() ? Assets::iconFor(config["icon"].get<std::string>()) : -1;
    if (icon != -1) {
        m_icon = std::make_shared<QuickImage>(
            originX("graphics") + std::round((width - t) / 2), originY("graphics"), Assets::getTexture("letters", icon),
            nlohmann::json{{"width", t}, {"height", t}, {"globalScale", false}, {"colour", 0xFFFFFF}});
        layer("graphics").addChild(m_icon);
    }

    auto style = services().styles->styleRecord("menu", "label");
    m_label = std::make_shared<QuickText>(originX("text"), originY("text"), Record::text(config, "label", "Test"),
                                          nlohmann::json{{"style", style}, {"width", width}, {"height", height},
                                                         {"color", 0xFFFFFF}});
    layer("text").addChild(m_label);
    // The text's bounds may start below its own top, so that offset is taken off. In a height of
    // 40, text 20 high with an offset of 4 gets y 6, and its visible part starts at 10.
    const auto bounds = m_label->textBounds();
    float labelY = originY("text") + std::round((height - bounds.height) / 2) - bounds.y;
    if (m_icon) {
        // Icon and label stand as one block, the label a small gap under the icon.
        const float gap = std::round(ICON_GAP * height);
        // With a height of 120, an icon of 80 and text 20 high with an offset of 4, the gap is 2
        // and the block 80 + 20 + 8 + 2 = 110. The icon then starts at 5 and the label at 5 + 80 +
        // 2 - 4 = 83.
        const float block = m_icon->height() + bounds.height + 2 * bounds.y + gap;
        const float iconTop = std::round((height - block) / 2);
        m_icon->setY(originY("graphics") + iconTop);
        m_icon->baseY = m_icon->y();
        labelY = originY("text") + iconTop + m_icon->height() + gap - bounds.y;
    }
    m_label->setY(labelY);
    m_label->baseY = labelY;

    // Brings the parts to the label's current x, which may have changed since it was built.
    setX(x());
    // shared_from_this needs the label to be held by a shared_ptr already, so init cannot be
    // called from the constructor.
    Fade::in(shared_from_this(), FADE_TIME, Record::number(config, "delay"), 1, engine::Transitions::EASE_IN_QUAD);
}

void SectionLabel::destroy()
{
    // Stops the fade before the parts it acts on are dropped.
    services().juggler.removeTweens(weak_from_this());
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_shadow, m_block, m_icon, m_label, hit})
        if (part)
            part->removeFromParent();
    m_shadow.reset();
    m_block.reset();
    m_icon.reset();
    m_label.reset();
    hit.reset();
    ViewItem::destroy();
}

void SectionLabel::setX(float value)
{
    engine::Container::setX(value);
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_block, m_label, hit})
        if (inSharedLayer(part.get()))
            part->setX(value);
    // The icon stands off the label's left edge, so it moves by the label's shift from its base:
    // label base 100 and icon base 180 put the icon at 210 when the label moves to 130.
    if (inSharedLayer(m_icon.get()))
        m_icon->setX(m_icon->baseX + (value - baseX));
    if (inSharedLayer(m_shadow.get()))
        m_shadow->setX(value + shadowDistance());
}

void SectionLabel::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // Parts inside the label already take its alpha; applying it again would square it.
    const auto apply = [this, value](const auto& part, float factor) {
        if (part)
            part->setAlpha(inSharedLayer(part.get()) ? factor * value : factor);
    };
    apply(m_block, 1);
    apply(m_label, 1);
    apply(m_icon, 1);
    apply(m_shadow, static_cast<float>(Constants::SHADOW_ALPHA));
}

void SectionLabel::paletteChanged(const nlohmann::json& palette)
{
    // There is nothing to recolour before init or after destroy.
    if (!m_block)
        return;
    const int index = blockColourIndex(config);
    const auto& colours = palette.is_object() && palette.contains("colours") ? palette["colours"] : nlohmann::json();
    // The colour sent with the change is used when the index falls inside its list; otherwise the
    // palette handler is asked, with the palette's id or -1 if it has none.
    if (colours.is_array() && index >= 0 && static_cast<std::size_t>(index) < colours.size() && colours[index].is_number())
        m_block->setColour(colours[index].get<std::uint32_t>());
    else
        m_block->setColour(services().palettes->rgb(index, Record::integer(palette, "id", -1)));
}

} // namespace glimmet
