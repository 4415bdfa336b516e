// Juggler walk with dead-slot marking and compaction after the outermost walk.
#include "engine/animation/Juggler.hpp"

#include <algorithm>

namespace glimmet::engine {

// Keeps a list of animated objects and moves each live, unpaused one forward by the same step.
// Additions meet in append, which counts the listing on the object; entries that finish or are
// cancelled go through kill, which takes that count back and sets the dead flag. The slot itself
// stays until compact erases it, and compact does nothing while m_walkDepth is above zero, so
// indexes hold while callbacks change the list. Searches therefore have to pass over dead slots.
Juggler::~Juggler()
{
    // Whatever outlives the juggler must not count it among those that move it.
    for (auto& entry : m_entries)
        kill(entry);
}

void Juggler::insert(const std::shared_ptr<Animatable>& object, bool owned)
{
    // A juggler listed in itself would make advanceTime recurse without end.
    if (!object || object.get() == this)
        return;
    // Only an object that is listed somewhere needs the search. A second add changes nothing, so
    // an object first added unowned stays unowned even when addOwned follows.
    if (object->isListed() && contains(object))
        return;
    // The kind is found once by dynamic cast and kept in the entry; isFinished and the searches by
    // target or owner rely on it for their static casts.
    Kind kind = Kind::Other;
    if (std::dynamic_pointer_cast<Tween>(object))
        kind = Kind::Tween;
    else if (std::dynamic_pointer_cast<DelayedCall>(object))
        kind = Kind::DelayedCall;
    append(object, owned, kind);
}

void Juggler::append(const std::shared_ptr<Animatable>& object, bool owned, Kind kind)
{
    // Paired with the decrement in kill: an object in two jugglers counts two listings.
    ++object->m_listings;
    Entry entry;
    entry.weak = object;
    if (owned)
        entry.owned = object;
    entry.kind = kind;
    m_entries.push_back(std::move(entry));
}

void Juggler::add(const std::weak_ptr<Animatable>& object) { insert(object.lock(), false); }

void Juggler::addOwned(std::shared_ptr<Animatable> object) { insert(object, true); }

// Compares ownership instead of locked pointers, so no lock is taken and an entry still matches
// its object's weak pointer after the object has gone.
bool Juggler::matches(const Entry& entry, const std::weak_ptr<Animatable>& object) const
{
    return !entry.dead && !entry.weak.owner_before(object) && !object.owner_before(entry.weak);
}

const Animatable* Juggler::live(const Entry& entry, std::shared_ptr<Animatable>& held)
{
    // An owned entry holds its object: asking it needs no lock, and every re-skinned tile asks them all.
    if (entry.owned)
        return entry.owned.get();
    held = entry.weak.lock();
    return held.get();
}

void Juggler::kill(Entry& entry)
{
    // The count must drop only once per entry, even when a callback cancels an entry that is
    // cancelled again later in the same walk.
    if (entry.dead)
        return;
    entry.dead = true;
    if (entry.owned)
        --entry.owned->m_listings;
    else if (const auto object = entry.weak.lock())
        --object->m_listings;
    // The object may be destroyed here if nothing else holds it; the empty slot waits for compact.
    entry.owned.reset();
}

void Juggler::remove(const std::weak_ptr<Animatable>& object)
{
    for (auto& entry : m_entries)
        if (matches(entry, object))
            kill(entry);
    compact();
}

bool Juggler::contains(const std::weak_ptr<Animatable>& object) const
{
    // An object that is gone or listed nowhere is answered without walking the list.
    if (const auto held = object.lock(); !held || !held->isListed())
        return false;
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return matches(entry, object) && !entry.weak.expired(); });
}

void Juggler::replay(const std::shared_ptr<Tween>& tween)
{
    // One still listed (its caller plays it on this juggler only) runs on from the restart.
    if (tween && !tween->isListed())
        append(tween, true, Kind::Tween);
}

std::shared_ptr<Tween> Juggler::tween(std::weak_ptr<const void> target, double time, Transition transition)
{
    auto created = std::make_shared<Tween>(std::move(target), time, transition);
    // Made here, so neither listed yet nor of another kind: no search of the list for it.
    append(created, true, Kind::Tween);
    return created;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double delay, std::weak_ptr<const void> owner)
{
    auto created = std::make_shared<DelayedCall>(std::move(call), delay, std::move(owner));
    append(created, true, Kind::DelayedCall);
    return created;
}

void Juggler::removeTweens(const std::weak_ptr<const void>& target)
{
    removeTweens({target});
}

