// The display framework's clock-driven parts that every item reaches: the one juggler.
#pragma once

#include "engine/animation/Juggler.hpp"

namespace glimmet {

class Framework {
public:
    // Drives every tween, delayed call and movie clip of the game; advanced once per frame while
    // the framework runs, and not at all while the application is in the background.
    static engine::Juggler& juggler();
};

} // namespace glimmet
