// SaveFile: byte layout, round trip, the 65,535-byte limit and files whose count does not fit.
#include "engine/storage/SaveFile.hpp"

#include "engine/storage/StoreTestFolder.hpp"

namespace glimmet::engine {
namespace {

using SaveFileTest = StoreTestFolder;

// Checks SaveFile at the level of bytes: a two-byte count, high byte first, followed by that many
// bytes of JSON text. encode() is compared with a literal, write() and read() are run against each
// other on a file in the fixture's folder, and damaged files are planted with writeBytes(). A
// damaged file must yield no value and one copy set aside, while a missing one yields no value and
// no log line.
TEST_F(SaveFileTest, LayoutIsABigEndianCountThenTheText)
{
    const auto bytes = SaveFile::encode({{"a", nullptr}});
    ASSERT_TRUE(bytes.has_value());
    // {"a":null} is 10 bytes, so the count is 00 0A and the whole is 12. The length is passed
    // explicitly because the literal starts with a NUL, which would otherwise end the string at
    // once.
    EXPECT_EQ(*bytes, std::string("\x00\x0a{\"a\":null}", 12));
}

TEST_F(SaveFileTest, RoundTripKeepsNullEntries)
{
    const auto record = nlohmann::json::parse(R"({"users": [null, {"scores": ["", {"score": 0}, null]}], "userID": "1"})");
    const auto path = m_folder / "glimmet.sav";
    ASSERT_TRUE(SaveFile::write(path, record, logger()));
    const auto read = SaveFile::read(path, logger());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, record);
    EXPECT_FALSE(SaveFile::read(m_folder / "missing.sav", logger()).has_value());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SaveFileTest, TextLimitIsExactlyTheLargestSixteenBitCount)
{
    const auto path = m_folder / "glimmet.sav";
    // {"k":"..."} has 8 bytes around the value.
    const nlohmann::json largest{{"k", std::string(SaveFile::MAX_TEXT_BYTES - 8, 'x')}};
    ASSERT_TRUE(SaveFile::write(path, largest, logger()));
    EXPECT_EQ(std::filesystem::file_size(path), SaveFile::MAX_TEXT_BYTES + 2);
    EXPECT_EQ(SaveFile::read(path, logger()), largest);

    // One character more than before: MAX_TEXT_BYTES - 7 plus the 8 bytes around it is one over
    // the limit.
    const nlohmann::json tooLarge{{"k", std::string(SaveFile::MAX_TEXT_BYTES - 7, 'x')}};
    EXPECT_FALSE(SaveFile::write(path, tooLarge, logger()));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(SaveFile::read(path, logger()), largest) << "the previous file stays untouched";
}

TEST_F(SaveFileTest, FilesThatDoNotMatchTheirCountAreKeptAside)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // For instance, FF FF promises 65,535 bytes where two follow, and 00 02 covers "{}" but leaves
    // four bytes over.
    const Case cases[] = {
        {"empty", ""},
        {"one byte", std::string("\x00", 1)},
        {"count beyond the file", std::string("\xff\xff{}", 4)},
        {"bytes after the text", std::string("\x00\x02{}junk", 8)},
        {"bad json", std::string("\x00\x03{x}", 5)},
        {"number beyond a double", std::string("\x00\x0a{\"a\":9e999}", 12)},
    };
    const auto path = m_folder / "glimmet.sav";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies from the previous case are deleted so that exactly one can be expected below.
        for (const auto& copy : brokenCopies())
            std::filesystem::remove(copy);
        m_log.clear();
        writeBytes(path, c.bytes);
        EXPECT_FALSE(SaveFile::read(path, logger()).has_value());
        const auto copies = brokenCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(copies[0]), c.bytes);
        EXPECT_EQ(m_log.size(), 1u);
    }
}

} // namespace
} // namespace glimmet::engine
