// Pointer: two tinted images swapped by clickMe, with a delayed return that a new call replaces.
#include "game/gui/pages/generic/Pointer.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/QuickImage.hpp"

namespace glimmet {

// Stacks two images on one point and switches their visibility so that one shows at a time. init
// starts with the up image showing; clickMe first cancels any pending return, then switches, then
// may schedule the next return.
Pointer::Pointer(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
}

void Pointer::init()
{
    const auto size = static_cast<float>(Helper::tileSize());
    const auto tint = services().palettes->rgb(0);
    const auto make = [&](int frame) {
        auto image = std::make_shared<QuickImage>(-size / 2, -size / 2, Assets::getTexture("letters", frame),
                                                  nlohmann::json{{"width", size}, {"height", size},
                                                                 {"globalScale", false}, {"colour", tint}});
        // Touches pass through the images to whatever lies under the pointer.
        image->setTouchable(false);
        addChild(image);
        return image;
    };
    m_up = make(FRAME_UP);
    m_pressed = make(FRAME_PRESSED);
    m_pressed->setVisible(false);
}

void Pointer::destroy()
{
    // The delayed return holds a plain this, so it has to be cancelled before the pointer goes
    // away.
    services().juggler.removeDelayedCalls(weak_from_this());
    ViewItem::destroy();
}

void Pointer::showPressed(bool pressed)
{
    // The checks let clickMe run before init has made the images.
    if (m_up)
        m_up->setVisible(!pressed);
    if (m_pressed)
        m_pressed->setVisible(pressed);
}

void Pointer::clickMe(bool click, bool release)
{
    auto self = weak_from_this();
    services().juggler.removeDelayedCalls(self);
    showPressed(click);
    if (click && release)
        services().juggler.delayCall([this] { showPressed(false); }, RETURN_TIME, self);
}

} // namespace glimmet
