// The running game's random streams, kept in its services.
#include "game/GameRandom.hpp"

#include "game/Services.hpp"

namespace glimmet {

core::RandomStreams& GameRandom::streams()
{
    return services().random;
}

} // namespace glimmet
