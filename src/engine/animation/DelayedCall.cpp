// Delayed call timing, as Starling's DelayedCall but without recursion for carried-over time.
#include "engine/animation/DelayedCall.hpp"

#include "engine/animation/Tween.hpp"

#include <algorithm>

namespace glimmet::engine {

// Adds up frame time until the delay is reached, then runs the callback, looping while time is
// left over so that one long frame can fire several repeats. The minimum delay of 0.0001 makes
// each firing use up some time, and an expired owner completes the call unfired.
DelayedCall::DelayedCall(std::function<void()> call, double delay, std::weak_ptr<const void> owner)
    : m_call(std::move(call)), m_owner(std::move(owner)), m_totalTime(std::max(0.0001, delay))
{
    m_hasOwner = refersToSomething(m_owner);
}

DelayedCall& DelayedCall::setRepeatCount(int count)
{
    m_repeatCount = std::max(0, count);
    return *this;
}

bool DelayedCall::hasOwner(const std::weak_ptr<const void>& owner) const
{
    return m_hasOwner && sameObject(m_owner, owner);
}

void DelayedCall::advanceTime(double seconds)
{
    while (seconds > 0.0 && !m_complete) {
        if (m_hasOwner && m_owner.expired()) {
            m_complete = true;
            return;
        }
        const double previousTime = m_currentTime;
        m_currentTime = std::min(m_totalTime, m_currentTime + seconds);
        if (!(previousTime < m_totalTime && m_currentTime >= m_totalTime))
            return;
        // With a delay of 1, 0.75 elapsed and a step of 0.5, 0.25 carries over.
        seconds = previousTime + seconds - m_totalTime;
        // Holds the owner alive until the callback returns.
        const auto keepAlive = m_owner.lock();
        // Count and time are settled before the callback runs, so it sees the new state.
        if (m_repeatCount == 0 || m_repeatCount > 1) {
            if (m_repeatCount > 0)
                --m_repeatCount;
            m_currentTime = 0.0;
        } else {
            m_complete = true;
        }
        // Copied because the call may replace or destroy this object's callback.
        const auto call = m_call;
        if (call)
            call();
    }
}

} // namespace glimmet::engine
