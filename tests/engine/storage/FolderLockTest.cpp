// FolderLock: one holder per save folder, free again once the holder goes.
#include "engine/storage/FolderLock.hpp"

#include "engine/storage/StoreTestFolder.hpp"

namespace glimmet::engine {
namespace {

using FolderLockTest = StoreTestFolder;

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstGoes)
{
    std::string message;
    {
        FolderLock first;
        ASSERT_EQ(first.take(m_folder, message), FolderLock::Status::Held) << message;
        // flock conflicts between two opens of the file even inside one process, as between two games.
        FolderLock second;
        EXPECT_EQ(second.take(m_folder, message), FolderLock::Status::Busy);
        EXPECT_NE(message.find("already running with the save folder " + m_folder.string()), std::string::npos) << message;
    }
    FolderLock later;
    EXPECT_EQ(later.take(m_folder, message), FolderLock::Status::Held) << message;
}

TEST_F(FolderLockTest, AFolderWithoutRoomForTheLockFileIsNoReasonToStop)
{
    std::string message;
    FolderLock lock;
    EXPECT_EQ(lock.take(m_folder / "missing", message), FolderLock::Status::Unavailable);
    EXPECT_NE(message.find(FolderLock::FILE_NAME), std::string::npos) << message;
}

} // namespace
} // namespace glimmet::engine
