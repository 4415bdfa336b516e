// DictionaryOverlay: the load started once the panel stands, and the subtitle that tells how it went.
#include "game/gui/pages/options/DictionaryOverlay.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/display/QuickText.hpp"

namespace glimmet {

// Loads one dictionary the first time the panel is fully shown, then tells the page once the
// result has been readable for a moment. Success and failure both go through finish(), differing
// only in the subtitle and the wait, so the page gets the same closing event either way.
DictionaryOverlay::DictionaryOverlay(float x, float y, const nlohmann::json& given)
    : PreloadPanel(x, y, given)
{
    defineDefaults({{"language", ""}});
}

void DictionaryOverlay::showHideComplete(bool show)
{
    PreloadPanel::showHideComplete(show);
    if (!show || m_started)
        return;
    m_started = true;
    // The load may outlast the panel, so the callbacks hold it weakly and do nothing once it is
    // gone.
    std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
    services().spelling->loadDictionary(
        Record::text(config, "language"),
        [weak] {
            if (auto self = std::static_pointer_cast<DictionaryOverlay>(weak.lock()))
                self->finish("options-dictionary-change-end", END_WAIT);
        },
        [weak](const std::string&, const std::string&) {
            if (auto self = std::static_pointer_cast<DictionaryOverlay>(weak.lock()))
                self->finish("options-dictionary-change-error", ERROR_WAIT);
        });
}

void DictionaryOverlay::finish(const std::string& subtitle, double wait)
{
    if (titleTwo())
        titleTwo()->setText(Helper::word(subtitle, true));
    // The language is read when the wait ends, not when it starts. The call is tied to this panel
    // so that destroy() can cancel it.
    services().juggler.delayCall(
        [] {
            Helper::stageEvent(events::PAGE, {{"method", events::method::DICTIONARY_CHANGE_COMPLETE},
                                             {"language", services().spelling->getCurrentLanuage()}});
        },
        wait, weak_from_this());
}

void DictionaryOverlay::destroy()
{
    services().juggler.removeDelayedCalls(weak_from_this());
    PreloadPanel::destroy();
}

} // namespace glimmet
