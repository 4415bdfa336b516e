// The notice that touch listeners receive as it bubbles from the touched object up to the stage.
#include "engine/display/TouchEvent.hpp"

namespace glimmet::engine {

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const
{
    for (const Touch& touch : m_touches) {
        if ((!phase || touch.phase == *phase) && touch.isTouching(target))
            return &touch;
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const
{
    std::vector<const Touch*> found;
    for (const Touch& touch : m_touches) {
        if ((!phase || touch.phase == *phase) && touch.isTouching(target))
            found.push_back(&touch);
    }
    return found;
}

} // namespace glimmet::engine
