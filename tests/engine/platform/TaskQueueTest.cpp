// TaskQueue: completions on the pumping thread, in finishing order, and waitIdle through chains.
#include "engine/platform/TaskQueue.hpp"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace glimmet::engine {
namespace {

// Starts work on other threads and checks that its completions run on the thread that pumps the
// queue, here through waitIdle. A promise and atomics fix the order of the worker steps where it
// matters. Plain variables such as the order and log lists are touched by completions alone, all
// on the pumping thread, so they need no lock.
TEST(TaskQueueTest, CompletionsRunOnThePumpingThreadInFinishingOrder)
{
    TaskQueue queue;
    std::promise<void> releaseFirst;
    auto firstMayFinish = releaseFirst.get_future().share();
    std::vector<int> order;
    std::atomic<bool> secondDone{false};
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;

    // Blocks its worker until the promise is set, so the job started first finishes last; the
    // second job needs a thread of its own meanwhile.
    queue.run([firstMayFinish] { firstMayFinish.wait(); }, [&] {
        order.push_back(1);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
    queue.run([&] { secondDone = true; }, [&] {
        order.push_back(2);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
    while (!secondDone)
        std::this_thread::yield();
    // A job counts as pending until its completion has run, so the finished second job is still
    // included.
    EXPECT_EQ(queue.pending(), 2u);
    releaseFirst.set_value();
    queue.waitIdle();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(TaskQueueTest, NothingRunsOnTheMainThreadBeforePump)
{
    TaskQueue queue;
    std::atomic<bool> worked{false};
    bool completed = false;
    queue.run([&] { worked = true; }, [&] { completed = true; });
    // Waits without pumping: the work runs by itself, its completion does not.
    while (!worked)
        std::this_thread::yield();
    EXPECT_FALSE(completed);
    queue.waitIdle();
    EXPECT_TRUE(completed);
}

TEST(TaskQueueTest, WaitIdleFollowsWorkStartedByCompletionsAndWorkers)
{
    TaskQueue queue;
    std::vector<std::string> log;
    queue.run(
        [&queue, &log] {
            // Started from a worker, as the HTTP queue starts its next waiting request.
            queue.run({}, [&log] { log.push_back("from worker"); });
        },
        [&] {
            log.push_back("first");
            // Empty work is allowed, and its completion still runs. waitIdle has to pick up this
            // late job as well before it returns.
            queue.run({}, [&] { log.push_back("from completion"); });
        });
    queue.waitIdle();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "from completion");
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(TaskQueueTest, ThrowingWorkStillCompletes)
{
    TaskQueue queue;
    bool completed = false;
    // The exception stays on the worker: it does not reach waitIdle, and the completion runs
    // without being told of it.
    queue.run([] { throw std::runtime_error("dictionary file vanished"); }, [&] { completed = true; });
    queue.waitIdle();
    EXPECT_TRUE(completed);
}

TEST(TaskQueueTest, DestructionWaitsForRunningWork)
{
    std::atomic<bool> finished{false};
    {
        TaskQueue queue;
        queue.run([&] {
            // Makes it likely that the block ends while the work still runs, so that the queue's
            // destructor has something to wait for.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace glimmet::engine
