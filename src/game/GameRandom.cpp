// The one set of random streams of the running game.
#include "game/GameRandom.hpp"

namespace glimmet {

core::RandomStreams& GameRandom::streams()
{
    static core::RandomStreams instance;
    return instance;
}

} // namespace glimmet
