// LocalStore: exact round trip, atomic replacement, broken files kept aside.
#include "engine/storage/LocalStore.hpp"

#include "engine/storage/StoreTestFolder.hpp"

#include <unistd.h>

namespace glimmet::engine {
namespace {

using LocalStoreTest = StoreTestFolder;

// Exercises LocalStore through save() and load() on a real folder that the fixture makes for each
// test. Most tests either save a JSON object and compare what is loaded, or plant raw bytes at
// store.path() and check what load() does with them. Unreadable bytes must give an empty object,
// move to a ".broken-" copy and leave one log line, which the tests read through brokenCopies()
// and m_log. This sample mixes empty strings, nulls, empty containers and non-ASCII text, so a
// lossy round trip shows up as an inequality.
const nlohmann::json SAMPLE = nlohmann::json::parse(R"({
    "users": [{"name": "ann", "records": {"story": {"scores": ["", {"score": 0}, null, null, {"score": 12, "attempts": 3}]}},
               "keywords": [], "letter-counts": {}, "date": "Sun Apr 20 13:57:14 GMT+0100 2014"}],
    "userID": "0", "tutorial": "1", "name-utf8": "Zoë ☃"})");

TEST_F(LocalStoreTest, MissingStoreIsEmptyAndSavedStoreComesBackExactly)
{
    LocalStore store(m_folder, "glimmet", logger());
    EXPECT_EQ(store.load(), nlohmann::json::object());
    EXPECT_TRUE(m_log.empty()) << "a first run is not an error";
    ASSERT_TRUE(store.save(SAMPLE));
    // A second store object does the loading, so the result has to come from the disk and not from
    // anything the first object still holds.
    const auto loaded = LocalStore(m_folder, "glimmet").load();
    EXPECT_EQ(loaded, SAMPLE);
    EXPECT_TRUE(loaded["users"][0]["records"]["story"]["scores"][2].is_null());
    EXPECT_FALSE(std::filesystem::exists(store.path().string() + ".tmp"));
}

TEST_F(LocalStoreTest, LeftoverTempFileFromACrashIsIgnored)
{
    LocalStore store(m_folder, "glimmet", logger());
    ASSERT_TRUE(store.save(SAMPLE));
    // The planted text stops inside a string. If load() looked at this name it would either fail
    // to parse or set a broken copy aside, and both are checked below.
    writeBytes(store.path().string() + ".tmp", R"({"users": [{"name": "half wri)");
    EXPECT_EQ(store.load(), SAMPLE);
    EXPECT_TRUE(brokenCopies().empty());
    nlohmann::json next = SAMPLE;
    next["tutorial"] = "0";
    ASSERT_TRUE(store.save(next));
    EXPECT_EQ(store.load(), next);
}

TEST_F(LocalStoreTest, UnreadableStoreIsKeptAsideAndTheStoreStartsEmpty)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Half of a valid dump leaves its outer braces open, so the "cut off" case can't parse.
    const std::string good = SAMPLE.dump();
    const Case cases[] = {
        {"cut off", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\x00\xff\x13garbage", 10)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"number beyond a double", R"({"userID": 85e555})"},
        // Deep enough to overflow the stack of the JSON library's recursive routines.
        {"nested too deep", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is torn down and set up again by hand for each case; otherwise copies from
        // earlier cases would add up and the count of one would fail. SetUp() leaves m_log alone,
        // hence the separate clear().
        TearDown();
        SetUp();
        m_log.clear();
        LocalStore store(m_folder, "glimmet", logger());
        writeBytes(store.path(), c.bytes);
        EXPECT_EQ(store.load(), nlohmann::json::object());
        const auto copies = brokenCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(copies[0]), c.bytes) << "the broken store is kept byte for byte";
        EXPECT_TRUE(copies[0].filename().string().starts_with("glimmet.json.broken-"));
        EXPECT_FALSE(std::filesystem::exists(store.path()));
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log[0].find("kept it as"), std::string::npos);
    }
}

TEST_F(LocalStoreTest, BracketsInsideTextDoNotCountAsNesting)
{
    LocalStore store(m_folder, "glimmet", logger());
    // The text ends in a backslash, a quote and a brace, which JSON writes as \\\"{. A depth count
    // that misreads either escape would think the string had ended and count the brace.
    const nlohmann::json record{{"name", std::string(2000, '[') + "\\\"{"}};
    ASSERT_TRUE(store.save(record));
    EXPECT_EQ(store.load(), record);
    EXPECT_TRUE(brokenCopies().empty());
}

TEST_F(LocalStoreTest, SecondBrokenFileInTheSameSecondGetsACounter)
{
    LocalStore store(m_folder, "glimmet", logger());
    writeBytes(store.path(), "{");
    store.load();
    // The first load() has moved "{" away, so this write makes a new file. Both copies must
    // survive even when their time stamps are equal.
    writeBytes(store.path(), "}");
    store.load();
    const auto copies = brokenCopies();
    ASSERT_EQ(copies.size(), 2u);
    // Folder iteration has no fixed order, so the contents are compared as a set.
    std::set<std::string> contents{readBytes(copies[0]), readBytes(copies[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"{", "}"}));
}

TEST_F(LocalStoreTest, RefusesToSaveANonObjectOrIntoAnUnwritableFolder)
{
    LocalStore store(m_folder, "glimmet", logger());
    ASSERT_TRUE(store.save(SAMPLE));
    EXPECT_FALSE(store.save(nlohmann::json::array()));
    EXPECT_EQ(store.load(), SAMPLE);
    // Root ignores permission bits, so the refusal can only be provoked as another user.
    if (::geteuid() != 0) {
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(store.save(nlohmann::json{{"lost", true}}));
        // Write permission has to come back before the test ends, or TearDown() could not delete
        // the files in the folder.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        EXPECT_EQ(store.load(), SAMPLE);
    }
}

TEST_F(LocalStoreTest, TextThatIsNotUtf8IsSavedWithReplacementsNotLost)
{
    LocalStore store(m_folder, "glimmet", logger());
    ASSERT_TRUE(store.save({{"name", std::string("bad \xff byte")}, {"userID", "0"}}));
    const auto loaded = store.load();
    EXPECT_EQ(loaded["userID"], "0");
    // The byte FF never occurs in UTF-8; it comes back as EF BF BD, which is U+FFFD, with the text
    // around it unchanged.
    EXPECT_EQ(loaded["name"], "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(m_log.size(), 1u);
}

} // namespace
} // namespace glimmet::engine
