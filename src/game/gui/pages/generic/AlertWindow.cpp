// AlertWindow: the box's buttons by type, each naming the alert in its action.
#include "game/gui/pages/generic/AlertWindow.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"

namespace glimmet {

// Picks the buttons once, at construction: a warning gets OK and returns early, while any other
// type gets No and then Yes. The alert's id ends each action, so a receiver can tell both the
// alert and the answer: id "quit" gives "alert-yes-quit".
AlertWindow::AlertWindow(float x, float y, const nlohmann::json& given)
    : Panel(x, y, given)
{
    // Must come before the reads below; it makes an alert without a type a warning.
    defineDefaults({{"delay", 0}, {"type", "warning"}, {"id", ""}});
    const std::string id = Record::text(config, "id");
    const nlohmann::json colour = config["colour"];
    if (Record::text(config, "type", "warning") == "warning") {
        addButtonRecord({{"colour", colour}, {"label", Helper::word("alert-button-ok", true)},
                              {"action", "alert-ok-" + id}, {"icon", Assets::iconFor("confirm")}});
        return;
    }
    addButtonRecord({{"colour", colour}, {"label", Helper::word("alert-button-no", true)},
                          {"action", "alert-no-" + id}, {"icon", Assets::iconFor("cancel")}});
    addButtonRecord({{"colour", colour}, {"label", Helper::word("alert-button-yes", true)},
                          {"action", "alert-yes-" + id}, {"icon", Assets::iconFor("confirm")}, {"iconAlign", "right"}});
}

} // namespace glimmet
