// EventBus: order, re-entrant dispatch that changes the listener list, owner expiry.
#include "engine/events/EventBus.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet::engine {
namespace {

// Checks a bus that passes an event by reference to the listeners subscribed under a name.
// Listeners append to the event's list or raise counters, and the tests compare these after a
// dispatch. Several tests change the bus from inside a running listener, by unsubscribing,
// subscribing, clearing, dropping an owner or throwing. Together they show that a removal counts
// at once, even for the walk under way, while an addition waits for the next dispatch.
struct Event {
    std::vector<std::string> seen;
};

using Bus = EventBus<Event>;

TEST(EventBusTest, ListenersRunInSubscriptionOrderAndShareTheEvent)
{
    Bus bus;
    bus.subscribe("page", [](Event& e) { e.seen.push_back("a"); });
    // Builds its text from what the earlier listener left behind, so both a wrong order and a
    // copied event would fail the test.
    bus.subscribe("page", [](Event& e) { e.seen.push_back(e.seen.empty() ? "b first" : "b after " + e.seen.back()); });
    bus.subscribe("other", [](Event& e) { e.seen.push_back("other"); });
    Event event;
    bus.dispatch("page", event);
    EXPECT_EQ(event.seen, (std::vector<std::string>{"a", "b after a"}));
    Event nobody;
    bus.dispatch("nobody listens", nobody);
    EXPECT_TRUE(nobody.seen.empty());
}

TEST(EventBusTest, ListenerThatRemovesALaterOneAddsOneAndDispatchesAgain)
{
    Bus bus;
    Bus::SubscriptionId later = 0;
    bool again = false;
    bus.subscribe("tick", [&](Event& e) {
        e.seen.push_back("first");
        // Runs again in the nested and the next dispatch, when the id is already gone; the
        // repeated call changes nothing.
        bus.unsubscribe(later);
        bus.subscribe("tick", [](Event& inner) { inner.seen.push_back("added"); });
        // Without this guard the listener would dispatch to itself without end.
        if (!again) {
            again = true;
            Event nested;
            bus.dispatch("tick", nested);
            e.seen.push_back("nested saw " + std::to_string(nested.seen.size()));
        }
    });
    later = bus.subscribe("tick", [](Event& e) { e.seen.push_back("later"); });

    Event event;
    bus.dispatch("tick", event);
    // The nested dispatch sees "first" and the listener added before it; the outer walk keeps its
    // snapshot, so the removed listener stays silent and the added ones wait for the next dispatch.
    EXPECT_EQ(event.seen, (std::vector<std::string>{"first", "nested saw 2"}));
    // The first listener plus two additions, one made by the nested run and one by the outer run.
    EXPECT_EQ(bus.listenerCount("tick"), 3u);

    Event next;
    bus.dispatch("tick", next);
    // This dispatch adds a third "added" listener, which stays silent until another dispatch.
    EXPECT_EQ(next.seen, (std::vector<std::string>{"first", "added", "added"}));
}

TEST(EventBusTest, ListenerUnsubscribingItselfDuringDispatch)
{
    Bus bus;
    Bus::SubscriptionId self = 0;
    int calls = 0;
    self = bus.subscribe("once", [&](Event&) {
        ++calls;
        // Removes the listener that is running at this moment; the second dispatch then finds
        // nothing to call.
        bus.unsubscribe(self);
    });
    Event event;
    bus.dispatch("once", event);
    bus.dispatch("once", event);
    EXPECT_EQ(calls, 1);
}

TEST(EventBusTest, SubscriptionEndsWithItsOwner)
{
    Bus bus;
    auto owner = std::make_shared<int>(7);
    int calls = 0;
    // The subscription does not keep its owner alive: resetting the pointer below is enough to end
    // it, without an unsubscribe.
    bus.subscribe("page", [&](Event&) { ++calls; }, owner);
    bus.subscribe("page", [&](Event&) { ++calls; });
    Event event;
    bus.dispatch("page", event);
    EXPECT_EQ(calls, 2);
    owner.reset();
    // The expired listener drops out of the count before another dispatch takes place.
    EXPECT_EQ(bus.listenerCount("page"), 1u);
    bus.dispatch("page", event);
    EXPECT_EQ(calls, 3);
}

TEST(EventBusTest, OwnerDroppedByAnEarlierListenerIsNotCalled)
{
    Bus bus;
    auto owner = std::make_shared<int>(1);
    bool ownedRan = false;
    // Lets go of the last strong reference in mid-walk, so the owner's life has to be checked when
    // the second listener's turn comes and not just at the start.
    bus.subscribe("close", [&](Event&) { owner.reset(); });
    bus.subscribe("close", [&](Event&) { ownedRan = true; }, owner);
    Event event;
    bus.dispatch("close", event);
    EXPECT_FALSE(ownedRan);
}

TEST(EventBusTest, ClearDuringDispatchSilencesTheRest)
{
    Bus bus;
    int later = 0;
    // Empties the list that is being walked; the listener not yet reached is skipped, just as
    // after an unsubscribe.
    bus.subscribe("quit", [&](Event&) { bus.clear(); });
    bus.subscribe("quit", [&](Event&) { ++later; });
    Event event;
    bus.dispatch("quit", event);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(bus.listenerCount("quit"), 0u);
}

TEST(EventBusTest, AListenerThatThrowsLeavesTheBusAsItWas)
{
    Bus bus;
    Bus::SubscriptionId later = 0;
    int laterCalls = 0;
    bool thrown = false;
    bus.subscribe("tick", [&](Event& e) {
        e.seen.push_back("first");
        // Done before the throw, to show that a removal made by a failing listener still holds.
        bus.unsubscribe(later);
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("broken listener");
        }
    });
    later = bus.subscribe("tick", [&](Event&) { ++laterCalls; });
    Event event;
    EXPECT_THROW(bus.dispatch("tick", event), std::runtime_error);
    // Hearing this one in the next dispatch shows that the aborted walk does not hold back new
    // subscriptions.
    bus.subscribe("tick", [](Event& e) { e.seen.push_back("added"); });
    Event next;
    bus.dispatch("tick", next);
    EXPECT_EQ(next.seen, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(bus.listenerCount("tick"), 2u);
}

TEST(EventBusTest, ParamsAreReadWhileALiveListenerReadsThem)
{
    Bus bus;
    EXPECT_FALSE(bus.readsParams("word"));
    // A listener marked Reads::Payload does not count as a reader of params. One subscribed
    // without the mark does, as the owned listener further down shows.
    bus.subscribe("word", [](Event&) {}, {}, Bus::Reads::Payload);
    bus.subscribe("other", [](Event&) {});
    EXPECT_FALSE(bus.readsParams("word")) << "a listener of the payload alone, or of another type";
    auto owner = std::make_shared<int>(1);
    bus.subscribe("word", [](Event&) {}, owner);
    EXPECT_TRUE(bus.readsParams("word"));
    owner.reset();
    EXPECT_FALSE(bus.readsParams("word")) << "its owner is gone";
    const auto id = bus.subscribe("word", [](Event&) {});
    EXPECT_TRUE(bus.readsParams("word"));
    bus.unsubscribe(id);
    EXPECT_FALSE(bus.readsParams("word"));
}

} // namespace
} // namespace glimmet::engine
