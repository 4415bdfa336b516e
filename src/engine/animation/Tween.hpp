// Animates float properties of a weakly held target through getter and setter functions.
#pragma once

#include "engine/animation/Animatable.hpp"
#include "engine/animation/Transitions.hpp"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace glimmet::engine {

// Tells whether a weak pointer was ever given an object, which expired() alone cannot.
bool refersToSomething(const std::weak_ptr<const void>& pointer);
inline bool sameObject(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Timing follows Starling's Tween: the clock starts at -delay, onStart fires when it first passes
// zero, and time left over at the end of a cycle carries into the next one. A tween whose target
// has gone ends silently, without onComplete, so that no callback meets a disposed item.
class Tween : public Animatable {
public:
    using Callback = std::function<void()>;

    // target may be empty: such a tween is never cut short. time below a tenth of a millisecond
    // is raised to it, so every tween takes at least one step.
    explicit Tween(std::weak_ptr<const void> target, double time, Transition transition = Transitions::LINEAR);

    // The start value is read when the tween starts (after its delay), not now.
    Tween& animate(std::function<float()> getter, std::function<void(float)> setter, float endValue);

    // A property of another object that the tween holds weakly too (an item carrying its shadow along).
    template <class T, class Getter, class Setter>
    Tween& animate(const std::shared_ptr<T>& object, Getter getter, Setter setter, float endValue)
    {
        std::weak_ptr<T> weak = object;
        return animate(
            [weak, getter]() -> float {
                auto locked = weak.lock();
                return locked ? static_cast<float>(std::invoke(getter, *locked)) : 0.0f;
            },
            [weak, setter](float value) {
                if (auto locked = weak.lock())
                    std::invoke(setter, *locked, value);
            },
            endValue);
    }

    // Plays again from the start, as a tween made anew with the same properties, settings and
    // callbacks would: over `time`, after `delay`, towards new end values, one a property in the order
    // they were animated (properties past the list keep their ends). The start values are read anew
    // when it starts. A juggler moves it again once it lists it again (Juggler::replay).
    Tween& restart(double time, double delay, std::initializer_list<float> ends);

    Tween& setDelay(double seconds);
    // 0 repeats for ever; 1 (the default) plays once.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    // Every second cycle runs backwards when repeating.
    Tween& setReverse(bool reverse);
    Tween& setTransition(Transition transition);
    Tween& onStart(Callback callback);
    Tween& onUpdate(Callback callback);
    Tween& onRepeat(Callback callback);
    Tween& onComplete(Callback callback);

    void advanceTime(double seconds) override;

    bool isComplete() const { return m_complete; }
    // Inline, as a juggler asks every tween it holds when an item cancels the tweens of its parts.
    bool hasTarget(const std::weak_ptr<const void>& target) const { return m_hasTarget && sameObject(m_target, target); }
    double totalTime() const { return m_totalTime; }
    double currentTime() const { return m_currentTime; }
    double delay() const { return m_delay; }
    Transition transition() const { return m_transition; }

private:
    struct Property {
        std::function<float()> getter;
        std::function<void(float)> setter;
        float start = 0.0f;
        float end = 0.0f;
        bool started = false;
    };

    bool targetGone() const;
    // Advances within one cycle and returns the time left over past its end.
    double step(double seconds);

    std::weak_ptr<const void> m_target;
    bool m_hasTarget = false;
    std::vector<Property> m_properties;
    Transition m_transition;
    double m_totalTime;
    double m_currentTime = 0.0;
    double m_delay = 0.0;
    double m_repeatDelay = 0.0;
    // As set, and the cycles left to play.
    int m_repeats = 1;
    int m_repeatCount = 1;
    int m_currentCycle = -1;
    bool m_reverse = false;
    bool m_complete = false;
    Callback m_onStart;
    Callback m_onUpdate;
    Callback m_onRepeat;
    Callback m_onComplete;
};


} // namespace glimmet::engine
