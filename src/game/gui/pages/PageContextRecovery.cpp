// PageContextRecovery: waits for the textures to come back, then restores the header and moves on.
#include "game/gui/pages/PageContextRecovery.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickText.hpp"

#include <cmath>

namespace glimmet {

// Waits for the texture pack to report completion, then has the header restored and redirects to
// the configured page. `init` starts both the listener and a delayed wait message, and
// `m_restored` settles their order: once it is set, the wait message is no longer shown and
// further completions are ignored.
PageContextRecovery::PageContextRecovery(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, given)
{
    defineDefaults({{"redirectPage", "home"}, {"redirectParams", nlohmann::json::object()}});
}

void PageContextRecovery::init()
{
    std::weak_ptr<const void> self = weak_from_this();
    // Listening from the start rather than after the message's delay: textures that come back
    // within that delay must not leave the player waiting on this page for ever.
    addListener(events::TEXTURE_PACK, [this](CustomEvent& event) {
        if (event.method() == events::method::COMPLETE)
            texturesRestored();
    });
    // When the textures return within 0.3 seconds, the completion message is already up and this
    // must not replace it. The weak pointer ties the call to the page's lifetime.
    services().juggler.delayCall([this] {
        if (!m_restored)
            showText("context-recovery-message-wait");
    }, MESSAGE_DELAY, self);
}

// Takes the former message off its layer first, or the two would overlap. The box is one tile high
// and centred: a height of 600 with tiles of 50 puts it at 275.
void PageContextRecovery::showText(const std::string& id)
{
    if (m_text && m_text->parent())
        m_text->parent()->removeChild(m_text.get());
    const float t = static_cast<float>(Helper::tileSize());
    const float w = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float h = Record::real(config, "height", static_cast<float>(services().stageHeight));
    nlohmann::json settings = {{"width", w}, {"height", t}, {"hAlign", "center"}, {"vAlign", "center"},
                               {"color", services().palettes->rgb(0)}};
    settings["style"] = services().styles->styleRecord("generic", "message");
    m_text = std::make_shared<QuickText>(0, std::round((h - t) / 2), Helper::word(id, true), settings);
    (*layers)["text"]->addChild(m_text);
}

void PageContextRecovery::texturesRestored()
{
    if (m_restored)
        return;
    // Set before anything else, so a repeated completion cannot send a second redirect.
    m_restored = true;
    showText("context-recovery-message-complete");
    Helper::stageEvent(events::PAGE, {{"method", events::method::RESTORE_HEADER}});
    const std::string page = Record::text(config, "redirectPage", "home");
    // Anything but a record becomes an empty one. The page and its params are copied into the
    // call, which runs half a second later.
    const nlohmann::json params = config["redirectParams"].is_object() ? config["redirectParams"] : nlohmann::json::object();
    services().juggler.delayCall([this, page, params] { redirect(page, params); }, REDIRECT_DELAY, weak_from_this());
}

} // namespace glimmet
