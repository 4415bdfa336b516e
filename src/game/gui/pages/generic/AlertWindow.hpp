// The alert box over a blocked page: a warning with OK, or a question with No and Yes.
#pragma once

#include "game/gui/pages/generic/Panel.hpp"

namespace glimmet {

class AlertWindow : public Panel {
public:
    // Settings besides the panel's: id (named in the buttons' actions "alert-ok-", "alert-no-" and
    // "alert-yes-" + id), type ("warning": OK only; any other: No and Yes), title, body, colour.
    AlertWindow(float x, float y, const nlohmann::json& config = nlohmann::json::object());
};

} // namespace glimmet
