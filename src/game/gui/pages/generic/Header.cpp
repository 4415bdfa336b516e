// Header: slides in and out with the page's header record, cross-fades titles and bar colours,
// and keeps its buttons from acting while a page fades it under a click blocker.
#include "game/gui/pages/generic/Header.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/IconButton.hpp"

#include <algorithm>

namespace glimmet {

namespace {

// Moves a part to y and alpha together, as the header's titles and buttons come and go.
template <class T>
void tweenIn(const std::shared_ptr<T>& target, float y, float alpha, engine::Transition transition, double delay)
{
    // Whatever still moves the part is dropped first; otherwise an older tween, even one waiting
    // out its delay, would pull it back toward its former place and opacity.
    services().juggler.removeTweens(target);
    auto tween = services().juggler.tween(target, Header::TITLE_TIME, transition);
    tween->animate(target, &T::y, [](T& t, float v) { t.setY(v); }, y);
    tween->animate(target, &T::alpha, [](T& t, float a) { t.setAlpha(a); }, alpha);
    tween->setDelay(delay);
}

} // namespace

Header::Header(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    config["actOnPaletteChange"] = true;
}

float Header::tile() const
{
    return static_cast<float>(Helper::tileSize());
}

void Header::init()
{
    const float t = tile();
    const auto width = static_cast<float>(services().stageWidth);
    m_backgroundLayer = std::make_shared<engine::Container>();
    m_backgroundLayer->setTouchable(false);
    addChild(m_backgroundLayer);
    // The quad at index 1 starts opaque and the one at 0 transparent, matching the initial
    // m_backgroundIndex of 1, so the first colour change brings in quad 0.
    for (std::size_t i = 0; i < m_backgrounds.size(); ++i) {
        m_backgrounds[i] = std::make_shared<QuickQuad>(
            0, 0, nlohmann::json{{"width", width}, {"height", t}, {"colour", 0x000000}, {"alpha", i == 0 ? 0 : 1}});
        m_backgroundLayer->addChild(m_backgrounds[i]);
    }

    m_titleLayer = std::make_shared<engine::Container>();
    m_titleLayer->setTouchable(false);
    addChild(m_titleLayer);
    const auto style = services().styles->styleRecord("header", "title");
    // Both texts wait one tile above the bar at zero opacity. With m_titleIndex at 0, the first
    // title that isn't empty goes into text 1.
    for (auto& title : m_titles) {
        title = std::make_shared<QuickText>(0, -t, "", nlohmann::json{{"style", style}, {"width", width}, {"height", t},
                                                                      {"alpha", 0}});
        m_titleLayer->addChild(title);
    }

    // Buttons start above the bar, transparent and inactive. The "menu" target is only a start
    // value: each setup replaces the whole actions record.
    const auto button = [&](float x, int icon) {
        auto made = std::make_shared<IconButton>(
            x, -t,
            nlohmann::json{{"width", t}, {"height", t}, {"icon", icon}, {"showBack", false}, {"active", false},
                           {"event", events::PAGE}, {"actions", {{"method", events::method::CHANGE}, {"page", "menu"}}}});
        made->setAlpha(0);
        addChild(made);
        return made;
    };
    // An arrow: the keyboard's backspace key it once was read as "delete".
    m_back = button(0, Assets::iconFor("back-arrow"));
    m_close = button(width - t, ICON_CLOSE);
    // Names a script can tap them by.
    m_back->setName("back");
    m_close->setName("home");

    // Parks the header just above the screen, whatever y the constructor was given, so that the
    // first active setup has a distance to slide.
    setY(-t);
    addListener(events::HEADER, [this](CustomEvent& event) { headerEvent(event); });
}

void Header::destroy()
{
    // The slide and fade tweens are registered under these two tokens, not under the header, so
    // they have to be cancelled through them.
    services().juggler.removeTweens(m_slide);
    services().juggler.removeTweens(m_fade);
    for (const auto& part : m_backgrounds)
        services().juggler.removeTweens(part);
    for (const auto& part : m_titles)
        services().juggler.removeTweens(part);
    ViewItem::destroy();
}

void Header::headerEvent(CustomEvent& event)
{
    // Other method names are ignored, and a fade without a value counts as 1, which means fully
    // uncovered.
    const std::string method = Record::text(event.params, "method");
    if (method == events::method::SETUP)
        setup(event.params);
    else if (method == events::method::FADE)
        fade(Record::real(event.params, "value", 1));
}

// Applies a page's header record. Title and buttons are set on every call, the slide runs only
// when visibility changes, and the bar colour is touched only while the header is to be shown.
void Header::setup(const nlohmann::json& info)
{
    const float t = tile();
    auto self = std::static_pointer_cast<Header>(shared_from_this());

    const bool show = Record::isTrue(info, "active");
    // Pages that both show the header leave it where it is, and a slide still running toward the
    // same end isn't restarted.
    if (show != m_active) {
        m_active = show;
        services().juggler.removeTweens(m_slide);
        auto tween = services().juggler.tween(m_slide, SHOW_TIME, engine::Transitions::EASE_IN_OUT_CIRC);
        tween->animate(self, &Header::y, [](Header& h, float v) { h.setY(v); }, show ? 0 : -t);
    }

    // A title that the dictionary knows as a word id is shown as that word; other text is shown as
    // given.
    std::string title = Record::text(info, "title");
    if (!title.empty() && services().dictionary->hasWord(title))
        title = Helper::word(title, true);
    changeTitle(title);

    // The colour may be a palette index or an RGB value, with index 0 when it is missing. On a
    // white bar the icons turn grey, since white ones would vanish against it.
    const auto colourValue = Record::has(info, "colour") ? info["colour"] : nlohmann::json(0);
    const bool whiteBar = colourValue.is_number() && colourValue.get<double>() == 0xFFFFFF;
    const auto iconColour = static_cast<std::uint32_t>(whiteBar ? Helper::colour("grey") : 0xFFFFFF);
    const auto params = [&](const char* key) {
        return Record::has(info, key) ? info[key] : nlohmann::json::object();
    };
    setupButton(*m_back, Record::text(info, "iconBack"), params("paramsBack"), iconColour);
    setupButton(*m_close, Record::text(info, "iconClose"), params("paramsClose"), iconColour);

    // A header on its way out keeps its colour while it slides. The first-run flag also survives
    // hidden setups, so the first colour actually shown appears without a cross-fade.
    if (show) {
        const int index = static_cast<int>(QuickQuad::colourOf(colourValue, 0));
        changeColour(services().palettes->rgb(index));
        // Only a real palette index is remembered for repainting. In a palette of 5 colours, 3 is
        // kept, while 0xFFFFFF lies beyond the length and clears the memory, so a palette change
        // leaves that bar alone.
        const int length = services().palettes->getCurrentPaletteLength();
        if (colourValue.is_number_integer() && index >= 0 && index < length)
            m_colourIndex = index;
        else
            m_colourIndex.reset();
        m_firstRun = false;
    }

    // Undoes a fade that a panel on the previous page may have left behind.
    fadeTo(1);
}

// The two texts swap roles: the hidden one gets the new title and drops in while the old one rises
// out. The entrance waits 0.85 * 0.5 = 0.425 s, so it overlaps the last 0.075 s of the exit. The
// index flips at once, so titleText() already names the incoming text during the animation. An
// unchanged title returns early and doesn't animate again.
void Header::changeTitle(const std::string& title)
{
    if (title == m_title)
        return;
    m_title = title;
    const float t = tile();
    auto incoming = m_titles[1 - m_titleIndex];
    auto outgoing = m_titles[m_titleIndex];
    incoming->setText(title);
    tweenIn(incoming, 0, 1, engine::Transitions::EASE_OUT_CIRC, TITLE_DELAY);
    tweenIn(outgoing, -t, 0, engine::Transitions::EASE_IN_CIRC, 0);
    m_titleIndex = 1 - m_titleIndex;
}

// An empty page name means no button. Its touches stop immediately, before it has finished sliding
// out, and the empty page stored in its actions also keeps the back key and fade() from using it.
void Header::setupButton(IconButton& button, const std::string& page, const nlohmann::json& params,
                         std::uint32_t iconColour)
{
    const bool shown = !page.empty();
    button.setActive(shown);
    button.config["actions"] = {{"method", events::method::CHANGE}, {"page", page}, {"params", params}};
    button.setIconColour(iconColour);
    auto target = std::static_pointer_cast<IconButton>(button.shared_from_this());
    // A button hidden again before its delayed entrance must not come back afterwards.
    if (shown)
        tweenIn(target, 0, 1, engine::Transitions::EASE_OUT_CIRC, TITLE_DELAY);
    else
        tweenIn(target, -tile(), 0, engine::Transitions::EASE_IN_CIRC, 0);
}

// Cross-fades to the other quad. m_barColour is empty until the first call, so even black passes
// the comparison then.
void Header::changeColour(std::uint32_t colour)
{
    if (m_barColour == colour)
        return;
    m_barColour = colour;
    auto incoming = m_backgrounds[1 - m_backgroundIndex];
    auto outgoing = m_backgrounds[m_backgroundIndex];
    // The incoming quad goes on top, so it covers the old colour as it gains opacity.
    m_backgroundLayer->setChildIndex(incoming.get(), m_backgroundLayer->numChildren() - 1);
    incoming->setColour(colour);
    services().juggler.removeTweens(incoming);
    services().juggler.removeTweens(outgoing);
    if (m_firstRun) {
        incoming->setAlpha(1);
        outgoing->setAlpha(0);
    } else {
        Fade::to(incoming, 1.0f, COLOUR_TIME, 0, engine::Transitions::LINEAR);
        Fade::to(outgoing, 0.0f, COLOUR_TIME, 0, engine::Transitions::LINEAR);
    }
    m_backgroundIndex = 1 - m_backgroundIndex;
}

void Header::fade(float value)
{
    // The floor limits only the opacity: a value of 0.2 shows as 0.6. The buttons below compare
    // the unclamped value, so even 0.8 switches them off and only exactly 1 switches them on.
    fadeTo(std::max(FADE_FLOOR, value));
    // Buttons that the current page shows act only when nothing covers the page.
    for (const auto& button : {m_back, m_close})
        if (!Record::text(Record::has(button->config, "actions") ? button->config["actions"] : nlohmann::json(), "page").empty())
            button->setActive(value == 1);
}

void Header::fadeTo(float value)
{
    auto self = std::static_pointer_cast<Header>(shared_from_this());
    services().juggler.removeTweens(m_fade);
    auto tween = services().juggler.tween(m_fade, FADE_TIME);
    tween->animate(self, &Header::alpha, [](Header& h, float a) { h.setAlpha(a); }, value);
}

// A hidden header isn't repainted here; its next active setup looks the colour up in the new
// palette anyway.
void Header::paletteChanged(const nlohmann::json&)
{
    if (m_active && m_colourIndex)
        changeColour(services().palettes->rgb(*m_colourIndex));
}

void Header::backButtonHandle()
{
    if (m_back)
        m_back->simulatedClick();
}

} // namespace glimmet
