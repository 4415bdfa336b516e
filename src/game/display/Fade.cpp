// Alpha tweens on the game's juggler.
#include "game/display/Fade.hpp"

#include "game/Services.hpp"

#include <algorithm>

namespace glimmet {

// Negative times and delays are raised to zero here. The result is null when there is no part, so
// a caller that adds callbacks has to check it first.
std::shared_ptr<engine::Tween> Fade::to(const std::shared_ptr<engine::DisplayObject>& part, float alpha, double time,
                                        double delay, engine::Transition transition)
{
    if (!part)
        return nullptr;
    auto tween = services().juggler.tween(part, std::max(0.0, time), transition);
    tween->animate(part, &engine::DisplayObject::alpha, [](engine::DisplayObject& p, float a) { p.setAlpha(a); }, alpha);
    tween->setDelay(std::max(0.0, delay));
    return tween;
}

std::shared_ptr<engine::Tween> Fade::in(const std::shared_ptr<engine::DisplayObject>& part, double time, double delay,
                                        float alpha, engine::Transition transition)
{
    if (!part)
        return nullptr;
    // With time 0.5 and delay -2 the sum is -1.5, so the alpha is set directly. The null returned
    // then means the fade is already complete, and no completion callback can be attached.
    if (delay + std::max(0.0, time) <= 0) {
        part->setAlpha(alpha);
        return nullptr;
    }
    // Set before the tween is made, so the part is already hidden while a delay runs.
    part->setAlpha(0);
    return to(part, alpha, time, delay, transition);
}

std::shared_ptr<engine::Tween> Fade::retarget(const std::shared_ptr<engine::DisplayObject>& part, float alpha,
                                              double time, double delay, engine::Transition transition)
{
    // The old tweens have to go before to() adds the new one, or the new one would be removed with
    // them.
    if (part)
        services().juggler.removeTweens(part);
    return to(part, alpha, time, delay, transition);
}

} // namespace glimmet
