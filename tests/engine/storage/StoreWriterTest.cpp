// StoreWriter: a save asked for during a write waits as the newest image only, and waiting means written.
#include "engine/storage/StoreWriter.hpp"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace glimmet::engine {
namespace {

// Puts a recording function in the place of the disk, so the tests can hold a write open, make it
// fail or destroy the writer while work is pending. The write function takes the mutex around the
// recorded bytes and the outcome, and shares ownership of this struct with the test. Results
// travel the other way through the TaskQueue and reach the finish callback when the test calls
// waitIdle().
struct Disk {
    std::mutex mutex;
    std::vector<std::string> written;
    std::promise<void> firstStarted;
    std::shared_future<void> release;
    WriteResult outcome;
};

TEST(StoreWriterTest, SavesDuringAWriteCostOneMoreWriteWithTheNewestData)
{
    TaskQueue queue;
    auto disk = std::make_shared<Disk>();
    std::promise<void> release;
    disk->release = release.get_future().share();
    // Declared before the writer, so it is destroyed after it: the callback keeps a reference to
    // this vector.
    std::vector<WriteResult> finished;
    StoreWriter writer(
        [disk](const std::string& bytes) {
            std::unique_lock lock(disk->mutex);
            disk->written.push_back(bytes);
            // Only the first write stops here. A later one must pass straight through, as setting
            // the promise a second time would throw.
            if (disk->written.size() == 1) {
                lock.unlock();
                disk->firstStarted.set_value();
                disk->release.wait();
            }
            return WriteResult{};
        },
        [&finished](const WriteResult& result) { finished.push_back(result); }, queue);

    writer.save("1");
    // Makes sure "1" is already being written when the other saves arrive; otherwise "1" might
    // itself be still waiting and be replaced.
    disk->firstStarted.get_future().wait();
    for (const char* bytes : {"2", "3", "4"})
        writer.save(bytes);
    release.set_value();
    writer.wait();
    // "2" and "3" were each replaced while waiting, so four saves cost two writes.
    EXPECT_EQ(disk->written, (std::vector<std::string>{"1", "4"}));
    // Reported on the main thread, once, for the write that holds the newest data.
    EXPECT_TRUE(finished.empty());
    queue.waitIdle();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].ok);
}

TEST(StoreWriterTest, AFailureReachesTheMainThreadAndTheNextSaveTriesAgain)
{
    TaskQueue queue;
    auto disk = std::make_shared<Disk>();
    disk->outcome = {false, 28, "disk full"};
    std::vector<WriteResult> finished;
    StoreWriter writer([disk](const std::string& bytes) {
        std::lock_guard lock(disk->mutex);
        disk->written.push_back(bytes);
        return disk->outcome;
    }, [&finished](const WriteResult& result) { finished.push_back(result); }, queue);

    writer.save("a");
    queue.waitIdle();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].ok);
    EXPECT_EQ(finished[0].error, 28);
    {
        // The write function reads the outcome under the same mutex.
        std::lock_guard lock(disk->mutex);
        disk->outcome = {};
    }
    // The bytes are the same as in the failed save and must still be written again, which the
    // count of two below confirms.
    writer.save("a");
    queue.waitIdle();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(finished[1].ok);
    EXPECT_EQ(disk->written.size(), 2u);
}

TEST(StoreWriterTest, AWriterThatGoesFirstFinishesItsWritesAndIsNotCalledBack)
{
    TaskQueue queue;
    auto disk = std::make_shared<Disk>();
    bool called = false;
    {
        StoreWriter writer([disk](const std::string& bytes) {
            std::lock_guard lock(disk->mutex);
            disk->written.push_back(bytes);
            return WriteResult{};
        }, [&called](const WriteResult&) { called = true; }, queue);
        // The scope ends right after this save, so it is the writer's destructor that has to see
        // "last" written.
        writer.save("last");
    }
    EXPECT_EQ(disk->written, std::vector<std::string>{"last"});
    // Runs whatever is still queued, so a callback that outlived its writer would show up in the
    // flag.
    queue.waitIdle();
    EXPECT_FALSE(called);
}

} // namespace
} // namespace glimmet::engine
