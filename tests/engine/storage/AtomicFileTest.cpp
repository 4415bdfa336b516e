// AtomicFile: writers that never share a temporary file, the system's reason for a failure, copies kept aside.
#include "engine/storage/AtomicFile.hpp"

#include "engine/storage/StoreTestFolder.hpp"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace glimmet::engine {
namespace {

using AtomicFileTest = StoreTestFolder;

// With one shared "<path>.tmp" opened with O_TRUNC, the two writers' bytes landed in one file.
TEST_F(AtomicFileTest, TwoWritersAtOnceLeaveOneWholeFileAndNoTemporaryFile)
{
    const auto path = m_folder / "glimmet.json";
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 19, 'b');
    auto writer = [&path](const std::string& bytes) {
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(AtomicFile::write(path, bytes).ok);
    };
    std::thread one(writer, first);
    std::thread two(writer, second);
    one.join();
    two.join();
    const std::string kept = readBytes(path);
    EXPECT_TRUE(kept == first || kept == second) << "a file of " << kept.size() << " bytes mixes the writers";
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename(), "glimmet.json") << "left behind";
}

TEST_F(AtomicFileTest, AFailureCarriesTheSystemsReasonAndKeepsThePreviousFile)
{
    // A folder that is a file: the system refuses the temporary file (root writes into read-only folders).
    writeBytes(m_folder / "save", "not a folder");
    const WriteResult refused = AtomicFile::write(m_folder / "save" / "glimmet.json", "{}");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, ENOTDIR);
    EXPECT_NE(refused.message.find("the previous save is kept"), std::string::npos) << refused.message;
    EXPECT_EQ(readBytes(m_folder / "save"), "not a folder");
}

TEST_F(AtomicFileTest, CopyAsideKeepsTheFileInPlaceAndACopyBesideIt)
{
    const auto path = m_folder / "glimmet.json";
    writeBytes(path, R"({"users": {"ann": 1}})");
    const auto kept = AtomicFile::copyAside(path, "a profiles list that is an object", logger());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->filename().string().starts_with("glimmet.json.broken-"));
    EXPECT_EQ(readBytes(*kept), R"({"users": {"ann": 1}})");
    EXPECT_EQ(readBytes(path), R"({"users": {"ann": 1}})");
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find(kept->string()), std::string::npos) << m_log[0];
    // A second copy the same second gets a name of its own.
    const auto again = AtomicFile::copyAside(path, "again", logger());
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *kept);
}

// A game killed between mkstemp and rename leaves its temporary file; only those of the store go.
TEST_F(AtomicFileTest, StaleTemporariesGoOnlyWhileTheFolderLockIsOurs)
{
    const auto store = m_folder / "glimmet.json";
    const std::vector<std::string> stale = {"glimmet.json.tmp-Ab12Cd", "glimmet.json.tmp-zzzzzz"};
    const std::vector<std::string> kept = {"glimmet.json", "glimmet.json.tmp-Ab12C", "glimmet.json.tmp-Ab12Cd7",
                                           "glimmet.json.tmp-Ab_2Cd", "glimmet.json.tmp", "other.json.tmp-Ab12Cd",
                                           "xglimmet.json.tmp-Ab12Cd", "glimmet.json.broken-20261225-101010"};
    for (const auto& name : stale)
        writeBytes(m_folder / name, "{\"half");
    for (const auto& name : kept)
        writeBytes(m_folder / name, "{}");
    std::filesystem::create_directory(m_folder / "glimmet.json.tmp-Folder");
    std::filesystem::create_symlink(m_folder / "glimmet.json", m_folder / "glimmet.json.tmp-Link00");
    auto present = [this](const std::string& name) {
        return std::filesystem::exists(std::filesystem::symlink_status(m_folder / name));
    };

    std::string message;
    FolderLock ours;
    FolderLock other;
    ASSERT_EQ(ours.take(m_folder, message), FolderLock::Status::Held) << message;
    ASSERT_EQ(other.take(m_folder, message), FolderLock::Status::Busy);
    // Another game holds the folder: its write in progress looks just like a stale one.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(store, other, logger()), 0);
    for (const auto& name : stale)
        EXPECT_TRUE(present(name)) << name;
    EXPECT_TRUE(m_log.empty());

    EXPECT_EQ(AtomicFile::removeStaleTemporaries(store, ours, logger()), static_cast<int>(stale.size()));
    for (const auto& name : stale) {
        EXPECT_FALSE(present(name)) << name;
        EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(),
                                [&](const std::string& line) { return line.find("removed " + (m_folder / name).string()) == 0; }),
                  1)
            << name;
    }
    for (const auto& name : kept)
        EXPECT_EQ(readBytes(m_folder / name), "{}") << name;
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "glimmet.json.tmp-Folder"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "glimmet.json.tmp-Link00"));
    EXPECT_EQ(m_log.size(), stale.size());
}

} // namespace
} // namespace glimmet::engine
