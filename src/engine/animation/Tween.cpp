// Tween timing, easing and callbacks.
#include "engine/animation/Tween.hpp"

#include <algorithm>

namespace glimmet::engine {

namespace {
// Moves float properties from the values they have at the start to their end values, over one or
// more cycles. advanceTime hands its time to step until none is left or the tween is complete.
// Each step moves the clock, eases the ratio, runs the setters and onUpdate, and at the end of a
// cycle calls onRepeat or onComplete. The clock, m_currentTime, is at or below zero while a delay
// runs and stops at m_totalTime.
constexpr double MIN_TIME = 0.0001;
}

// An expired pointer still has its control block and so differs in ownership from an empty one.
bool refersToSomething(const std::weak_ptr<const void>& pointer)
{
    const std::weak_ptr<const void> none;
    return pointer.owner_before(none) || none.owner_before(pointer);
}

Tween::Tween(std::weak_ptr<const void> target, double time, Transition transition)
    : m_target(std::move(target)), m_transition(transition), m_totalTime(std::max(MIN_TIME, time))
{
    m_hasTarget = refersToSomething(m_target);
}

Tween& Tween::animate(std::function<float()> getter, std::function<void(float)> setter, float endValue)
{
    if (getter && setter)
        m_properties.push_back({std::move(getter), std::move(setter), 0.0f, endValue, false});
    return *this;
}

Tween& Tween::restart(double time, double delay, std::initializer_list<float> ends)
{
    m_totalTime = std::max(MIN_TIME, time);
    m_currentTime = 0.0;
    // With clock and delay both at zero, the setDelay call at the end puts the clock at exactly
    // minus the new delay.
    m_delay = 0.0;
    // Playing uses up m_repeatCount, so the count as it was set comes back from m_repeats.
    m_repeatCount = m_repeats;
    m_currentCycle = -1;
    m_complete = false;
    auto end = ends.begin();
    for (auto& property : m_properties) {
        property.started = false;
        if (end != ends.end())
            property.end = *end++;
    }
    return setDelay(delay);
}

Tween& Tween::setDelay(double seconds)
{
    // Starling keeps the clock relative to the delay, so a changed delay shifts the clock too.
    m_currentTime = m_currentTime + m_delay - std::max(0.0, seconds);
    // Replaced last, because the shift above needs the old delay: a clock at -1 with a delay of 1
    // becomes -1 + 1 - 3 = -3 for a new delay of 3.
    m_delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setRepeatCount(int count)
{
    m_repeats = m_repeatCount = std::max(0, count);
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds)
{
    m_repeatDelay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setReverse(bool reverse)
{
    m_reverse = reverse;
    return *this;
}

Tween& Tween::setTransition(Transition transition)
{
    m_transition = transition;
    return *this;
}

Tween& Tween::onStart(Callback callback)
{
    m_onStart = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(Callback callback)
{
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onRepeat(Callback callback)
{
    m_onRepeat = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(Callback callback)
{
    m_onComplete = std::move(callback);
    return *this;
}

bool Tween::targetGone() const { return m_hasTarget && m_target.expired(); }

void Tween::advanceTime(double seconds)
{
    // A loop rather than Starling's recursion: a huge step over a short repeating tween must not
    // grow the stack.
    while (seconds > 0.0 && !m_complete)
        seconds = step(seconds);
}

double Tween::step(double seconds)
{
    // Asked at every step, so a target released between two cycles of one long advance ends the
    // tween too.
    if (targetGone()) {
        m_complete = true;
        return 0.0;
    }
    const double previousTime = m_currentTime;
    const double restTime = m_totalTime - m_currentTime;
    // The rest includes any delay still to run: with the clock at -0.5 and a total of 1, a step of
    // 2 leaves 0.5 for the next cycle.
    const double carryOver = seconds > restTime ? seconds - restTime : 0.0;
    m_currentTime = std::min(m_totalTime, m_currentTime + seconds);
    if (m_currentTime <= 0.0)
        return 0.0;

    // Keeps the target alive through the setters and callbacks of this step.
    const auto keepAlive = m_target.lock();

    // The cycle is -1 only until the first start, so onStart does not fire again after a repeat
    // delay.
    if (m_currentCycle < 0 && previousTime <= 0.0 && m_currentTime > 0.0) {
        ++m_currentCycle;
        if (m_onStart)
            m_onStart();
    }

    const double ratio = m_currentTime / m_totalTime;
    // Cycles count from 0, so the odd ones run backwards: a ratio of 0.25 asks the curve for 0.75.
    const bool reversed = m_reverse && m_currentCycle % 2 == 1;
    const double eased = Transitions::apply(m_transition, reversed ? 1.0 - ratio : ratio);
    for (auto& property : m_properties) {
        // Read once and kept, so later cycles begin from the same value and not from where the
        // last one ended.
        if (!property.started) {
            property.start = property.getter();
            property.started = true;
        }
        property.setter(static_cast<float>(property.start + (property.end - property.start) * eased));
    }
    if (m_onUpdate)
        m_onUpdate();

    if (previousTime < m_totalTime && m_currentTime >= m_totalTime) {
        if (m_repeatCount == 0 || m_repeatCount > 1) {
            // A repeat delay is waited out below zero, just like the first delay.
            m_currentTime = -m_repeatDelay;
            ++m_currentCycle;
            // A count of 3 falls to 2, then to 1, and the third cycle completes the tween. 0 is
            // left alone and repeats for ever.
            if (m_repeatCount > 1)
                --m_repeatCount;
            if (m_onRepeat)
                m_onRepeat();
        } else {
            // Set before the callback, so that a restart inside onComplete can clear it. The time
            // left over is dropped, and a tween restarted there moves on with the next advance.
            m_complete = true;
            if (m_onComplete)
                m_onComplete();
            return 0.0;
        }
    }
    return carryOver;
}

} // namespace glimmet::engine
