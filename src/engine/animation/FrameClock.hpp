// The one clock that drives animation: real time in a window, exactly 1/60 s per frame headless.
#pragma once

#include <cstdint>
#include <functional>

namespace glimmet::engine {

class FrameClock {
public:
    static constexpr double FIXED_STEP = 1.0 / 60.0;
    // A stall (debugger, window drag, device sleep) must not make every tween jump to its end.
    static constexpr double MAX_STEP = 0.25;

    // now gives seconds from any fixed origin; the default is the steady clock.
    explicit FrameClock(bool fixedStep, std::function<double()> now = {});

    // The step of the new frame. In real time the first frame gets FIXED_STEP, having no previous one.
    double tick();

    bool fixedStep() const { return m_fixedStep; }
    std::uint64_t frame() const { return m_frame; }
    double elapsed() const { return m_elapsed; }

private:
    bool m_fixedStep;
    std::function<double()> m_now;
    double m_last = 0.0;
    double m_elapsed = 0.0;
    std::uint64_t m_frame = 0;
};

} // namespace glimmet::engine
