// The board over the bottom row's dead cells: score, time left and the pause button.
#pragma once

#include "core/GameSession.hpp"
#include "game/Units.hpp"
#include "game/templates/ViewItem.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class IconButton;
class QuickQuad;
class QuickText;

class ScoreBoard : public ViewItem {
public:
    // Settings: time (75), "time-repeat" (75: the length a replay starts with), layers.
    // Built below the grid, behind the bottom mask; it slides up a tile a second after it is shown.
    ScoreBoard(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The game whose score the board shows, again at each announced word; without one it shows 0.
    void setSession(std::shared_ptr<const core::GameSession> session);

    void init() override;
    void destroy() override;
    void setY(float value) override;

    long long score() const;
    int time() const;
    // One second of game time gone.
    void timeTick();
    // Back to the game's full length for a replay, showing the session's score (0 once it restarted).
    void resetMe();

    std::string scoreText() const;
    // The time as shown, "1:15".
    std::string timeText() const;
    // The pieces of the time, right to left: seconds, tens of seconds, separator, minutes.
    const std::array<std::shared_ptr<QuickText>, 4>& timeParts() const { return m_time; }
    std::shared_ptr<IconButton> pauseButton() const { return m_pause; }

private:
    void display();
    // Lays the time's pieces out from the right end of the text column, `width` wide from `left`.
    void placeTime(float left, float gap, float width);
    // Calls `visit` with each part: the back, the texts and the pause button.
    template <typename Visit>
    void eachPart(Visit&& visit) const;

    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickText> m_scoreLabel;
    std::shared_ptr<QuickText> m_timeLabel;
    std::shared_ptr<QuickText> m_score;
    // Seconds, tens of seconds, ":" and minutes, right to left.
    std::array<std::shared_ptr<QuickText>, 4> m_time;
    std::shared_ptr<IconButton> m_pause;
    std::shared_ptr<const core::GameSession> m_session;
    std::optional<Units> m_points;
};

} // namespace glimmet
