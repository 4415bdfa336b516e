// Calls a function after a delay, once or repeatedly, unless its owner has gone.
#pragma once

#include "engine/animation/Animatable.hpp"

#include <functional>
#include <memory>

namespace glimmet::engine {

class DelayedCall : public Animatable {
public:
    // A delay of zero fires on the next advance. With an owner, the call is cancelled once the
    // owner is gone, so a callback that captured it never runs on a disposed item.
    DelayedCall(std::function<void()> call, double delay, std::weak_ptr<const void> owner = {});

    // 0 repeats for ever; 1 (the default) calls once.
    DelayedCall& setRepeatCount(int count);

    void advanceTime(double seconds) override;

    bool isComplete() const { return m_complete; }
    bool hasOwner(const std::weak_ptr<const void>& owner) const;
    double totalTime() const { return m_totalTime; }
    double currentTime() const { return m_currentTime; }
    int repeatCount() const { return m_repeatCount; }

private:
    std::function<void()> m_call;
    std::weak_ptr<const void> m_owner;
    bool m_hasOwner = false;
    double m_totalTime;
    double m_currentTime = 0.0;
    int m_repeatCount = 1;
    bool m_complete = false;
};

} // namespace glimmet::engine
