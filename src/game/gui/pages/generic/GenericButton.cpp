// GenericButton: parts in the owner's shared layers, carried along by the button's x and alpha,
// and a click that counts only while the button is fully shown.
#include "game/gui/pages/generic/GenericButton.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Builds the box, separators, icon and texts in init, lays the icon and texts out as one centred
// group, and adds a touch area if the button is enabled. Each part goes to a named layer that may
// belong to the page, so position, alpha and removal are passed on part by part. Parts record a
// base position that later moves start from, which is why layout runs before the first setX. The
// enabled setting and isShown, which setAlpha keeps, together decide whether a click counts.
constexpr double ENABLE_TIME = 0.7;
constexpr float LABEL_SPACING = 0.13f;

} // namespace

GenericButton::GenericButton(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", 100},       {"height", 40},        {"colour", 0xCC0000},  {"label", ""},
                    {"labelSub", ""},     {"action", "genButtonClick"},                 {"split", false},
                    {"icon", -1},         {"iconAlign", "left"}, {"iconScale", 0.5},    {"iconColour", 0xFFFFFF},
                    {"hitExpandY", 0},    {"enabled", true}});
}

bool GenericButton::enabled() const
{
    // Only the boolean false disables: a missing setting, null or the number 0 leaves the button
    // enabled.
    return !(config.contains("enabled") && config["enabled"] == false);
}

void GenericButton::init()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    // Kept so that an alpha given before the parts existed can be applied to them at the end of
    // init.
    const float shown = alpha();

    m_box = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                        nlohmann::json{{"width", width}, {"height", height},
                                                       {"colour", services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(config["colour"], 0xCC0000)))}});
    m_box->setName(Record::text(config, "name"));
    layer("quads").addChild(m_box);

    // The dark line lies one pixel left of the button's edge, over the end of a neighbour that
    // touches it, and the light line is the button's own first pixel.
    if (Record::isTrue(config, "split")) {
        // Side by side, split buttons read as one bar cut into parts.
        m_splitDark = std::make_shared<QuickQuad>(originX("quads") - 1, originY("quads"),
                                                  nlohmann::json{{"width", 1}, {"height", height}, {"colour", 0x000000}});
        m_splitLight = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                                   nlohmann::json{{"width", 1}, {"height", height}, {"colour", 0xFFFFFF}});
        layer("quads").addChild(m_splitDark);
        layer("quads").addChild(m_splitLight);
    }

    const int icon = Record::integer(config, "icon", -1);
    if (icon != -1) {
        // The icon is a square centred on the button's height: height 40 and scale 0.5 give a side
        // of 20, placed 10 down.
        const float side = height * Record::real(config, "iconScale", 0.5f);
        m_icon = std::make_shared<QuickImage>(originX("graphics"), originY("graphics") + (height - side) / 2,
                                              Assets::getTexture("letters", icon),
                                              nlohmann::json{{"width", side}, {"height", side}, {"globalScale", false},
                                                             {"colour", services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(config["iconColour"], 0xFFFFFF)))}});
        layer("graphics").addChild(m_icon);
    }

    // An icon takes a full button height from the text field, whatever its own scale: 200 by 40
    // leaves 160 for the text.
    const float textWidth = m_icon ? width - height : width;
    const std::string label = Record::text(config, "label");
    const std::string labelSub = Record::text(config, "labelSub");
    if (!label.empty()) {
        m_label = std::make_shared<QuickText>(originX("text"), originY("text"), label,
                                              nlohmann::json{{"style", Helper::textStyle("button")}, {"width", textWidth},
                                                             {"height", height}});
        layer("text").addChild(m_label);
        // The second line is placed relative to the label, so it is made only when there is a
        // label.
        if (!labelSub.empty()) {
            m_labelSub = std::make_shared<QuickText>(originX("text"), originY("text"), labelSub,
                                                     nlohmann::json{{"style", Helper::textStyle("button-subtitle")},
                                                                    {"width", textWidth}, {"height", height}});
            layer("text").addChild(m_labelSub);
        }
    }

    layout();
    if (enabled())
        makeHit();
    // Moves the shared parts from the base positions set by layout to the button's current x, so
    // it has to follow layout.
    setX(x());
    // Besides fading the parts, this sets isShown, without which clicks would be ignored.
    setAlpha(shown);
}

void GenericButton::layout()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const float spacing = std::round(LABEL_SPACING * height);
    const float iconWidth = m_icon ? m_icon->width() : 0;
    const auto labelBounds = m_label ? m_label->textBounds() : engine::Rectangle{};
    const float labelWidth = m_label ? labelBounds.width : 0;
    // Spacing counts only between two parts. In a 200 by 40 button, a 20 pixel icon, a spacing of
    // 5 and a 75 pixel label make 100, so the group starts at 50 and the label at 75.
    const float content = labelWidth + iconWidth + (m_icon && m_label ? spacing : 0);

    // Icon and texts may sit in different layers, so each is placed from its own layer's origin.
    const auto startIn = [&](const std::string& name) { return std::round(originX(name) + (width - content) / 2); };
    if (m_icon) {
        float iconX = startIn("graphics");
        // With the same numbers and the icon on the right, the label starts at 50 and the icon at
        // 50 + 75 + 5 = 130.
        if (m_label && Record::text(config, "iconAlign", "left") == "right")
            iconX += std::round(labelWidth) + spacing;
        m_icon->setX(iconX);
        m_icon->baseX = iconX;
    }
    if (!m_label)
        return;

    float labelX = startIn("text");
    if (m_icon && Record::text(config, "iconAlign", "left") != "right")
        labelX += iconWidth + spacing;
    const float gap = std::ceil(6 * static_cast<float>(services().atlasScale));
    const auto subBounds = m_labelSub ? m_labelSub->textBounds() : engine::Rectangle{};
    // Label and second line are centred as one block. At scale 1, heights of 14 and 10 with the
    // gap of 6 make 30, which leaves 5 above in a button 40 high.
    const float block = labelBounds.height + (m_labelSub ? gap + subBounds.height : 0);
    // Subtracting the bounds' y makes the visible glyphs, not the text field, start at the
    // computed height.
    const float labelY = originY("text") + std::round((height - block) / 2) - labelBounds.y;
    m_label->setPosition(labelX, labelY);
    m_label->baseX = labelX;
    m_label->baseY = labelY;
    if (m_labelSub) {
        const float subX = std::round(labelX + labelBounds.x + labelBounds.width / 2 - subBounds.x - subBounds.width / 2);
        const float subY = labelY + labelBounds.y + labelBounds.height + gap - subBounds.y;
        m_labelSub->setPosition(subX, subY);
        m_labelSub->baseX = subX;
        m_labelSub->baseY = subY;
    }
}

