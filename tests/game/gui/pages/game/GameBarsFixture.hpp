// Test fixture for the bars of a game: the toolkit page, the texts the bars show, a recorder of
// the sounds they play and the dead-zone width of the score board.
#pragma once

#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::testing {

class GameBarsFixture : public ToolkitFixture {
protected:
    static constexpr int DEAD_COLUMNS = 4;
    static constexpr float TILE = static_cast<float>(TILE_SIZE);

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["dead-columns"] = DEAD_COLUMNS;
        const std::map<std::string, std::string> words = {
            {"units-points-single", "point"},       {"units-points-multiple", "points"},
            {"units-time-single", "second"},        {"units-time-multiple", "seconds"},
            {"game-bonus", "+XXX"},                 {"game-bonus-word", "Keyword bonus"},
            {"game-bonus-flush", "Flush bonus"},    {"game-submit-error-repeat", "Already played"},
            {"game-submit-error-short", "At least XXX letters"}, {"game-submit-error-long", "At most XXX letters"},
            {"game-submit-error-dictionary", "No dictionary: XXX"},
            {"game-label-score", "Score"},          {"game-label-time", "Time"},
            {"game-countdown-time", "Starting in XXX YYY"}, {"game-countdown-go", "Go!"}};
        for (const auto& [id, text] : words)
            services().dictionary->addWord(id, text);
        m_sounds = recordSounds({"SFX-Tick", "SFX-Go"});
    }

    const std::vector<Sound>& soundsPlayed() const { return m_sounds->played; }

private:
    std::shared_ptr<SoundLog> m_sounds;
};

} // namespace glimmet::testing
