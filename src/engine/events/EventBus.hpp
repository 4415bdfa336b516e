// Synchronous publish/subscribe by event type, with weak subscribers and re-entrant dispatch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {

// Dispatch runs every listener of a type in subscription order before it returns. A listener may
// subscribe, unsubscribe, clear or dispatch again while it runs: dispatch walks the list as it was
// when the dispatch began, without copying it. While any dispatch runs, a removed entry is only
// marked dead, so that it is not called after its removal, and leaves the list once the outermost
// dispatch is over; a new entry waits for the next dispatch.
// A subscription may name an owner; it holds the owner weakly and ends by itself once the owner is
// gone, so a handler that captures its owner never runs on a destroyed object.
// A subscription may also say that its handler reads only the event's typed payload: an event type
// whose listeners all do so need not build its params for them.
template <class Event>
class EventBus {
public:
    using Handler = std::function<void(Event&)>;
    using SubscriptionId = std::uint64_t;
    enum class Reads { Params, Payload };

    SubscriptionId subscribe(const std::string& type, Handler handler, std::weak_ptr<const void> owner = {}, Reads reads = Reads::Params)
    {
        auto entry = std::make_unique<Entry>();
        entry->id = ++m_lastId;
        entry->handler = std::move(handler);
        entry->owner = std::move(owner);
        entry->reads = reads;
        // An empty weak pointer shares no control block, so ownership order tells "no owner" apart.
        const std::weak_ptr<const void> none;
        entry->hasOwner = entry->owner.owner_before(none) || none.owner_before(entry->owner);
        const SubscriptionId id = entry->id;
        m_listeners[type].push_back(std::move(entry));
        return id;
    }

    void unsubscribe(SubscriptionId id)
    {
        for (auto& [type, list] : m_listeners) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->dead = true;
                    if (m_dispatching > 0)
                        m_swept = false;
                    else
                        list.erase(it);
                    return;
                }
            }
        }
    }

    void dispatch(const std::string& type, Event& event)
    {
        auto found = m_listeners.find(type);
        if (found == m_listeners.end())
            return;
        // The list's node stays (clear waits too) and its entries stay where they are; a subscription
        // may grow the vector, so each entry is found by its place again.
        auto& list = found->second;
        const std::size_t count = list.size();
        const Walk walk(*this);
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *list[i];
            if (entry.dead)
                continue;
            if (entry.hasOwner && entry.owner.expired()) {
                unsubscribe(entry.id);
                continue;
            }
            // Keeps the owner alive while its handler runs, even if the handler drops the last reference.
            auto keepAlive = entry.owner.lock();
            entry.handler(event);
        }
    }

    std::size_t listenerCount(const std::string& type) const
    {
        auto found = m_listeners.find(type);
        if (found == m_listeners.end())
            return 0;
        return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(), [](const auto& e) {
            return !e->dead && !(e->hasOwner && e->owner.expired());
        }));
    }

    // Whether a live listener of the type reads the event's params.
    bool readsParams(const std::string& type) const
    {
        auto found = m_listeners.find(type);
        return found != m_listeners.end() && std::any_of(found->second.begin(), found->second.end(), [](const auto& e) {
            return e->reads == Reads::Params && !e->dead && !(e->hasOwner && e->owner.expired());
        });
    }

    void clear()
    {
        for (auto& [type, list] : m_listeners)
            for (auto& entry : list)
                entry->dead = true;
        if (m_dispatching > 0)
            m_swept = false;
        else
            m_listeners.clear();
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        Handler handler;
        std::weak_ptr<const void> owner;
        bool hasOwner = false;
        bool dead = false;
        Reads reads = Reads::Params;
    };

    // Counts the dispatches under way, and once the last is over (a handler may throw) removes
    // the entries that died during them.
    class Walk {
    public:
        explicit Walk(EventBus& bus)
            : m_bus(bus)
        {
            ++m_bus.m_dispatching;
        }
        ~Walk()
        {
            if (--m_bus.m_dispatching == 0 && !m_bus.m_swept) {
                for (auto& [type, list] : m_bus.m_listeners)
                    std::erase_if(list, [](const auto& entry) { return entry->dead; });
                m_bus.m_swept = true;
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        EventBus& m_bus;
    };

    std::map<std::string, std::vector<std::unique_ptr<Entry>>> m_listeners;
    SubscriptionId m_lastId = 0;
    int m_dispatching = 0;
    // False while dead entries wait in the lists.
    bool m_swept = true;
};

} // namespace glimmet::engine