void GenericButton::makeHit()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const float expand = Record::real(config, "hitExpandY");
    // The area grows upwards only. With an expansion of 10 and a height of 40 it runs from -10 to
    // 40, so the bottom edge stays on the button's.
    hit = std::make_shared<QuickQuad>(originX("interface"), originY("interface") - expand,
                                      nlohmann::json{{"width", width}, {"height", height + expand}, {"alpha", 0}});
    layer("interface").addChild(hit);
    // setEnabled can call this long after init, when the button has moved, so the new area catches
    // up with the other parts: base x 100 and current x 60 shift it by -40.
    if (inSharedLayer(hit))
        hit->setX(hit->baseX + (x() - baseX));
    addTouchEvents(hit);
}

void GenericButton::destroy()
{
    // Fades started by setEnabled must not go on changing a button whose parts are gone.
    services().juggler.removeTweens(weak_from_this());
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_box, m_splitDark, m_splitLight, m_icon, m_label,
                                                                        m_labelSub, hit})
        if (part)
            part->removeFromParent();
    m_box.reset();
    m_splitDark.reset();
    m_splitLight.reset();
    m_icon.reset();
    m_label.reset();
    m_labelSub.reset();
    hit.reset();
    ViewItem::destroy();
}

void GenericButton::setX(float value)
{
    // Parts kept inside the button follow it anyway; only those in shared layers need moving.
    engine::Container::setX(value);
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_box, m_splitDark, m_splitLight, m_icon, m_label,
                                                                        m_labelSub, hit})
        if (inSharedLayer(part))
            parts.emplace_back(part);
    // Each part is moved from its own recorded base, so the spacing set by layout survives
    // repeated moves.
    groupSetX(parts, value);
}

void GenericButton::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // The comparison is exact, so a button at 0.99 in the middle of a fade still ignores clicks.
    isShown = value == 1.0f;
    // Parts inside the button already take its alpha; applying it again would square it.
    const auto apply = [this](const auto& part, float factor) {
        if (inSharedLayer(part))
            part->setAlpha(factor * alpha());
        else if (part)
            part->setAlpha(factor);
    };
    apply(m_box, 1);
    apply(m_icon, 1);
    apply(m_label, 1);
    apply(m_labelSub, 1);
    // The separators keep their faintness relative to the button: at alpha 0.5 a dark line in a
    // shared layer gets 0.05, while one inside the button stays at 0.1.
    apply(m_splitDark, SPLIT_DARK_ALPHA);
    apply(m_splitLight, SPLIT_LIGHT_ALPHA);
}

void GenericButton::click(const engine::Touch*)
{
    if (!isShown || !enabled())
        return;
    // A custom event without actions is sent with an empty object, and an event setting that isn't
    // a string falls back to the generic button event.
    if (Record::has(config, "event") && config["event"].is_string())
        Helper::stageEvent(config["event"].get<std::string>(),
                           Record::has(config, "actions") ? config["actions"] : nlohmann::json::object());
    else
        Helper::stageEvent(events::GENERIC_BUTTON, {{"method", events::method::CLICK}, {"action", config["action"]}});
    services().sounds->playSound("Button", 0);
}

void GenericButton::setEnabled(bool enable, double delay)
{
    // Asking for the current state again neither restarts the fade nor touches the hit area.
    if (enable == enabled())
        return;
    config["enabled"] = enable;
    // shared_from_this needs the button to be owned by a shared_ptr already; otherwise it throws.
    auto self = std::static_pointer_cast<GenericButton>(shared_from_this());
    // When enabling, clicks count again only once this fade reaches full alpha, after the delay
    // plus 0.7 seconds.
    Fade::retarget(self, enable ? 1.0f : DISABLED_ALPHA, ENABLE_TIME, delay);
    // Before init the stored setting is enough, since init reads it to decide on the touch area;
    // after destroy nothing may be added to the layers again.
    if (!isBuilt() || isTornDown())
        return;
    // A button that started disabled has no touch area until it is first enabled; from then on the
    // area is only shown or hidden.
    if (enable && !hit)
        makeHit();
    else if (hit)
        hit->setVisible(enable);
}

void GenericButton::setBackColour(const nlohmann::json& colour)
{
    // Without a box, before init or after destroy, the call has no effect and the colour isn't
    // remembered.
    if (m_box)
        m_box->setColour(services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(colour, 0xCC0000))));
}

} // namespace glimmet
