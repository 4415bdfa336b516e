// PreloaderSimple: the logo sequence on the frame clock and the two-colour information text.
#include "game/preloader/PreloaderSimple.hpp"

#include "engine/classic/ClassicText.hpp"
#include "engine/display/Stage.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/GenericItem.hpp"
#include "game/preloader/FileParser.hpp"
#include "game/preloader/PreloaderArt.hpp"

#include <cmath>

namespace glimmet {

// Plays the loading screen's opening as a chain of fades, each started when the one before it
// completes, and keeps the logos and text centred on the stage. The constructor prepares palettes,
// paths and skins, show builds the items from them, and the end of the chain raises the event that
// asks for the assets. Layout and text changes share the last known stage size, and both cope with
// being called before show has built anything.
PreloaderSimple::PreloaderSimple(float w, float h, float scale)
    : width(w), height(h), viewScale(scale)
{
    Assets::initPalettes();
    Assets::setFilePath("local", "_assets/");
    Assets::setFileParser(&FileParser::parse);
    PreloaderArt::registerSkins();
}

PreloaderSimple::~PreloaderSimple()
{
    // The listener captures this object, so it must not outlive it; the weak pointer covers a
    // stage that has gone first.
    if (auto stage = m_stage.lock())
        stage->removeResizeListener(m_resizeListener);
}

void PreloaderSimple::follow(const std::shared_ptr<engine::Stage>& stage)
{
    // Leaves the former stage first, because only one listener id is kept and the old one could no
    // longer be removed once overwritten.
    if (auto old = m_stage.lock())
        old->removeResizeListener(m_resizeListener);
    m_stage = stage;
    m_resizeListener = stage->onResize([this](int stageWidth, int stageHeight) { layout(stageWidth, stageHeight); });
    layout(stage->stageWidth(), stage->stageHeight());
}

void PreloaderSimple::show(int stageWidth, int stageHeight)
{
    m_makerLogo = GenericItem::create(this, "MakerLogo", "makerLogo", {{"alpha", 0}});
    m_makerLogo->scaleX = m_makerLogo->scaleY = viewScale;

    m_gameLogo = std::make_shared<engine::ClassicObject>();
    m_gameLogo->alpha = 0;
    addChild(m_gameLogo);
    m_logoLeft = GenericItem::create(m_gameLogo.get(), "GameLogoLeft", "logoLeft");
    m_logoRight = GenericItem::create(m_gameLogo.get(), "GameLogoRight", "logoRight");
    const auto left = m_logoLeft->bounds();
    const auto right = m_logoRight->bounds();
    // The gap grows with the logo's height: a left part 200 wide at 0 and a right part 100 high
    // put the right part at 217.
    m_logoRight->x = left.x + left.width + 0.17f * right.height;
    for (int i = 0; i < 3; ++i)
        m_logoParts[i] = GenericItem::create(m_gameLogo.get(), "GameLogoPart", "logoPart" + std::to_string(i));
    const auto part = m_logoParts[0]->bounds();
    const auto placedRight = m_logoRight->bounds();
    for (const auto& logoPart : m_logoParts) {
        logoPart->x = placedRight.x + placedRight.width + 0.75f * part.width;
        logoPart->y = part.height / 2;
    }
    m_gameLogo->scaleX = m_gameLogo->scaleY = viewScale;

    // The size is rounded to a whole number: a view scale of 1.5 gives 13.5, hence 14.
    m_info = std::make_shared<engine::ClassicText>(PreloaderArt::sheet(), std::round(viewScale * INFO_TEXT_SIZE));
    m_info->visible = false;
    addChild(m_info);
    // The text is set before the layout below, which needs its measured width and height to place
    // it.
    setLoadText("0%");
    recolour();
    layout(stageWidth, stageHeight);

    // The waits and fades add up to 0.3 + 1.2 + 1.0 + 1.2 + 1.2 = 4.9 before the text appears. The
    // loading event follows at once, without waiting for the text's own fade.
    fade(m_makerLogo, 1, logoSpeed, 0.3, [this] {
        fade(m_makerLogo, 0, logoSpeed, logoDelay, [this] {
            fade(m_gameLogo, 1, logoSpeed, 0, [this] {
                m_info->visible = true;
                m_info->alpha = 0;
                fade(m_info, 1, 0.7, 0);
                Helper::stageEvent(events::PRELOAD, {{"method", events::method::LOAD_ASSETS}});
            });
        });
    });
}

void PreloaderSimple::recolour()
{
    // The parts are found by the names PreloaderArt gives them, so renaming one there leaves it
    // untinted here.
    if (auto skin = m_makerLogo ? m_makerLogo->skin() : nullptr) {
        for (const auto& part : skin->children()) {
            if (part->name == "front")
                part->tint = services().palettes->rgb(0);
            else if (part->name == "back")
                part->tint = services().palettes->rgb(1);
        }
    }
    if (m_logoLeft)
        m_logoLeft->tintMe(services().palettes->rgb(0));
    if (m_logoRight)
        m_logoRight->tintMe(services().palettes->rgb(3));
    for (int i = 0; i < 3; ++i)
        if (m_logoParts[i])
            m_logoParts[i]->tintMe(services().palettes->rgb(i));
}

void PreloaderSimple::layout(int stageWidth, int stageHeight)
{
    m_stageWidth = stageWidth;
    m_stageHeight = stageHeight;
    const float w = static_cast<float>(stageWidth), h = static_cast<float>(stageHeight);
    auto centre = [&](const std::shared_ptr<engine::ClassicObject>& item) {
        if (!item)
            return;
        // Bounds include the item's position, so it is reset first; otherwise a second layout
        // would start from the first one's offset. On a stage 800 wide, bounds 300 wide starting
        // at -10 give x = 250 + 10 = 260.
        item->x = item->y = 0;
        const auto b = item->bounds();
        item->x = std::round((w - b.width) / 2 - b.x);
        item->y = std::round((h - b.height) / 2 - b.y);
    };
    centre(m_makerLogo);
    centre(m_gameLogo);
    if (m_info && m_gameLogo) {
        const auto logo = m_gameLogo->bounds();
        m_info->x = std::round((w - m_info->textWidth()) / 2);
        m_info->y = std::round(logo.y + logo.height + m_info->textHeight());
    }
}

void PreloaderSimple::setLoadText(const std::string& value, const std::string& prefix)
{
    if (!m_info)
        return;
    m_info->setRuns({{prefix, 0x999999}, {Helper::toUpper(value), 0xAAAAAA}});
    // A new percentage can change the text's width, so it is centred again here; its height on the
    // screen is left to layout.
    m_info->x = std::round((static_cast<float>(m_stageWidth) - m_info->textWidth()) / 2);
}

void PreloaderSimple::fade(const std::shared_ptr<engine::ClassicObject>& item, float to, double time, double delay,
                           std::function<void()> done)
{
    // The information text gets its own easing curve, told apart by comparing the pointer; both
    // logos share the other.
    auto tween = services().juggler.tween(item, time, item == m_info ? engine::Transitions::EASE_IN_OUT_CIRC : engine::Transitions::EASE_IN_OUT_QUAD);
    tween->animate(
        item, [](engine::ClassicObject& o) { return o.alpha; }, [](engine::ClassicObject& o, float a) { o.alpha = a; }, to);
    tween->setDelay(delay);
    if (done)
        tween->onComplete(std::move(done));
}

} // namespace glimmet
