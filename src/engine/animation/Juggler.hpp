// Moves tweens, delayed calls and other animatables forward in time, and pauses or cancels them by kind.
#pragma once

#include "engine/animation/Animatable.hpp"
#include "engine/animation/DelayedCall.hpp"
#include "engine/animation/Transitions.hpp"
#include "engine/animation/Tween.hpp"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace glimmet::engine {

// Callbacks run in the middle of advanceTime and may add, remove or purge anything, this juggler
// included: removed entries are only marked dead and dropped after the walk, and objects added
// during a walk first move with the next advance.
class Juggler : public Animatable {
public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Not owned: the object leaves the juggler by itself once nothing else holds it.
    void add(const std::weak_ptr<Animatable>& object);
    // Owned until it completes or is removed, for fire-and-forget tweens and calls.
    void addOwned(std::shared_ptr<Animatable> object);
    void remove(const std::weak_ptr<Animatable>& object);
    bool contains(const std::weak_ptr<Animatable>& object) const;

    // A tween of the caller's own played again (Tween::restart), owned until it completes; one that is
    // listed already stays as it is.
    void replay(const std::shared_ptr<Tween>& tween);

    // The handle lets the caller add properties and callbacks; the juggler owns the tween.
    std::shared_ptr<Tween> tween(std::weak_ptr<const void> target, double time, Transition transition = Transitions::LINEAR);
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay, std::weak_ptr<const void> owner = {});

    // Cancel without completing.
    void removeTweens(const std::weak_ptr<const void>& target);
    // The same for several targets (an item and its parts) in one walk of the list; empty ones are passed over.
    void removeTweens(std::initializer_list<std::weak_ptr<const void>> targets);
    void removeDelayedCalls(const std::weak_ptr<const void>& owner);
    bool containsTweens(const std::weak_ptr<const void>& target) const;
    bool containsDelayedCalls(const std::weak_ptr<const void>& owner) const;
    void purge(bool tweens, bool delayedCalls);
    void clear();

    // Holds the tweens and delayed calls present now; ones added later run until paused themselves.
    void pause(bool tweens, bool delayedCalls);
    void resume(bool tweens, bool delayedCalls);

    void advanceTime(double seconds) override;

    double elapsedTime() const { return m_elapsedTime; }
    // Live entries, dead ones excluded.
    std::size_t size() const;

private:
    enum class Kind { Tween, DelayedCall, Other };

    struct Entry {
        std::weak_ptr<Animatable> weak;
        std::shared_ptr<Animatable> owned;
        Kind kind = Kind::Other;
        bool paused = false;
        bool dead = false;
    };

    void insert(const std::shared_ptr<Animatable>& object, bool owned);
    void append(const std::shared_ptr<Animatable>& object, bool owned, Kind kind);
    static bool isFinished(const Entry& entry, const std::shared_ptr<Animatable>& object);
    bool matches(const Entry& entry, const std::weak_ptr<Animatable>& object) const;
    // The entry's object if it still lives; `held` keeps one that is not owned alive while asked.
    static const Animatable* live(const Entry& entry, std::shared_ptr<Animatable>& held);
    // Marks the entry dead and lets go of its object, which is then listed once less.
    void kill(Entry& entry);
    void compact();

    std::vector<Entry> m_entries;
    double m_elapsedTime = 0.0;
    int m_walkDepth = 0;
};

} // namespace glimmet::engine
