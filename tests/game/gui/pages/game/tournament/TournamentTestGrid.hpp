// The grid that the tournament page tests are handed out, and the time they play it for.
#pragma once

namespace glimmet::testing {

// Four columns of three tiles, as the game page fixture's screen has.
inline constexpr const char* TOURNAMENT_GRID = "0:1:2*012*111,3:4:5*120*111,6:7:8*201*111,9:10:11*012*111";
inline constexpr int TOURNAMENT_GAME_TIME = 5;

} // namespace glimmet::testing
