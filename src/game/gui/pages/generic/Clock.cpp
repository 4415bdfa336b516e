// Clock: its parts in the owner's layers, moved and faded as one, and a one-second ticker on the
// frame clock that counts down, shows the count and sends the warning and the end.
#include "game/gui/pages/generic/Clock.hpp"

#include "engine/animation/RepeatingTimer.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Runs a countdown whose tiles, separators and border stand in the owner's layers instead of
// inside the clock. The constructor reads the count, init builds the parts and starts the ticker,
// and each tick lowers the count, redraws the digits and reports the warning or the end. Because
// the parts are not the clock's children, position, alpha and removal are passed on to them
// through parts. destroy stops the ticker and takes the parts out of the layers.
constexpr double TICK_SECONDS = 1;
constexpr float DIGIT_GAP = 0.03f;
constexpr float SEPARATOR = 0.25f;
constexpr float CLOCK_RIGHT_MARGIN = 0.16f;
// Far beyond any tournament, and small enough that the hours never overflow their text.
constexpr long long MAX_COUNT = 1'000'000'000'000LL;

// Limits the value from above only; the constructor raises a negative count to 0 itself.
long long countOf(const nlohmann::json& value, long long fallback)
{
    const auto number = CookieManager::counterValue(value);
    return number ? std::min(*number, MAX_COUNT) : fallback;
}

std::string twoDigits(long long value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

Clock::Clock(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"seconds", 0}, {"warning", -1}, {"colour", 4}, {"width", 100}, {"height", 50}});
    config["actOnPaletteChange"] = true;
    m_count = std::max(0LL, countOf(config["seconds"], 0));
    m_warning = countOf(config["warning"], -1);
}

// The text is always eight characters long, which init and show rely on when they pick digits by
// index. 3725 gives "01:02:05", and 360000, which is 100 hours, gives "10:00:00".
std::string Clock::digitsOf(long long count)
{
    count = std::max(0LL, count);
    const long long hours = count / 3600;
    // Two places for the hours: from 100 on they show the hour count's first two digits.
    const std::string hourText = hours < 100 ? twoDigits(hours) : std::to_string(hours).substr(0, 2);
    return hourText + ":" + twoDigits(count % 3600 / 60) + ":" + twoDigits(count % 60);
}

void Clock::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", 100);
    const float height = Record::real(config, "height", 50);
    const float half = t / 2;
    const float left = originX("quads");
    const float top = originY("quads") + std::round((height - half) / 2);
    const nlohmann::json layerId = layersId();
    const nlohmann::json colour = config["colour"];
    const auto makeTile = [&](float at, int glyph) {
        auto tile = std::make_shared<Tile>(at, top, nlohmann::json{{"letter", glyph}, {"colour", colour}, {"size", "half"},
                                                                    {"layers", layerId}});
        layer("quads").addChild(tile);
        return tile;
    };
    m_icon = makeTile(left, Assets::iconFor("clock"));

    const float g = std::ceil(DIGIT_GAP * t);
    const float s = std::ceil(SEPARATOR * t);
    const float r = std::ceil(CLOCK_RIGHT_MARGIN * t);
    const float step = std::round(half);
    const auto separatorColour = services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(colour, 4)));
    const auto style = services().styles->styleRecord("clock", "separator");
    // Sets the digits against the right edge: six half tiles make 3 * t, with three gaps, two
    // separators and the margin. With t = 64 that is 6 + 192 + 32 + 11 = 241, so a width of 300
    // starts the digits 59 from the left.
    float at = left + width - (3 * g + 3 * t + 2 * s + r);
    const std::string shown = digitsOf(m_count);
    std::size_t separator = 0;
    for (std::size_t i = 0; i < m_digits.size(); ++i) {
        // The index i + i / 2 skips the colons: digits 0 to 5 read characters 0, 1, 3, 4, 6 and 7.
        m_digits[i] = makeTile(at, Assets::glyphFor(std::string(1, shown[i + i / 2])));
        at += step;
        if (i == 1 || i == 3) {
            // The text layer has its own origin, so only the offset from the left edge is carried
            // over from the tiles.
            const float textX = originX("text") + (at - left);
            auto text = std::make_shared<QuickText>(
                textX, originY("text") + (top - originY("quads")), ":",
                nlohmann::json{{"style", style}, {"width", s}, {"height", half}, {"vAlign", "center"}, {"color", separatorColour}});
            layer("text").addChild(text);
            m_separators[separator++] = text;
            at += s;
        } else {
            at += g;
        }
    }

    m_border = GenericStatisticBox::makeBorder(layer("quads"), left, originY("quads"), width, height);
    // Applied again now that the parts exist, since an alpha set before init had no parts to
    // reach.
    setAlpha(alpha());

    // The callback holds a plain pointer to the clock, so the ticker must be stopped and removed
    // before the clock goes; destroy does this.
    m_ticker = std::make_shared<engine::RepeatingTimer>(TICK_SECONDS, [this](int) { tick(); });
    services().juggler.add(m_ticker);
    m_ticker->start();
}

