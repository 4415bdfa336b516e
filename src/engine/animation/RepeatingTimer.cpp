// Repeating timer driven by the frame clock.
#include "engine/animation/RepeatingTimer.hpp"

#include <algorithm>

namespace glimmet::engine {

RepeatingTimer::RepeatingTimer(double interval, std::function<void(int)> onTick, int repeatCount)
    : m_interval(std::max(0.001, interval)), m_onTick(std::move(onTick)), m_repeatCount(std::max(0, repeatCount))
{
}

void RepeatingTimer::reset()
{
    m_running = false;
    m_count = 0;
    m_elapsed = 0.0;
}

void RepeatingTimer::advanceTime(double seconds)
{
    if (!m_running || !(seconds > 0.0))
        return;
    m_elapsed += seconds;
    // The handler may stop or reset the timer; each pass looks at the state it left.
    while (m_running && m_elapsed >= m_interval) {
        m_elapsed -= m_interval;
        ++m_count;
        if (m_repeatCount > 0 && m_count >= m_repeatCount)
            m_running = false;
        const auto onTick = m_onTick;
        if (onTick)
            onTick(m_count);
    }
}

} // namespace glimmet::engine
