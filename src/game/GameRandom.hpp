// The running game's random streams, all seeded from the one seed of the run (the headless runner's --seed).
#pragma once

#include "core/RandomStreams.hpp"

namespace glimmet {

class GameRandom {
public:
    static core::RandomStreams& streams();
};

} // namespace glimmet