void Clock::tick()
{
    // The digits change before any event is sent, so a listener finds the new count. A clock that
    // starts at 0 skips this step and sends the end on its first tick.
    if (m_count > 0) {
        --m_count;
        show();
    }
    // A listener may take the clock away on hearing the news.
    const auto keepAlive = shared_from_this();
    if (m_count == 0) {
        // Stopped before the event, so the end is sent once. Zero is tested first, so a warning
        // count of 0 sends only the end.
        m_ticker->stop();
        Helper::stageEvent(events::CLOCK, {{"method", events::method::END}});
    } else if (m_warning >= 0 && m_count == m_warning) {
        Helper::stageEvent(events::CLOCK, {{"method", events::method::WARNING}});
    }
}

void Clock::show()
{
    const std::string shown = digitsOf(m_count);
    for (std::size_t i = 0; i < m_digits.size(); ++i)
        if (m_digits[i])
            m_digits[i]->switchLetterVisual(Assets::glyphFor(std::string(1, shown[i + i / 2])), false);
}

// Gathers the parts that exist, leaving out empty handles, so it works before init and after
// destroy as well. A new part must be added here, or it will not move, fade or be removed with the
// clock.
std::vector<std::shared_ptr<engine::DisplayObject>> Clock::parts() const
{
    std::vector<std::shared_ptr<engine::DisplayObject>> all;
    const auto keep = [&](const std::shared_ptr<engine::DisplayObject>& part) {
        if (part)
            all.push_back(part);
    };
    keep(m_icon);
    for (const auto& digit : m_digits)
        keep(digit);
    for (const auto& separator : m_separators)
        keep(separator);
    keep(m_border.right);
    keep(m_border.bottom);
    return all;
}

void Clock::destroy()
{
    // There is no ticker if init has not run.
    if (m_ticker) {
        m_ticker->stop();
        services().juggler.remove(m_ticker);
    }
    services().juggler.removeTweens(weak_from_this());
    // Done before the handles are reset, because parts reads them.
    for (const auto& part : parts())
        part->removeFromParent();
    m_icon.reset();
    m_digits = {};
    m_separators = {};
    m_border = {};
    ViewItem::destroy();
}

void Clock::setX(float value)
{
    // The clock's own position is set first, as the parts are then placed to follow it.
    ViewItem::setX(value);
    partsFollowPosition(parts());
}

void Clock::setY(float value)
{
    ViewItem::setY(value);
    partsFollowPosition(parts());
}

void Clock::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // The border lines get their own fainter share of the alpha, and the other parts the full
    // value.
    partsFollowAlpha(parts(), [this](const engine::DisplayObject& part) {
        return m_border.holds(part) ? GenericStatisticBox::BORDER_ALPHA : 1.0f;
    });
}

void Clock::paletteChanged(const nlohmann::json& palette)
{
    const auto colour = services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(config["colour"], 4)),
                                                 Record::integer(palette, "id", -1));
    // The separators are the parts recoloured here, each skipped if init has not made it yet.
    for (const auto& separator : m_separators)
        if (separator)
            separator->setColour(colour);
}

} // namespace glimmet
