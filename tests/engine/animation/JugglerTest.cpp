// Juggler: re-entrant callbacks, pause and purge by kind, weak and owned entries.
#include "engine/animation/Juggler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace glimmet::engine {
namespace {

// Exercises the juggler with tweens, delayed calls and a plain counter, and watches which of them
// still move after entries are added, removed, paused or purged. Time enters through advanceTime,
// which passes the seconds on to each running entry; a tween then writes into a Box through its
// getter and setter. Many callbacks change the juggler while it is walking its own list, so the
// order in which entries are added matters to the results.
struct Box {
    float x = 0.0f;
    float getX() const { return x; }
    void setX(float value) { x = value; }
};

// Sums the seconds it is handed, so a test can tell exactly how much time reached it. It is
// neither a tween nor a delayed call, and so stands for the entries that pausing and purging by
// kind must leave alone.
struct Counter : Animatable {
    double total = 0.0;
    void advanceTime(double seconds) override { total += seconds; }
};

TEST(JugglerTest, ModifyJugglerTwiceInCallback)
{
    // A callback that removes the running tween and adds it back must leave it in the juggler once,
    // and the re-added tween must not move again in the same frame.
    Juggler juggler;
    auto box = std::make_shared<Box>();
    auto tween = std::make_shared<Tween>(box, 1.0);
    tween->animate(box, &Box::getX, &Box::setX, 100.0f);
    int updates = 0;
    tween->onUpdate([&] {
        ++updates;
        juggler.remove(tween);
        juggler.add(tween);
    });
    juggler.add(tween);
    juggler.advanceTime(0.4);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(juggler.contains(tween));
    EXPECT_EQ(juggler.size(), 1u);
    // 0.4 of the way to 100 is 40. Had the re-added tween been advanced again in the same walk,
    // the box would stand at 80 already.
    EXPECT_NEAR(box->x, 40.0f, 1e-3);
    juggler.advanceTime(0.4);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(box->x, 80.0f, 1e-3);
}

TEST(JugglerTest, PurgeFromAdvanceTime)
{
    Juggler juggler;
    int laterCalls = 0;
    juggler.delayCall([&] { juggler.clear(); }, 0.1);
    // Due at the same moment as the clearing call but added after it, so the walk has yet to reach
    // it when the list is emptied.
    juggler.delayCall([&] { ++laterCalls; }, 0.1);
    juggler.tween({}, 0.5)->onUpdate([&] { ++laterCalls; });
    juggler.advanceTime(0.2);
    EXPECT_EQ(laterCalls, 0) << "entries purged during the walk must not run after the purge";
    EXPECT_EQ(juggler.size(), 0u);
    juggler.advanceTime(0.2);
    EXPECT_EQ(laterCalls, 0);
}

TEST(JugglerTest, ObjectAddedInCallbackStartsWithNextAdvance)
{
    Juggler juggler;
    auto counter = std::make_shared<Counter>();
    juggler.delayCall([&] { juggler.add(counter); }, 0.1);
    juggler.advanceTime(0.1);
    // The adding step must hand the newcomer nothing; the 0.25 of the next step is then the whole
    // total.
    EXPECT_EQ(counter->total, 0.0);
    juggler.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(counter->total, 0.25);
}

TEST(JugglerTest, CallbackRemovingALaterEntryStopsIt)
{
    Juggler juggler;
    auto counter = std::make_shared<Counter>();
    // Added before the counter, so this call runs first and takes the counter out before its turn
    // in the same walk.
    juggler.delayCall([&] { juggler.remove(counter); }, 0.1);
    juggler.add(counter);
    juggler.advanceTime(0.1);
    EXPECT_EQ(counter->total, 0.0);
    EXPECT_FALSE(juggler.contains(counter));
}

TEST(JugglerTest, PauseResumeAndPurgeActOnTheirKindOnly)
{
    struct Case {
        const char* name;
        bool tweens;
        bool calls;
    };
    for (const Case& c : {Case{"tweens", true, false}, Case{"delayed calls", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        Juggler juggler;
        auto box = std::make_shared<Box>();
        auto counter = std::make_shared<Counter>();
        int calls = 0;
        juggler.tween(box, 1.0)->animate(box, &Box::getX, &Box::setX, 10.0f);
        juggler.delayCall([&] { ++calls; }, 0.5);
        juggler.add(counter);

        // After half a second a running tween has brought the box to 5 and a running call has
        // fired once. A paused one leaves its value at 0, so each check below compares "still at
        // zero" with the case's flag.
        juggler.pause(c.tweens, c.calls);
        juggler.advanceTime(0.5);
        EXPECT_EQ(box->x == 0.0f, c.tweens);
        EXPECT_EQ(calls == 0, c.calls);
        EXPECT_DOUBLE_EQ(counter->total, 0.5) << "other animatables are never paused";

        // Everything is resumed before the purge, so that whatever stands still afterwards does so
        // because it was purged and not because it was still paused. A call that was not paused
        // has fired already and keeps its count of 1.
        juggler.resume(true, true);
        juggler.purge(c.tweens, c.calls);
        juggler.advanceTime(1.0);
        EXPECT_EQ(box->x != 10.0f, c.tweens) << "a purged tween does not complete";
        EXPECT_EQ(calls == 0, c.calls);
        EXPECT_TRUE(juggler.contains(counter));
    }
}

TEST(JugglerTest, TweenAddedAfterPauseStillRuns)
{
    Juggler juggler;
    // Pausing acts on the entries listed at that moment; it is not a state that later additions
    // take on.
    juggler.pause(true, true);
    auto box = std::make_shared<Box>();
    juggler.tween(box, 1.0)->animate(box, &Box::getX, &Box::setX, 10.0f);
    juggler.advanceTime(1.0);
    EXPECT_FLOAT_EQ(box->x, 10.0f);
}

TEST(JugglerTest, RemoveByTargetAndOwner)
{
    Juggler juggler;
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    juggler.tween(a, 1.0)->animate(a, &Box::getX, &Box::setX, 10.0f);
    juggler.tween(b, 1.0)->animate(b, &Box::getX, &Box::setX, 10.0f);
    int callsA = 0;
    int callsB = 0;
    juggler.delayCall([&] { ++callsA; }, 0.5, a);
    juggler.delayCall([&] { ++callsB; }, 0.5, b);
    EXPECT_TRUE(juggler.containsTweens(a));
    // The removals cross over: a loses its tween but keeps its call, b loses its call but keeps
    // its tween. A removal that ignored the kind or the object would show in one of the four
    // results below.
    juggler.removeTweens(a);
    juggler.removeDelayedCalls(b);
    EXPECT_FALSE(juggler.containsTweens(a));
    EXPECT_TRUE(juggler.containsDelayedCalls(a));
    EXPECT_FALSE(juggler.containsDelayedCalls(b));
    juggler.advanceTime(1.0);
    EXPECT_EQ(a->x, 0.0f);
    EXPECT_FLOAT_EQ(b->x, 10.0f);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 0);

    // Several targets in one call: theirs stop, an empty one matches nothing, the others run on.
    auto c = std::make_shared<Box>();
    // The first tweens of a and b are gone by now, one removed and one finished, so the checks
    // below speak of these new ones.
    for (const auto& box : {a, b, c})
        juggler.tween(box, 1.0)->animate(box, &Box::getX, &Box::setX, 20.0f);
    juggler.removeTweens({a, std::shared_ptr<Box>(), c});
    EXPECT_FALSE(juggler.containsTweens(a));
    EXPECT_FALSE(juggler.containsTweens(c));
    EXPECT_TRUE(juggler.containsTweens(b));
}

TEST(JugglerTest, ReplayedTweenRunsAgainOnceAndListingFollowsEveryWayOut)
{
    Juggler juggler;
    auto box = std::make_shared<Box>();
    auto tween = std::make_shared<Tween>(box, 1.0);
    tween->animate(box, &Box::getX, &Box::setX, 10.0f);
    int completes = 0;
    tween->onComplete([&] { ++completes; });
    juggler.replay(tween);
    juggler.replay(tween);
    EXPECT_EQ(juggler.size(), 1u) << "a tween listed already is not listed twice";
    juggler.advanceTime(1.0);
    EXPECT_FLOAT_EQ(box->x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->isListed()) << "done, it left the juggler";

    // Played again from where the box stands, after a delay, once a step however often it is replayed.
    tween->restart(1.0, 0.5, {20.0f});
    juggler.replay(tween);
    juggler.replay(tween);
    // This step uses up the delay exactly and the box stays at 10. The next half second covers
    // half of the way to 20, giving 15; a tween listed twice would already have arrived.
    juggler.advanceTime(0.5);
    EXPECT_FLOAT_EQ(box->x, 10.0f);
    juggler.advanceTime(0.5);
    EXPECT_NEAR(box->x, 15.0f, 1e-3);
    juggler.advanceTime(0.5);
    EXPECT_FLOAT_EQ(box->x, 20.0f);
    EXPECT_EQ(completes, 2);

    // Every other way out of the list leaves it ready to be replayed, and the replay runs it.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"removeTweens", [&] { juggler.removeTweens(box); }},
        {"remove", [&] { juggler.remove(tween); }},
        {"purge", [&] { juggler.purge(true, false); }},
        {"clear", [&] { juggler.clear(); }},
        {"remove during a walk", [&] {
             // The call takes the tween out while the juggler is walking its list, so this way out
             // differs from the plain removal above.
             juggler.delayCall([&] { juggler.remove(tween); }, 0.01);
             juggler.advanceTime(0.01);
         }},
    };
    for (const auto& [name, takeOut] : ways) {
        SCOPED_TRACE(name);
        box->x = 0.0f;
        // Each way starts from the same state: box at 0, tween rewound and listed, so nothing
        // depends on how the way before it ended.
        tween->restart(1.0, 0, {10.0f});
        juggler.replay(tween);
        ASSERT_TRUE(tween->isListed());
        takeOut();
        EXPECT_FALSE(tween->isListed());
        EXPECT_FALSE(juggler.contains(tween));
        tween->restart(1.0, 0, {10.0f});
        juggler.replay(tween);
        EXPECT_TRUE(juggler.contains(tween));
        juggler.advanceTime(1.0);
        EXPECT_FLOAT_EQ(box->x, 10.0f);
    }

    // A juggler that goes lets go of what it listed.
    auto counter = std::make_shared<Counter>();
    {
        // Destroyed at the end of this block while both entries live on outside, so their listed
        // state must be cleared by its going. Otherwise the counter could not be added to another
        // juggler below.
        Juggler shortLived;
        shortLived.add(counter);
        tween->restart(1.0, 0, {0.0f});
        shortLived.replay(tween);
        EXPECT_TRUE(counter->isListed());
        EXPECT_TRUE(tween->isListed());
    }
    EXPECT_FALSE(counter->isListed());
    EXPECT_FALSE(tween->isListed());
    juggler.add(counter);
    EXPECT_TRUE(juggler.contains(counter));
}

TEST(JugglerTest, WeakEntriesLeaveWhenReleasedOwnedOnesWhenDone)
{
    Juggler juggler;
    auto counter = std::make_shared<Counter>();
    juggler.add(counter);
    auto tween = juggler.tween({}, 0.5);
    EXPECT_EQ(juggler.size(), 2u);
    counter.reset();
    tween.reset();
    // The released counter drops out of the size at once, without an advance to sweep it away.
    EXPECT_EQ(juggler.size(), 1u) << "the juggler owns its tween, not the weakly added counter";
    juggler.advanceTime(0.5);
    EXPECT_EQ(juggler.size(), 0u);
    EXPECT_DOUBLE_EQ(juggler.elapsedTime(), 0.5);
}

TEST(JugglerTest, TweenOfDisposedTargetEndsWithoutCompleting)
{
    Juggler juggler;
    auto box = std::make_shared<Box>();
    bool completed = false;
    juggler.tween(box, 1.0)->animate(box, &Box::getX, &Box::setX, 10.0f).onComplete([&] { completed = true; });
    juggler.advanceTime(0.5);
    // The juggler and its tween must not keep the box alive; the next step would otherwise finish
    // the tween and call back.
    box.reset();
    juggler.advanceTime(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(JugglerTest, NestedJugglerAdvancesItsOwnObjects)
{
    Juggler outer;
    auto inner = std::make_shared<Juggler>();
    auto counter = std::make_shared<Counter>();
    inner->add(counter);
    // A juggler is itself animatable. The outer one hands its 0.3 seconds to the inner, which
    // passes them on to the counter.
    outer.add(inner);
    outer.advanceTime(0.3);
    EXPECT_DOUBLE_EQ(counter->total, 0.3);
}

} // namespace
} // namespace glimmet::engine
