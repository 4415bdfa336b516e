// AtomicFile: writers that never share a temporary file, the system's reason for a failure, copies kept aside.
#include "engine/storage/AtomicFile.hpp"

#include "engine/storage/StoreTestFolder.hpp"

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

} // namespace
} // namespace glimmet::engine
