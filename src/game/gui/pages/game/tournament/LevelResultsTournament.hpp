// The tournament game's results panel: the place the service gave the entry, sharing it, and the
// player's best counts.
#pragma once

#include "game/gui/pages/game/LevelResults.hpp"

#include <string>

namespace glimmet {

class LevelResultsTournament : public LevelResults {
public:
    // Settings besides the results panel's: results (the service's whole answer to the saved entry).
    LevelResultsTournament(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The entry's ordinal with its suffix ("3rd=") from the answer to the saved entry.
    static std::string placing(const nlohmann::json& results);

protected:
    void initContent() override;
};

} // namespace glimmet
