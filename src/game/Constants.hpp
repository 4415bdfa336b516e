// Fixed tuning values shared across the game.
#pragma once

#include <nlohmann/json.hpp>

namespace glimmet {

class Constants {
public:
    static constexpr int GAME_COUNTDOWN = 3;
    // Chances per thousand that a new tile carries a multiplier, when multipliers are on.
    static constexpr int MULTIPLIER_CHANCE_DOUBLE = 25;
    static constexpr int MULTIPLIER_CHANCE_TRIPLE = 2;
    static constexpr int SCRAMBLE_COUNT = 10;
    static constexpr double SCRAMBLE_SPEED = 0.02;
    static constexpr int MAX_DISPLAY_WORD_LENGTH = 10;
    static constexpr int POINT_BONUS_WORD = 10;
    static constexpr int POINTS_BONUS_FLUSH = 15;
    static constexpr double ACHIEVEMENT_VOLUME = 0.25;
    static constexpr double BUTTON_CLICK_VOLUME = 0;
    static constexpr double NOTIFICATION_REVEAL_TIME = 0.3;
    static constexpr double NOTIFICATION_SHOW_TIME = 1.8;
    static constexpr double NOTIFICATION_PAUSE_TIME = 0.3;
    static constexpr int LEVEL_PREVIEW_COUNT = 2;
    static constexpr double SHADOW_ALPHA = 0.1;
    // The profile field of the options switch for the after-game review: the board's best words,
    // suggestions for misspelt words and the best word missed.
    static constexpr const char* REVIEW_SWITCH = "review";
    // The profile field of the options switch for the shapes that tell grid tile colours apart.
    static constexpr const char* COLOUR_MARKS_SWITCH = "marks";
    static constexpr int BEST_WORDS_SHOWN = 5;
    static constexpr int SUGGESTIONS_SHOWN = 3;
    // The records group of practice games on past tournament grids, apart from "tournament" so
    // that the tournament statistics count only games that were entered; and the profile field of
    // the options switch that offers those games.
    static constexpr const char* PRACTICE_GROUP = "practice";
    static constexpr const char* PRACTICE_SWITCH = "practice";

    static constexpr double CREDITS_SPEED_IN = 1;
    static constexpr double CREDITS_SPEED_OUT = 1.2;
    static constexpr double CREDITS_OVERLAP_FACTOR = 0.46;
    static constexpr double CREDITS_WORD_FACTOR = 0.07;
    static constexpr double CREDITS_DELAY = 1.5;

    static constexpr double TUTORIAL_SPEED_IN = 1;
    static constexpr double TUTORIAL_SPEED_OUT = 1.2;
    static constexpr double TUTORIAL_OVERLAP_FACTOR = 0.46;
    static constexpr double TUTORIAL_WORD_FACTOR = 0.09;
    static constexpr double TUTORIAL_DELAY = 1.5;
    static constexpr double TUTORIAL_CLICK_SPEED_PER_100_PIXELS = 1.2;
    static constexpr double TUTORIAL_CLICK_PAUSE = 0.2;

    static constexpr double LOGO_SPACE_ONE = 0.17;

    // Where the tournament service is asked until config "api-path" has been read.
    static constexpr const char* API_PATH_DEFAULT = "http://127.0.0.1:8080/";

    // Name of the player records store.
    static constexpr const char* COOKIE_ID = "glimmet";

    // Drop-shadow offset as a share of the tile size, before the grid is sized.
    static constexpr double SHADOW_DISTANCE_SHARE = 0.06;

    // Top-level keys of the player records store and their defaults; a fresh record each call.
    static nlohmann::json COOKIE_DEFAULTS();
};

} // namespace glimmet
