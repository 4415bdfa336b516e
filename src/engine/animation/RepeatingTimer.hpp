// Fires every N seconds of frame time and counts its ticks, like a stop-watch that can be reset.
#pragma once

#include "engine/animation/Animatable.hpp"

#include <functional>

namespace glimmet::engine {

class RepeatingTimer : public Animatable {
public:
    // repeatCount 0 ticks for ever; otherwise the timer stops by itself after that many ticks.
    // The handler receives the count of ticks so far, this one included.
    RepeatingTimer(double interval, std::function<void(int tick)> onTick, int repeatCount = 0);

    void start() { m_running = true; }
    void stop() { m_running = false; }
    // Stops and forgets the ticks and the time towards the next one.
    void reset();

    void advanceTime(double seconds) override;

    bool running() const { return m_running; }
    int currentCount() const { return m_count; }
    double interval() const { return m_interval; }

private:
    double m_interval;
    std::function<void(int)> m_onTick;
    int m_repeatCount;
    int m_count = 0;
    double m_elapsed = 0.0;
    bool m_running = false;
};

} // namespace glimmet::engine
