// The results panel of a practice game on a past tournament's grid: where the score would have
// placed in that tournament, and the player's best counts in the practice records.
#pragma once

#include "game/gui/pages/game/LevelResults.hpp"
#include "game/gui/pages/game/tournament/TournamentPlacing.hpp"

namespace glimmet {

class LevelResultsPractice : public LevelResults {
public:
    // Settings besides the results panel's: ranking (the tournament's final ranking as
    // TournamentPlacing reads it), again (the page parameters that play the same grid once more),
    // back (the scores page's parameters that Back opens it with).
    LevelResultsPractice(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    const TournamentPlacing& placing() const { return m_placing; }

protected:
    void initContent() override;

private:
    TournamentPlacing m_placing;
};

} // namespace glimmet
