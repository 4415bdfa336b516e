// The records store on disk: round trips in both modes, the file mode's size limit, broken files.
#include "game/data/CookieStorage.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/GUI.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/ReadOnlyFolder.hpp"
#include "game/data/TempFolder.hpp"

#include "engine/platform/TaskQueue.hpp"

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

// Every TEST_P of this fixture runs twice, once for each value of the flag that selects the file
// mode.
class CookieStorageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        services().sections.gameModes.reset();
        // The folder must be set before a manager is made, since the managers here are given no
        // storage and open their store in it.
        services().dataFolder = m_folder.path();
    }

    test::TempFolder m_folder;
};

TEST_P(CookieStorageTest, RoundTripKeepsTheTreeExactly)
{
    const bool useFile = GetParam();
    {
        // The block ends the manager's life before the file is read. No wait is called here, so
        // the checks below rely on the queued save being finished by the time the manager is gone.
        CookieManager cookie("glimmet", useFile);
        EXPECT_EQ(cookie.getData("users"), "");
        for (const auto& [key, value] : SAMPLE.items())
            cookie.saveData(key, value);
        EXPECT_TRUE(cookie.save());
    }
    EXPECT_TRUE(std::filesystem::exists(m_folder.path() / (useFile ? "glimmet.sav" : "glimmet.json")));

    // The file is read through the storage alone first, so nothing a manager does while loading
    // can hide a difference. A manager then loads the same file to show that the null inside
    // "scores" survives there too.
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
    // Both modes get a text cut off in the middle and a complete JSON text that is a list instead
    // of an object. The lengths 13 and 4 are passed because the first byte is zero, at which a
    // plain C string would end.
    const std::vector<std::string> broken = useFile
        ? std::vector<std::string> { std::string("\x00\x40{\"users\": [", 13), std::string("\x00\x02[]", 4) }
        : std::vector<std::string> { "{\"users\": [", "[]" };
    for (const std::string& content : broken) {
        SCOPED_TRACE(content);
        // A new folder for each content keeps a copy set aside in one round from being found in
        // the next.
        test::TempFolder folder;
        services().dataFolder = folder.path();
        folder.write(name, content);

        CookieManager cookie("glimmet", useFile);
        EXPECT_TRUE(cookie.topLevelKeys().empty());

        bool keptAside = false;
        // Any other file with exactly the same bytes is accepted, so the check does not depend on
        // how the copy is named.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename() != name && test::TempFolder::read(entry.path()) == content)
                keptAside = true;
        EXPECT_TRUE(keptAside);

        // The manager must stay usable after setting the broken file aside. The new file holds
        // only the key saved now, with nothing carried over from the broken text.
        cookie.saveData("tutorial", "1", true);
        cookie.waitForSaves();
        EXPECT_EQ(CookieStorage::open(folder.path(), "glimmet", useFile)->load(), json({ { "tutorial", "1" } }));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, CookieStorageTest, ::testing::Values(false, true),
    [](const auto& run) { return run.param ? "FileMode" : "StorageMode"; });

// The copies kept as broken in the folder, by file name.
std::vector<std::filesystem::path> brokenCopies(const test::TempFolder& folder)
{
    // Directory order is not defined, so callers check the number of copies before they use the
    // first one.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("glimmet.json.broken-"))
            found.push_back(entry.path());
    return found;
}

// Before, a profiles list that was no list was replaced without a copy by the first profile made,
// and entries that were no profiles counted as profiles: home opened with no current profile.
TEST(WrongShapeStoreTest, IsKeptAsideBeforeAnythingChangesAndTheRealProfilesGoOn)
{
    services().sections.gameModes.reset();
    services().dictionary->addWord("store-kept-aside-title", "Old records kept");
    // XXX is where the notice puts the name of the copy. The words around it are shown in
    // capitals, but the file name keeps its own letters so that the player can find the file.
    services().dictionary->addWord("store-kept-aside-subtitle", "As XXX");
    const std::string ann = R"({"name":"ann","accessID":"A"})";
    const std::string ben = R"({"name":"ben","accessID":"B"})";
    struct Case {
        const char* name;
        std::string users;
        std::string userID;
        std::vector<std::string> profiles;
        std::string current;
        bool keptAside = true;
    };
    // Dropping entries that are no profiles moves the rest up, and "userID" must follow. In the
    // case with numbers it is 3, which is ben; two entries before him go, so he ends at 1 and
    // stays current. If the current entry itself is dropped, a remaining profile takes over, here
    // ann. With no profiles left the name is empty.
    const Case cases[] = {
        { "a list of profiles", "[" + ann + "," + ben + "]", "1", { "ann", "ben" }, "ben", false },
        { "an object", R"({"ann":)" + ann + "}", "0", {}, "" },
        { "a text", R"("ann")", "0", {}, "" },
        { "a number", "3", "0", {}, "" },
        { "null entries", "[null," + ann + ",null]", "1", { "ann" }, "ann" },
        { "number entries around the current one", "[7,1e300," + ann + "," + ben + "]", "3", { "ann", "ben" }, "ben" },
        { "the current entry no profile", "[" + ann + ",null]", "1", { "ann" }, "ann" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        services().dataFolder = folder.path();
        // The text is put together by hand instead of dumped from a tree, so the copy can be
        // compared byte for byte with what was on disk.
        const std::string bytes = R"({"users":)" + c.users + R"(,"userID":")" + c.userID + R"(","tutorial":"1"})";
        folder.write("glimmet.json", bytes);
        std::vector<json> notices;
        const auto subscription = services().bus.subscribe("notificationEvent", [&notices](CustomEvent& event) { notices.push_back(event.params); });

        CookieManager cookie("glimmet");
        cookie.waitForSaves();
        const auto copies = brokenCopies(folder);
        ASSERT_EQ(copies.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_EQ(test::TempFolder::read(copies[0]), bytes) << "the whole file is kept as it was";
        }
        // The repair is saved at once, so the next launch finds nothing more to keep.
        const json reloaded = CookieStorage::open(folder.path(), "glimmet", false)->load();
        // The same check runs on the manager's tree and on the file read back, because a list put
        // right only in memory would be set aside again at the next launch.
        for (const json& store : { cookie.getData("users"), reloaded.value("users", json()) }) {
            std::vector<std::string> profiles;
            for (const json& user : store.is_array() ? store : json::array())
                profiles.push_back(user.value("name", ""));
            EXPECT_EQ(profiles, c.profiles);
        }
        EXPECT_EQ(cookie.getUserName(), c.current);

        // The file is set aside while the manager is being made, before anything can be shown. The
        // notice is held until this call, and a store in good shape has none.
        cookie.showNotices();
        ASSERT_EQ(notices.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_EQ(notices[0]["info"]["label"], "OLD RECORDS KEPT");
            EXPECT_EQ(notices[0]["info"]["labelSub"], "AS " + copies[0].filename().string());
        }
        // The handler refers to this round's list, so it must be gone before the list is.
        services().bus.unsubscribe(subscription);
    }
}

// An outside account's id that is not UTF-8 is stored with replacement characters; compared raw,
// it matched no stored profile and made a new one on every launch.
TEST(WrongShapeStoreTest, AnOutsideIdThatIsNotUtf8FindsItsProfileAtTheNextLaunch)
{
    services().sections.gameModes.reset();
    test::TempFolder folder;
    services().dataFolder = folder.path();
    // The bytes FF and FE occur nowhere in valid UTF-8, so this id cannot be written to JSON as it
    // stands.
    const json launch = { { "_userID", "id-\xff\xfe" }, { "_userName", "Ann" } };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Helper::initialAppSetup(800, 480, "test", launch);
        Assets::setCookieDefaults(Constants::COOKIE_DEFAULTS());
        GUI::chooseFirstPage();
        services().cookie->waitForSaves();
        // Letting go of the manager makes the second round load the profile from disk, as a new
        // launch would. A profile count of 1 at the end means that round found the stored one.
        services().cookie.reset();
    }
    const json stored = CookieStorage::open(folder.path(), "glimmet", false)->load();
    ASSERT_TRUE(stored["users"].is_array());
    EXPECT_EQ(stored["users"].size(), 1u);
}

// Before, a save into a read-only folder failed in silence and the player went on believing the
// progress was kept.
TEST(ReadOnlySaveFolderTest, AFailedSaveIsToldWhyAndTheNextSavePointWritesWhatItMissed)
{
    services().sections.gameModes.reset();
    for (const auto& [id, text] : { std::pair { "save-failed-title", "Progress not saved" }, { "save-failed-read-only", "The save folder is read-only" } })
        services().dictionary->addWord(id, text);
    test::TempFolder folder;
    services().dataFolder = folder.path();
    folder.write("glimmet.json", SAMPLE.dump());
    std::vector<json> notices;
    // Dropped on every way out of the test, a failed assertion's too: it refers to notices.
    const struct Subscription {
        // It is declared after the list and so destroyed before it, which keeps the handler from
        // ever writing to a list that is gone.
        Services::Bus::SubscriptionId id;
        ~Subscription() { services().bus.unsubscribe(id); }
    } subscription { services().bus.subscribe("notificationEvent", [&notices](CustomEvent& event) { notices.push_back(event.params); }) };
    CookieManager cookie("glimmet");
    // From here on a failed save is announced as soon as it is known, so the notices counted below
    // come from the saves alone.
    cookie.showNotices();
    cookie.loginUser(0);
    // The write has to finish first, because only its outcome puts the notice on the main queue,
    // which the second wait then empties.
    auto settle = [&cookie] {
        cookie.waitForSaves();
        engine::TaskQueue::main().waitIdle();
    };

    {
        test::ReadOnlyFolder readOnly(folder.path());
        // Some systems or accounts can write despite the folder's setting. No save would fail
        // there, so the test is skipped.
        if (!readOnly.refuses())
            GTEST_SKIP() << "this system lets the test write into any folder";
        // The palette changes in memory only. The refused save must leave the file as it was,
        // while the manager keeps the change for the next attempt.
        cookie.saveUserData("palette", "3");
        cookie.save();
        settle();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]["info"]["label"], "PROGRESS NOT SAVED");
        EXPECT_EQ(notices[0]["info"]["labelSub"], "THE SAVE FOLDER IS READ-ONLY");
        EXPECT_EQ(CookieStorage::open(folder.path(), "glimmet", false)->load(), SAMPLE) << "the previous save is kept";
    }
    // Nothing was changed since the failure, yet this save must write. A manager that took the
    // failed save as done would skip it and lose the palette.
    cookie.save();
    settle();
    EXPECT_EQ(notices.size(), 1u) << "a save that worked is told as failed";
    EXPECT_EQ(CookieStorage::open(folder.path(), "glimmet", false)->load()["users"][0]["palette"], "3");
}

TEST(FileCookieStorageTest, RefusesTextsBeyondTheByteCountAndKeepsTheOldFile)
{
    test::TempFolder folder;
    FileCookieStorage storage(folder.path() / "glimmet.sav");
    // {"a":"..."} is the text plus 8 bytes.
    const json largest = { { "a", std::string(65535 - 8, 'x') } };
    const json tooLarge = { { "a", std::string(65536 - 8, 'x') } };
    ASSERT_EQ(largest.dump().size(), 65535u);

    // A record can be turned down by encode, which then returns no bytes, or by write. Either
    // counts as not saved, and the load after the refused record shows that the earlier file is
    // still whole.
    auto save = [&storage](const json& record) {
        const auto bytes = storage.encode(record);
        return bytes && storage.write(*bytes).ok;
    };
    EXPECT_TRUE(save(largest));
    EXPECT_EQ(storage.load(), largest);
    EXPECT_FALSE(save(tooLarge));
    EXPECT_EQ(storage.load(), largest);
}

} // namespace
} // namespace glimmet
