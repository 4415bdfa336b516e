// Frame clock.
#include "engine/animation/FrameClock.hpp"

#include <algorithm>
#include <chrono>

namespace glimmet::engine {

// Gives each animation frame its length and adds these steps up, so elapsed time falls behind the
// time source when a long gap is cut to MAX_STEP.
FrameClock::FrameClock(bool fixedStep, std::function<double()> now) : m_fixedStep(fixedStep), m_now(std::move(now))
{
    if (!m_now)
        m_now = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

double FrameClock::tick()
{
    double step = FIXED_STEP;
    if (!m_fixedStep) {
        const double now = m_now();
        // A source that runs backwards gives a step of 0, and a gap of 2 s gives 0.25.
        if (m_frame > 0)
            step = std::clamp(now - m_last, 0.0, MAX_STEP);
        m_last = now;
    }
    ++m_frame;
    m_elapsed += step;
    return step;
}

} // namespace glimmet::engine
