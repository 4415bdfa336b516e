// The framework's shared juggler.
#include "game/apps/Framework.hpp"

namespace glimmet {

engine::Juggler& Framework::juggler()
{
    static engine::Juggler juggler;
    return juggler;
}

} // namespace glimmet
