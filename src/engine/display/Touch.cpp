// One finger or the mouse: where it is, where it was, and the object it belongs to.
#include "engine/display/Touch.hpp"

#include "engine/display/Container.hpp"

namespace glimmet::engine {

Point Touch::getLocation(const DisplayObject* space) const
{
    const Point global{globalX, globalY};
    return space ? space->globalToLocal(global) : global;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const
{
    const Point global{previousGlobalX, previousGlobalY};
    return space ? space->globalToLocal(global) : global;
}

bool Touch::isTouching(const DisplayObject* object) const
{
    const auto touched = target.lock();
    for (const DisplayObject* current = touched.get(); current; current = current->parent()) {
        if (current == object)
            return true;
    }
    return false;
}

} // namespace glimmet::engine
