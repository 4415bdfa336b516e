// The time trial's results panel: places the new score among the best ones and stores it.
#pragma once

#include "game/gui/pages/game/LevelResults.hpp"

#include <string>

namespace glimmet {

class LevelResultsTimeTrial : public LevelResults {
public:
    struct Placing {
        int rank = 0; // 0: not placed
        std::string suffix; // "=" when the score ties one already on the list
    };

    LevelResultsTimeTrial(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    const Placing& placing() const { return m_placing; }

    // Where a score enters a best-scores list that holds at most max games.
    static Placing calculateResult(const nlohmann::json& list, long long score, int max);
    // The list with the game inserted at its rank, before equal scores, cut to max games.
    static nlohmann::json insertScore(const nlohmann::json& list, long long score, const std::string& date, int rank, int max);

protected:
    void initContent() override;

private:
    Placing m_placing;
};

} // namespace glimmet
