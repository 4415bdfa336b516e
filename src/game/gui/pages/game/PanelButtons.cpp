// PanelButtons: labelled, iconed button records that act on the game or leave it.
#include "game/gui/pages/game/PanelButtons.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"

namespace glimmet {

namespace {

// Builds button records as plain JSON. One helper fills in the look, with the label looked up by
// its text id and the icon resolved by name, and the two makers add what a press does: an action
// name, or a page-change event.
nlohmann::json base(const std::string& labelId, const std::string& icon, const nlohmann::json& colour, bool iconRight)
{
    // A null colour becomes the number 0, so the record's colour is never null.
    return {{"colour", colour.is_null() ? nlohmann::json(0) : colour},
            {"label", Helper::word(labelId, true)},
            {"icon", Assets::iconFor(icon)},
            {"iconAlign", iconRight ? "right" : "left"}};
}

} // namespace

nlohmann::json PanelButtons::action(const std::string& labelId, const std::string& icon, const std::string& action,
                                    const nlohmann::json& colour, bool iconRight)
{
    auto record = base(labelId, icon, colour, iconRight);
    record["action"] = action;
    return record;
}

nlohmann::json PanelButtons::page(const std::string& labelId, const std::string& icon, const std::string& page,
                                  const nlohmann::json& params, const nlohmann::json& colour, bool iconRight)
{
    auto record = base(labelId, icon, colour, iconRight);
    record["event"] = events::PAGE;
    // The target page and its parameters travel together inside actions, beside the method.
    record["actions"] = {{"method", events::method::CHANGE}, {"page", page}, {"params", params}};
    return record;
}

} // namespace glimmet
