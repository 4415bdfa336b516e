// The records store on disk: round trips in both modes, the file mode's size limit, broken files.
#include "game/data/CookieStorage.hpp"

#include "game/Assets.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/TempFolder.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;

// Lists with absent entries (story scores of challenges never played) must come back exactly.
const json SAMPLE = {
    { "users", json::array({ { { "name", "Ann" }, { "records", { { "story", { { "scores", json::array({ "", nullptr, { { "score", 12 }, { "attempts", 2 } } }) } } } } } } }) },
    { "userID", "0" },
    { "tutorial", "1" },
    { "note", "Zoë ✓" },
};

class CookieStorageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        services().sections.gameModes.reset();
        services().dataFolder = m_folder.path();
    }

    test::TempFolder m_folder;
};

TEST_P(CookieStorageTest, RoundTripKeepsTheTreeExactly)
{
    const bool useFile = GetParam();
    {
        CookieManager cookie("glimmet", useFile);
        EXPECT_EQ(cookie.getData("users"), "");
        for (const auto& [key, value] : SAMPLE.items())
            cookie.saveData(key, value);
        EXPECT_TRUE(cookie.save());
    }
    EXPECT_TRUE(std::filesystem::exists(m_folder.path() / (useFile ? "glimmet.sav" : "glimmet.json")));

    auto reopened = CookieStorage::open(m_folder.path(), "glimmet", useFile);
    EXPECT_EQ(reopened->load(), SAMPLE);

    CookieManager cookie("glimmet", useFile);
    cookie.loginUser(0);
    EXPECT_EQ(cookie.getUserGameData("story", "scores"), SAMPLE["users"][0]["records"]["story"]["scores"]);
}

TEST_P(CookieStorageTest, ABrokenStoreStartsEmptyAndIsKeptAside)
{
    const bool useFile = GetParam();
    const std::string name = useFile ? "glimmet.sav" : "glimmet.json";
    const std::vector<std::string> broken = useFile
        ? std::vector<std::string> { std::string("\x00\x40{\"users\": [", 13), std::string("\x00\x02[]", 4) }
        : std::vector<std::string> { "{\"users\": [", "[]" };
    for (const std::string& content : broken) {
        SCOPED_TRACE(content);
        test::TempFolder folder;
        services().dataFolder = folder.path();
        folder.write(name, content);

        CookieManager cookie("glimmet", useFile);
        EXPECT_TRUE(cookie.topLevelKeys().empty());

        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename() != name && test::TempFolder::read(entry.path()) == content)
                keptAside = true;
        EXPECT_TRUE(keptAside);

        cookie.saveData("tutorial", "1", true);
        EXPECT_EQ(CookieStorage::open(folder.path(), "glimmet", useFile)->load(), json({ { "tutorial", "1" } }));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, CookieStorageTest, ::testing::Values(false, true),
    [](const auto& run) { return run.param ? "FileMode" : "StorageMode"; });

TEST(FileCookieStorageTest, RefusesTextsBeyondTheByteCountAndKeepsTheOldFile)
{
    test::TempFolder folder;
    FileCookieStorage storage(folder.path() / "glimmet.sav");
    // {"a":"..."} is the text plus 8 bytes.
    const json largest = { { "a", std::string(65535 - 8, 'x') } };
    const json tooLarge = { { "a", std::string(65536 - 8, 'x') } };
    ASSERT_EQ(largest.dump().size(), 65535u);

    EXPECT_TRUE(storage.save(largest));
    EXPECT_EQ(storage.load(), largest);
    EXPECT_FALSE(storage.save(tooLarge));
    EXPECT_EQ(storage.load(), largest);
}

} // namespace
} // namespace glimmet