void Juggler::removeTweens(std::initializer_list<std::weak_ptr<const void>> targets)
{
    // Shared by the whole loop: it keeps an unowned tween alive until the next unowned one
    // replaces it, so the raw pointer from live stays valid for the test.
    std::shared_ptr<Animatable> held;
    bool killed = false;
    for (auto& entry : m_entries) {
        if (entry.dead || entry.kind != Kind::Tween)
            continue;
        const auto* tween = static_cast<const Tween*>(live(entry, held));
        if (tween && std::any_of(targets.begin(), targets.end(), [&](const auto& target) { return tween->hasTarget(target); })) {
            kill(entry);
            killed = true;
        }
    }
    // Most items ask for tweens they have none of: the list then stays as it is.
    if (killed)
        compact();
}

void Juggler::removeDelayedCalls(const std::weak_ptr<const void>& owner)
{
    std::shared_ptr<Animatable> held;
    for (auto& entry : m_entries) {
        if (entry.dead || entry.kind != Kind::DelayedCall)
            continue;
        const auto* call = static_cast<const DelayedCall*>(live(entry, held));
        if (call && call->hasOwner(owner))
            kill(entry);
    }
    compact();
}

bool Juggler::containsTweens(const std::weak_ptr<const void>& target) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        if (entry.dead || entry.kind != Kind::Tween)
            return false;
        const auto tween = std::static_pointer_cast<Tween>(entry.weak.lock());
        // A tween inside its own onComplete is already complete but still has its slot; it does
        // not count as running here, though contains would still find it.
        return tween && !tween->isComplete() && tween->hasTarget(target);
    });
}

bool Juggler::containsDelayedCalls(const std::weak_ptr<const void>& owner) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        if (entry.dead || entry.kind != Kind::DelayedCall)
            return false;
        const auto call = std::static_pointer_cast<DelayedCall>(entry.weak.lock());
        return call && !call->isComplete() && call->hasOwner(owner);
    });
}

void Juggler::purge(bool tweens, bool delayedCalls)
{
    for (auto& entry : m_entries)
        if ((tweens && entry.kind == Kind::Tween) || (delayedCalls && entry.kind == Kind::DelayedCall))
            kill(entry);
    compact();
}

void Juggler::clear()
{
    for (auto& entry : m_entries)
        kill(entry);
    compact();
}

void Juggler::pause(bool tweens, bool delayedCalls)
{
    for (auto& entry : m_entries)
        if ((tweens && entry.kind == Kind::Tween) || (delayedCalls && entry.kind == Kind::DelayedCall))
            entry.paused = true;
}

void Juggler::resume(bool tweens, bool delayedCalls)
{
    for (auto& entry : m_entries)
        if ((tweens && entry.kind == Kind::Tween) || (delayedCalls && entry.kind == Kind::DelayedCall))
            entry.paused = false;
}

// Only tweens and delayed calls report an end. An entry of kind Other stays until it is removed or
// its object goes.
bool Juggler::isFinished(const Entry& entry, const std::shared_ptr<Animatable>& object)
{
    switch (entry.kind) {
    case Kind::Tween: return static_cast<const Tween&>(*object).isComplete();
    case Kind::DelayedCall: return static_cast<const DelayedCall&>(*object).isComplete();
    case Kind::Other: break;
    }
    return false;
}

void Juggler::advanceTime(double seconds)
{
    m_elapsedTime += seconds;
    // Callbacks may append entries (reallocating the vector) or mark entries dead, so the walk goes
    // by index over the entries that were there before it began, and holds each object while it runs.
    const std::size_t count = m_entries.size();
    // A depth and not a flag, because a callback may advance this juggler again: the end of the
    // inner walk must not erase slots that the outer one still indexes.
    ++m_walkDepth;
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        if (m_entries[i].dead || m_entries[i].paused)
            continue;
        const auto object = m_entries[i].weak.lock();
        if (!object) {
            kill(m_entries[i]);
            continue;
        }
        // One that became complete outside this walk is dropped without another step.
        if (isFinished(m_entries[i], object)) {
            kill(m_entries[i]);
            continue;
        }
        object->advanceTime(seconds);
        // Looked up afresh after the step, as a callback may have killed the entry. A tween
        // restarted in its own onComplete is no longer finished and so keeps its slot.
        if (i < m_entries.size() && !m_entries[i].dead && isFinished(m_entries[i], object))
            kill(m_entries[i]);
    }
    --m_walkDepth;
    compact();
}

void Juggler::compact()
{
    if (m_walkDepth > 0)
        return;
    // An expired entry that is not dead was unowned and its object is gone, so there is no listing
    // count left to correct and kill is not needed.
    std::erase_if(m_entries, [](const Entry& entry) { return entry.dead || entry.weak.expired(); });
}

std::size_t Juggler::size() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const Entry& entry) { return !entry.dead && !entry.weak.expired(); }));
}

} // namespace glimmet::engine
