// Alpha tweens on the game's juggler: the one way items fade in, out and between.
#pragma once

#include "engine/animation/Transitions.hpp"
#include "engine/animation/Tween.hpp"
#include "engine/display/DisplayObject.hpp"

#include <memory>

namespace glimmet {

class Fade {
public:
    // Tweens the part's alpha to `alpha`; the handle adds callbacks or more properties. Nothing
    // (and no tween) for no part.
    static std::shared_ptr<engine::Tween> to(const std::shared_ptr<engine::DisplayObject>& part, float alpha, double time,
                                             double delay = 0,
                                             engine::Transition transition = engine::Transitions::EASE_IN_OUT_QUAD);

    // From nothing up to `alpha`. A negative delay counts as time already gone, so a fade that
    // would have ended by now (a banner's row, asked for at delay -2) shows at once, with no tween.
    static std::shared_ptr<engine::Tween> in(const std::shared_ptr<engine::DisplayObject>& part, double time,
                                             double delay = 0, float alpha = 1,
                                             engine::Transition transition = engine::Transitions::EASE_IN_OUT_QUAD);

    // Like to(), after cancelling the part's running tweens: for parts shown and hidden again
    // before the last fade ended, whose two fades would otherwise fight over the alpha.
    static std::shared_ptr<engine::Tween> retarget(const std::shared_ptr<engine::DisplayObject>& part, float alpha,
                                                   double time, double delay = 0,
                                                   engine::Transition transition = engine::Transitions::EASE_IN_OUT_QUAD);
};

} // namespace glimmet
