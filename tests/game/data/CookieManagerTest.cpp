// Player records store: defaults, profiles, game records and tournament wins on an in-memory store.
#include "game/data/CookieManager.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/SoundHandler.hpp"

#include "engine/platform/TaskQueue.hpp"

#include <gtest/gtest.h>
#include <cerrno>
#include <functional>
#include <regex>

namespace glimmet {
namespace {

using nlohmann::json;

// The fixture gives each test its own manager on an empty in-memory store, so a test can compare
// what the manager holds with what reached the storage through m_storage.
class CookieManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // services() outlives a test, so modes set by an earlier one are dropped before the three
        // used here are loaded. A new profile gets a record group for each of them.
        services().sections.gameModes.reset();
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        services().languages = { { "en_US", "English" }, { "fr", "Français" } };
        m_storage = std::make_shared<MemoryCookieStorage>();
        m_cookie = std::make_shared<CookieManager>("glimmet", false, m_storage);
        // The manager is also put into services() because code such as Assets::setCookieDefaults
        // takes no manager as an argument. Both pointers must name the same object, or a test
        // would check a store that nothing wrote to.
        services().cookie = m_cookie;
    }

    void TearDown() override
    {
        // The bus is shared too, so handlers left subscribed would go on collecting events from
        // later tests.
        for (auto id : m_subscriptions)
            services().bus.unsubscribe(id);
    }

    // Every event of the type sent while the test runs, params copied.
    std::shared_ptr<std::vector<json>> record(const std::string& type)
    {
        // The handler holds its own share of the list, so an event that arrives after the test has
        // let go of its pointer still writes to a living list.
        auto events = std::make_shared<std::vector<json>>();
        m_subscriptions.push_back(services().bus.subscribe(type, [events](CustomEvent& event) { events->push_back(event.params); }));
        return events;
    }

    std::shared_ptr<MemoryCookieStorage> m_storage;
    std::shared_ptr<CookieManager> m_cookie;
    std::vector<Services::Bus::SubscriptionId> m_subscriptions;
};

TEST_F(CookieManagerTest, FirstRunGetsTheDefaultsAndFlushesThemInOneWrite)
{
    // The store is empty, so all three defaults are missing and get set. The wait is needed before
    // looking at the storage, because a save may still be under way when the call returns.
    Assets::setCookieDefaults(Constants::COOKIE_DEFAULTS());
    m_cookie->waitForSaves();
    EXPECT_EQ(m_storage->record(), json({ { "users", json::array() }, { "userID", "0" }, { "tutorial", "0" } }));
    EXPECT_EQ(m_storage->saveCount(), 1) << "one synced write per missing key was three";
}

TEST_F(CookieManagerTest, UnknownTopLevelKeyIsGoneAfterTheNextFlush)
{
    // The stored "tutorial" is "1" while its default is "0", so the check at the end also shows
    // that defaults fill in missing keys and leave existing values alone.
    auto storage = std::make_shared<MemoryCookieStorage>(json { { "users", json::array() }, { "userID", "0" }, { "tutorial", "1" }, { "old", "x" } });
    services().cookie = std::make_shared<CookieManager>("glimmet", false, storage);
    Assets::setCookieDefaults(Constants::COOKIE_DEFAULTS());
    services().cookie->save();
    services().cookie->waitForSaves();
    EXPECT_FALSE(storage->record().contains("old"));
    EXPECT_EQ(storage->record()["tutorial"], "1");
}

TEST_F(CookieManagerTest, RawAccessTreatsMissingAsEmptyTextAndDeletesOnlySetValues)
{
    EXPECT_EQ(m_cookie->getData("nothing"), "");
    // Without the third argument saveData changes only the tree in memory. The next call passes
    // true and asks for a save, which writes the whole tree, so the earlier "tutorial" reaches the
    // storage in that same single write.
    m_cookie->saveData("tutorial", "1");
    EXPECT_EQ(m_storage->saveCount(), 0);
    m_cookie->saveData("userID", "0", true);
    m_cookie->waitForSaves();
    EXPECT_EQ(m_storage->saveCount(), 1);
    EXPECT_EQ(m_storage->record()["tutorial"], "1");

    // The flag says whether deleteCookieVariable removes a key holding that value. The text "0"
    // and empty lists or objects count as set, while empty text, the number 0, false and null do
    // not and leave the key where it is.
    const std::vector<std::pair<json, bool>> cases = {
        { "x", true }, { "0", true }, { json::array(), true }, { json::object(), true },
        { "", false }, { 0, false }, { false, false }, { nullptr, false },
    };
    for (const auto& [value, removed] : cases) {
        SCOPED_TRACE(value.dump());
        m_cookie->saveData("key", value);
        m_cookie->deleteCookieVariable("key");
        auto keys = m_cookie->topLevelKeys();
        EXPECT_EQ(std::find(keys.begin(), keys.end(), "key") == keys.end(), removed);
    }
}

TEST_F(CookieManagerTest, CreateNewUserTrimsTheNameAndLogsTheProfileIn)
{
    // Recording starts before the first profile is made, so the three creations in this test give
    // the three events counted below.
    auto music = record("pageEvent");
    m_cookie->createNewUser("Ben");
    // The result is the position in "users", here 1 because Ben took 0. The same number is stored
    // as text in "userID", which makes the newest profile the current one.
    const int number = m_cookie->createNewUser("  Ann Lee  ");
    EXPECT_EQ(number, 1);
    EXPECT_EQ(m_cookie->getData("userID"), "1");

    const json user = m_cookie->getData("users")[1];
    EXPECT_EQ(user["name"], "Ann Lee");
    // No id was passed, so one is generated: upper-case hexadecimal in groups of 8, 4, 4, 4 and
    // 12. An id given as the second argument, as for Cy below, is stored unchanged instead.
    EXPECT_TRUE(std::regex_match(user["accessID"].get<std::string>(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_NE(user["accessID"], m_cookie->getData("users")[0]["accessID"]);
    EXPECT_EQ(user["language"], "en_US");
    EXPECT_EQ(user["palette"], "0");
    EXPECT_EQ(user["sfx"], "1");
    EXPECT_EQ(user["music"], "1");
    EXPECT_EQ(user["keywords"], json::array());
    EXPECT_FALSE(user["date"].get<std::string>().empty());
    // "practice" and "all" are not among the modes loaded in SetUp, yet each profile gets those
    // groups as well. Scores start with an empty text at position 0, so the first score object is
    // at position 1.
    for (const char* mode : { "story", "timetrial", "tournament", "practice", "all" }) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(user["records"][mode]["games"], "0");
        EXPECT_EQ(user["records"][mode]["scores"], json::array({ "", { { "score", 0 } } }));
    }
    EXPECT_EQ(m_cookie->createNewUser("Cy", "given-id"), 2);
    EXPECT_EQ(m_cookie->getData("users")[2]["accessID"], "given-id");
    // Logging in asks the page for its music, since the new profile's music is on.
    ASSERT_EQ(music->size(), 3u);
    EXPECT_EQ((*music)[0]["method"], "musicCheck");
    // Creating a profile is a save point.
    m_cookie->waitForSaves();
    EXPECT_EQ(m_storage->record()["users"], m_cookie->getData("users"));
}

TEST_F(CookieManagerTest, EveryProfileChangeReachesTheStorage)
{
    // Two profiles are needed at least, because the last remaining one cannot be deleted. The
    // changes run one after another on the same manager, so three profiles exist when the delete
    // comes.
    m_cookie->createNewUser("Ann");
    m_cookie->createNewUser("Ben");
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        { "create", [this] { m_cookie->createNewUser("Cy"); } },
        { "rename", [this] { m_cookie->changeUserName(0, "Dee"); } },
        { "reset", [this] { m_cookie->resetUserRecords(0); } },
        { "delete", [this] { m_cookie->deleteUser(1); } },
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Saves from the previous step are finished before the count is taken. Otherwise a late
        // write of theirs could pass for the write this change has to cause.
        m_cookie->waitForSaves();
        const int before = m_storage->saveCount();
        change();
        m_cookie->waitForSaves();
        EXPECT_GT(m_storage->saveCount(), before);
        EXPECT_EQ(m_storage->record()["users"], m_cookie->getData("users"));
        EXPECT_EQ(m_storage->record()["userID"], m_cookie->getData("userID"));
    }
}

// Refuses every write for the system's reason given.
class RefusingStorage : public MemoryCookieStorage {
public:
    // Only writing is replaced; loading stays that of the in-memory store. The error is a system
    // errno value, which the manager turns into the reason shown to the player.
    explicit RefusingStorage(int error) : m_error(error) { }
    engine::WriteResult write(const std::string&) override { return { false, m_error, "refused for the test" }; }

private:
    int m_error;
};

TEST_F(CookieManagerTest, AFailedSaveShowsWhyOnceThePagesAreUpAndEachRetryThatFailsToo)
{
    // Each word's text is its own id, so the notice's text tells which dictionary entry was
    // chosen. Notices show it in capitals, hence the upper-case comparison below.
    for (const char* id : { "save-failed-title", "save-failed-read-only", "save-failed-full", "save-failed-other" })
        services().dictionary->addWord(id, id);
    const std::pair<int, std::string> cases[] = {
        { EROFS, "save-failed-read-only" }, { EACCES, "save-failed-read-only" }, { ENOSPC, "save-failed-full" }, { EIO, "save-failed-other" },
    };
    auto notices = record("notificationEvent");
    for (const auto& [error, why] : cases) {
        SCOPED_TRACE(why);
        notices->clear();
        // Every case needs a new manager, since one that has already had showNotices called sends
        // its notices at once and could not show the holding back.
        CookieManager cookie("glimmet", false, std::make_shared<RefusingStorage>(error));
        // save() returns true although the storage refuses the write, so its result does not tell
        // whether the data was stored. The failure is known only once the write has been tried.
        EXPECT_TRUE(cookie.save());
        cookie.waitForSaves();
        // The two waits belong in this order: first the write must fail, then the main queue must
        // run what that failure put there. Without them the list would be empty merely because
        // nothing had happened yet.
        engine::TaskQueue::main().waitIdle();
        EXPECT_TRUE(notices->empty()) << "raised before any page could show it";
        cookie.showNotices();
        ASSERT_EQ(notices->size(), 1u);
        EXPECT_EQ((*notices)[0]["info"]["label"], "SAVE-FAILED-TITLE");
        EXPECT_EQ((*notices)[0]["info"]["labelSub"], Helper::toUpper(why));
        // After showNotices a failure is announced without a further call. Nothing has changed
        // since the last attempt, yet the save is tried again and its failure is told again, which
        // makes two notices.
        cookie.save();
        cookie.waitForSaves();
        engine::TaskQueue::main().waitIdle();
        EXPECT_EQ(notices->size(), 2u);
    }
}

TEST_F(CookieManagerTest, GetUserNameVariants)
{
    EXPECT_EQ(m_cookie->getUserName(), "");
    m_cookie->createNewUser("Ann Lee");
    // The first argument asks for capitals, the second for the first word of the name only.
    // Without arguments the whole name comes back in lower case, however it was typed.
    EXPECT_EQ(m_cookie->getUserName(true, true), "ANN");
    EXPECT_EQ(m_cookie->getUserName(), "ann lee");
    EXPECT_EQ(m_cookie->getUserName(false, true), "ann");
    EXPECT_EQ(m_cookie->getUserName(true), "ANN LEE");
    m_cookie->changeUserName(0, "  Zed ");
    EXPECT_EQ(m_cookie->getUserName(true, true), "ZED");
    // Position 4 holds no profile, so the rename is ignored and the current name stays as it was.
    m_cookie->changeUserName(4, "Nobody");
    EXPECT_EQ(m_cookie->getUserName(), "zed");
}

TEST_F(CookieManagerTest, GetUserDataIsNullForUnsetValues)
{
    EXPECT_TRUE(m_cookie->getUserData("music").is_null());
    m_cookie->createNewUser("Ann");
    EXPECT_EQ(m_cookie->getUserData("music"), "1");
    // Empty text, the number 0 and false all read back as null, as if never set. The text "0" does
    // not, which is what lets a switch turned off be told from one with no value.
    for (const json& value : { json(""), json(0), json(false) }) {
        m_cookie->saveUserData("music", value);
        EXPECT_TRUE(m_cookie->getUserData("music").is_null()) << value.dump();
    }
    m_cookie->saveUserData("music", "0");
    EXPECT_EQ(m_cookie->getUserData("music"), "0");
}

TEST_F(CookieManagerTest, DeleteUserKeepsTheRightProfileCurrent)
{
    struct Case {
        int profiles, current, removed;
        int result;
        std::string userID;
        std::string currentName;
    };
    // The result is the position before the removed one but not below 0, so removing 2 gives 1 and
    // removing 0 gives 0; it is also 0 when nothing is removed. With profile 2 current, removing 0
    // moves "userID" to 1, still p2. Removing the current profile 1 falls back to 0, and removing
    // the current profile 0 leaves "0", which is now p1.
    const std::vector<Case> cases = {
        { 3, 2, 0, 0, "1", "p2" },
        { 3, 1, 1, 0, "0", "p0" },
        { 3, 0, 0, 0, "0", "p1" },
        { 3, 0, 2, 1, "0", "p0" },
        { 3, 1, 2, 1, "1", "p1" },
        { 1, 0, 0, 0, "0", "p0" },
        { 3, 1, 5, 0, "1", "p1" },
        { 3, 1, -1, 0, "1", "p1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("profiles " + std::to_string(c.profiles) + ", current " + std::to_string(c.current) + ", removed "
            + std::to_string(c.removed));
        // The manager is reused for all cases, so the list is emptied first to make positions
        // start at 0 again.
        m_cookie->saveData("users", json::array());
        for (int i = 0; i < c.profiles; ++i)
            m_cookie->createNewUser("p" + std::to_string(i));
        // Creating a profile logs it in, so the wanted current one can be chosen only after all
        // have been made.
        m_cookie->loginUser(c.current);
        // A removal really happens only for an existing position and when more than one profile is
        // there. Otherwise the list keeps its size.
        const bool removes = c.profiles > 1 && c.removed >= 0 && c.removed < c.profiles;

        EXPECT_EQ(m_cookie->deleteUser(c.removed), c.result);
        EXPECT_EQ(m_cookie->getData("users").size(), static_cast<std::size_t>(c.profiles - (removes ? 1 : 0)));
        EXPECT_EQ(m_cookie->getData("userID"), c.userID);
        EXPECT_EQ(m_cookie->getUserName(), c.currentName);
    }
}

TEST_F(CookieManagerTest, ResetUserRecordsClearsRecordsAndKeywordsOnly)
{
    m_cookie->createNewUser("Ann");
    m_cookie->createNewUser("Bo");
    // These writes go to the current profile, which is Bo at position 1 because he was made last.
    m_cookie->saveUserData("palette", "3");
    m_cookie->saveUserData("sfx", "0");
    m_cookie->saveUserData("keywords", json::array({ { { "hash", "h" }, { "word", "w" } } }));
    // The increment reaches "story" and "all" alike, so both start at 4 and both must be back at
    // "0" after the reset.
    m_cookie->incrementUserData("games", 4, "story");
    const json before = m_cookie->getData("users")[1];

    EXPECT_EQ(m_cookie->resetUserRecords(1), 1);
    const json after = m_cookie->getData("users")[1];
    for (const char* kept : { "name", "palette", "sfx", "music", "language", "date", "accessID" })
        EXPECT_EQ(after[kept], before[kept]) << kept;
    EXPECT_EQ(after["keywords"], json::array());
    EXPECT_EQ(after["records"]["story"]["games"], "0");
    EXPECT_EQ(after["records"]["all"]["games"], "0");

    // An unknown position gives 0, whereas a successful reset returns the position it was given,
    // as the 1 above shows.
    EXPECT_EQ(m_cookie->resetUserRecords(3), 0);
}

TEST_F(CookieManagerTest, ProcessWordDataCountsAFlushInTheModeAndInAll)
{
    m_cookie->createNewUser("Ann");
    // One word of four letters raises "words" by 1, "letters" by 4 and "words-ln-4" by 1. The flag
    // true adds the flush, and "e" occurs twice, so its count is 2. Counters are kept as decimal
    // text, not as numbers.
    m_cookie->processWordData("tree", true, "story");
    for (const char* group : { "story", "all" }) {
        SCOPED_TRACE(group);
        EXPECT_EQ(m_cookie->getUserGameData(group, "words"), "1");
        EXPECT_EQ(m_cookie->getUserGameData(group, "letters"), "4");
        EXPECT_EQ(m_cookie->getUserGameData(group, "words-ln-4"), "1");
        EXPECT_EQ(m_cookie->getUserGameData(group, "flushes"), "1");
        EXPECT_EQ(m_cookie->getUserGameData(group, "letter-counts"), json({ { "t", "1" }, { "r", "1" }, { "e", "2" } }));
    }
    EXPECT_EQ(m_cookie->getUserGameData("timetrial", "words"), "0");

    // A letter of two UTF-8 bytes is one letter; case is kept.
    m_cookie->processWordData("Été", false, "story");
    // "Été" is five bytes but three letters, so the total goes from 4 to 7. É and é are counted
    // apart, and the "t" joins the one from "tree" to make 2. The flag is false this time, so
    // flushes stay at 1.
    EXPECT_EQ(m_cookie->getUserGameData("story", "words-ln-3"), "1");
    EXPECT_EQ(m_cookie->getUserGameData("story", "letters"), "7");
    EXPECT_EQ(m_cookie->getUserGameData("story", "flushes"), "1");
    const json counts = m_cookie->getUserGameData("all", "letter-counts");
    EXPECT_EQ(counts["É"], "1");
    EXPECT_EQ(counts["é"], "1");
    EXPECT_EQ(counts["t"], "2");

    // A word recorded for "all" itself counts there once: "all" stays the sum over the modes.
    m_cookie->processWordData("ab", false, "all");
    EXPECT_EQ(m_cookie->getUserGameData("all", "words"), "3");
    EXPECT_EQ(m_cookie->getUserGameData("all", "words-ln-2"), "1");
    EXPECT_EQ(m_cookie->getUserGameData("all", "letter-counts")["a"], "1");
    EXPECT_EQ(m_cookie->getUserGameData("story", "words"), "2");
}

// A word's counters are found once in the tree and then written in place: after any change that
// moves or replaces what they were found in, the next word counts where the tree keeps them now.
TEST_F(CookieManagerTest, WordCountsFollowEveryChangeOfTheTree)
{
    const json ab = { { "a", "1" }, { "b", "1" } };
    const json abTwice = { { "a", "2" }, { "b", "2" } };
    // Each case records "ab" for Bo at position 1, makes one change and records "ab" again. A
    // manager still holding the old places would miscount or write into the wrong profile.
    struct Case {
        const char* name;
        std::function<void()> change;
        // The "words" of each profile's story records, and the current profile's story letter counts.
        std::vector<json> storyWords;
        json letters;
    };
    // With no change Bo reaches 2; after a reset he starts again and ends at 1. Deleting Ann moves
    // Bo to position 0, but he keeps his count and reaches 2. Where "letter-counts" is a counter
    // or absent, the word still counts but no letters are recorded: the counter stays "1" and the
    // absent one stays null.
    const Case cases[] = {
        { "nothing", [] { }, { "0", "2" }, abTwice },
        { "records reset", [this] { m_cookie->resetUserRecords(1); }, { "0", "1" }, ab },
        { "another profile logged in", [this] { m_cookie->loginUser(0); }, { "1", "1" }, ab },
        { "a profile before it deleted", [this] { m_cookie->deleteUser(0); }, { "2" }, abTwice },
        { "a profile added", [this] { m_cookie->createNewUser("Cy"); }, { "0", "1", "1" }, ab },
        { "letter counts replaced", [this] { m_cookie->saveUserGameData("story", "letter-counts", json::object()); }, { "0", "2" }, ab },
        { "letter counts turned into a counter", [this] { m_cookie->incrementUserData("letter-counts", 1, "story", false); },
          { "0", "2" }, "1" },
        { "records replaced", [this] { m_cookie->saveUserData("records", { { "story", { { "words", "5" } } } }); }, { "0", "6" }, nullptr },
        { "profiles replaced",
          [this] {
              m_cookie->saveData("users", json::array({ { { "name", "Di" }, { "records", { { "story", { { "letter-counts", json::object() } } } } } } }));
              m_cookie->saveData("userID", "0");
          },
          { "1" }, ab },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again from an empty list also puts the previous case's odd records out of
        // reach, so the cases do not depend on their order.
        m_cookie->saveData("users", json::array());
        m_cookie->createNewUser("Ann");
        m_cookie->createNewUser("Bo");
        m_cookie->processWordData("ab", false, "story");
        c.change();
        m_cookie->processWordData("ab", false, "story");
        const json users = m_cookie->getData("users");
        ASSERT_EQ(users.size(), c.storyWords.size());
        for (std::size_t n = 0; n < users.size(); ++n)
            EXPECT_EQ(users[n]["records"]["story"]["words"], c.storyWords[n]) << "profile " << n;
        EXPECT_EQ(m_cookie->getUserGameData("story", "letter-counts"), c.letters);
        // counters() gives the number and getUserGameData the text in the tree. Comparing them
        // shows that both look at the same place after the change.
        EXPECT_EQ(m_cookie->counters("story").value(GroupCounters::WORDS), CookieManager::counterValue(m_cookie->getUserGameData("story", "words")));
    }
}

TEST_F(CookieManagerTest, IncrementUserDataChangesOnlyObjectsThatExist)
{
    m_cookie->createNewUser("Ann");
    // The profile has no "tutorial" group, so the increment does not create one, yet "all" is
    // still raised. That is why "all" is one ahead of "tutorial" further down.
    m_cookie->incrementUserData("games", 1, "tutorial");
    EXPECT_EQ(m_cookie->getUserGameData("all", "games"), "1");
    EXPECT_FALSE(m_cookie->getData("users")[0]["records"].contains("tutorial"));
    // A group that a profile made before it existed lacks counts once it has been added.
    m_cookie->addGameRecords("tutorial");
    m_cookie->incrementUserData("games", 1, "tutorial");
    EXPECT_EQ(m_cookie->getUserGameData("tutorial", "games"), "1");
    EXPECT_EQ(m_cookie->getUserGameData("all", "games"), "2");
    m_cookie->addGameRecords("tutorial");
    EXPECT_EQ(m_cookie->getUserGameData("tutorial", "games"), "1") << "adding it again keeps its counts";

    // The fourth argument false keeps the increment out of "all", which stays at 2.
    m_cookie->incrementUserData("games", 2, "story", false);
    EXPECT_EQ(m_cookie->getUserGameData("story", "games"), "2");
    EXPECT_EQ(m_cookie->getUserGameData("all", "games"), "2");

    // When the group is "all" itself the amount is added once, so 2 becomes 3 and not 4.
    m_cookie->incrementUserData("games", 1, "all");
    EXPECT_EQ(m_cookie->getUserGameData("all", "games"), "3");
}

TEST_F(CookieManagerTest, GetUserGameDataTellsAnEmptyRecordFromNothing)
{
    // Null means there is nothing to read: first no profile at all, later a counter that was never
    // set, such as "words-ln-9". A new profile's "word-long" is an empty object instead, so
    // callers can tell the two apart.
    EXPECT_TRUE(m_cookie->getUserGameData("story", "word-long").is_null());
    m_cookie->createNewUser("Ann");
    EXPECT_EQ(m_cookie->getUserGameData("story", "word-long"), json::object());
    EXPECT_TRUE(m_cookie->getUserGameData("tournament", "words-ln-9").is_null());
    EXPECT_TRUE(m_cookie->getUserGameData("tournament", "games").is_string());

    // Any game type gets its object on first use.
    EXPECT_EQ(m_cookie->getUserGameData("tutorial", "games"), "0");
    m_cookie->saveUserGameData("tutorial", "word-best", { { "word", "cat" } });
    EXPECT_EQ(m_cookie->getUserGameData("tutorial", "word-best")["word"], "cat");
}

TEST_F(CookieManagerTest, AStoreFromBeforeTheReviewLoadsWithItsRecordsAndTheSwitchOn)
{
    // Written before the best word missed and the review switch existed.
    const json old = { { "users", { { { "name", "Ann" }, { "sfx", "0" },
                                      { "records", { { "timetrial", { { "games", "4" }, { "word-best", { { "word", "quiz" }, { "value", 38 } } } } } } } } } },
        { "userID", "0" }, { "tutorial", "1" } };
    // Both pointers are replaced together, so the calls below and any code that goes through
    // services() use the same loaded store.
    services().cookie = m_cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>(old));
    m_cookie->loginUser(0);
    EXPECT_EQ(m_cookie->getUserGameData("timetrial", "games"), "4");
    EXPECT_EQ(m_cookie->getUserGameData("timetrial", "word-best")["word"], "quiz");
    // "word-missed" is absent from the stored records and must read as empty without harming the
    // values beside it. In the same way a switch absent from the profile counts as on, while the
    // stored "0" of "sfx" counts as off.
    EXPECT_TRUE(m_cookie->getUserGameData("timetrial", "word-missed").empty());
    EXPECT_TRUE(m_cookie->switchedOn(Constants::REVIEW_SWITCH));
    EXPECT_FALSE(m_cookie->switchedOn("sfx"));
}

TEST_F(CookieManagerTest, UpdateTournamentWinsAnnouncesOnlyANewTotal)
{
    const json latest = { { "date", "20-04-2014" }, { "title", "Spring" }, { "cycle", 4 }, { "score", 120 } };
    struct Case {
        std::string stored;
        json info;
        bool announced;
        std::string storedAfter;
    };
    // The new total is wins plus draws, here 2 + 1 = 3, given as numbers or as text. It is stored
    // and announced only if it differs from the stored one, so "3" stays silent and "2" does not.
    // Without "latest" nothing changes. Stored text that is no number cannot match, so "junk"
    // gives way to "1".
    const std::vector<Case> cases = {
        { "3", { { "wins", 2 }, { "draws", 1 }, { "latest", latest } }, false, "3" },
        { "2", { { "wins", 2 }, { "draws", 1 }, { "latest", latest } }, true, "3" },
        { "2", { { "wins", "2" }, { "draws", "1" }, { "latest", latest } }, true, "3" },
        { "2", { { "wins", 2 }, { "draws", 1 } }, false, "2" },
        { "2", { { "wins", 2 } }, false, "2" },
        { "junk", { { "wins", 1 }, { "draws", 0 }, { "latest", latest } }, true, "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " " + c.info.dump());
        auto events = record("notificationEvent");
        m_cookie->saveData("users", json::array());
        m_cookie->createNewUser("Ann");
        // The stored value is set after the profile is made, because a new profile brings its own
        // records.
        m_cookie->saveUserGameData("tournament", "wins", c.stored);

        m_cookie->updateTournamentWins(c.info);
        ASSERT_EQ(events->size(), c.announced ? 1u : 0u);
        EXPECT_EQ(m_cookie->getUserGameData("tournament", "wins"), c.storedAfter);
        if (c.announced) {
            const json& info = (*events)[0]["info"];
            EXPECT_EQ((*events)[0]["method"], "add");
            EXPECT_EQ(info["tileLetter"], 87);
            EXPECT_EQ(info["tileColour"], 0);
            EXPECT_EQ(info["timeFactor"], 1.5);
            EXPECT_TRUE(info["label"].is_string());
            EXPECT_TRUE(info["labelSub"].is_string());
        }
        // The id is also taken off the list so that TearDown does not unsubscribe it a second
        // time. If an assertion ends the test early, the id is still listed and TearDown drops it.
        services().bus.unsubscribe(m_subscriptions.back());
        m_subscriptions.pop_back();
    }
}

TEST_F(CookieManagerTest, MusicCheckStopsMusicWhenOffAndAsksThePageOtherwise)
{
    // This output plays nothing and only counts. Each play returns a new number starting at 1, so
    // 0 is never given for a started sound.
    struct Output : SoundHandler::Output {
        int plays = 0, stops = 0;
        int play(const std::shared_ptr<glimmet::engine::SoundClip>&, float, float, int) override { return ++plays; }
        void stop(int) override { ++stops; }
    };
    auto output = std::make_shared<Output>();
    auto chunk = std::make_shared<glimmet::engine::SoundClip>();
    // The loader returns the same clip for any name, so no sound file is needed. The one listed
    // name lets playMusic("options") find a track.
    services().sounds = std::make_shared<SoundHandler>(std::vector<std::string> { "music-options-1" },
        [chunk](const std::string&) { return chunk; }, output);
    auto events = record("pageEvent");

    m_cookie->createNewUser("Ann");
    services().sounds->playMusic("options");
    ASSERT_EQ(events->size(), 1u);

    m_cookie->saveUserData("music", "0");
    // With music off the check stops what is playing and sends no page event, so the count stays
    // at the one from creating the profile. Switched on again, it sends one more.
    m_cookie->musicCheck();
    EXPECT_EQ(events->size(), 1u);
    EXPECT_EQ(output->stops, 1);
    EXPECT_EQ(services().sounds->musicPlaying(), "");

    m_cookie->saveUserData("music", "1");
    m_cookie->musicCheck();
    EXPECT_EQ(events->size(), 2u);
}

// A store edited by hand or written by an old build must stay readable, and what can be read kept.
TEST_F(CookieManagerTest, UnexpectedTypesReadAsMissingWithoutLosingOtherData)
{
    // Entry 0 is no object at all. Ann has text where her records belong and a keyword that is no
    // object. Bo has a counter that is no number, a number for his letter counts and a number for
    // the whole "all" group.
    const json users = json::array({ "not a profile",
        { { "name", "Ann" }, { "records", "junk" }, { "keywords", json::array({ "plain", { { "hash", "h" }, { "word", "w" } } }) } },
        { { "name", "Bo" }, { "records", { { "story", { { "games", "many" }, { "letter-counts", 5 } } }, { "all", 7 } } } } });
    auto storage = std::make_shared<MemoryCookieStorage>(json { { "userID", "0" }, { "tutorial", "1" } });
    CookieManager cookie("glimmet", false, storage);
    // Put in after loading, which sets aside entries that are no profiles (see WrongShapeStoreTest).
    cookie.saveData("users", users);
    EXPECT_EQ(cookie.profileCount(), 3u);

    EXPECT_TRUE(cookie.getUserData("name").is_null());
    EXPECT_TRUE(cookie.getUserGameData("story", "games").is_null());
    cookie.loginUser(0);
    EXPECT_EQ(cookie.getData("userID"), "0");

    cookie.loginUser(2);
    // "many" cannot be read as a number, so the count starts from 0 and becomes "1". The 7 in
    // place of "all" is no object and is left untouched.
    cookie.incrementUserData("games", 1, "story");
    cookie.processWordData("ab", false, "story");
    EXPECT_EQ(cookie.getUserGameData("story", "games"), "1");
    EXPECT_EQ(cookie.getUserGameData("story", "words"), "1");
    EXPECT_EQ(cookie.getData("users")[2]["records"]["all"], 7);

    cookie.loginUser(1);
    // Ann's text "junk" gives way to a usable record group, so the game count reads "0". Her
    // keywords come back whole, the plain text among them.
    EXPECT_EQ(cookie.getUserGameData("story", "games"), "0");
    EXPECT_EQ(cookie.getUserData("keywords"), users[1]["keywords"]);

    // None of these names a profile: not a number, negative, null, past the end, or a fraction.
    // Reads give null and writes do nothing. If 1.5 were cut down to 1, the name "X" would land on
    // Ann, which the name check after the loop would show.
    for (const json& userID : { json("abc"), json("-1"), json(nullptr), json("99"), json(1.5) }) {
        SCOPED_TRACE(userID.dump());
        cookie.saveData("userID", userID);
        EXPECT_TRUE(cookie.getUserData("name").is_null());
        EXPECT_TRUE(cookie.getUserGameData("story", "games").is_null());
        cookie.saveUserData("name", "X");
        cookie.updateTournamentWins({ { "wins", 1 }, { "draws", 0 }, { "latest", json::object() } });
    }
    cookie.saveData("userID", "1");
    EXPECT_EQ(cookie.getUserName(), "ann");
    EXPECT_EQ(cookie.getData("tutorial"), "1");

    // Text in place of the list counts as no profiles, so deleting does nothing. The first profile
    // made puts a real list there and takes position 0.
    cookie.saveData("users", "not a list");
    EXPECT_EQ(cookie.profileCount(), 0u);
    EXPECT_TRUE(cookie.getUserData("name").is_null());
    EXPECT_EQ(cookie.deleteUser(0), 0);
    EXPECT_EQ(cookie.createNewUser("Cy"), 0);
    EXPECT_EQ(cookie.profileCount(), 1u);
    EXPECT_EQ(cookie.getUserName(), "cy");
}

TEST_F(CookieManagerTest, CounterValueReadsOnlyWholeNumbers)
{
    // Text must be a whole number from its first character to its last, so a leading space or a
    // trailing letter gives no value. The number 3.0 is accepted because it has no fraction, and
    // digits too many for a long long give nothing.
    const std::vector<std::pair<json, std::optional<long long>>> cases = {
        { "12", 12 }, { "0", 0 }, { "-3", -3 }, { 7, 7 }, { 3.0, 3 },
        { "", std::nullopt }, { "1.5", std::nullopt }, { " 1", std::nullopt }, { "1x", std::nullopt },
        { 2.5, std::nullopt }, { true, std::nullopt }, { nullptr, std::nullopt }, { json::array(), std::nullopt },
        { "99999999999999999999", std::nullopt },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CookieManager::counterValue(value), expected) << value.dump();
}

TEST(GroupCountersTest, IncreaseWritesTheDecimalOfTheSumWhateverTheCounterHeld)
{
    struct Case {
        json counter;
        long long increment;
        const char* expected;
    };
    // A carry may lengthen the text, as when 99999 + 12 gives 100011. What cannot be read counts
    // as 0, so "12a" plus 1 is "1", and so is the twenty-digit text. A sum past the largest long
    // long stops there: 9223372036854775806 + 5 gives 9223372036854775807.
    const Case table[] = {
        { "0", 1, "1" },
        { "9", 1, "10" },
        { "1999", 1, "2000" },
        { "99999", 12, "100011" },
        { "5", 999'999'999, "1000000004" },
        { "99999999999999999", 1, "100000000000000000" },
        { "123", 0, "123" },
        { "4", -5, "-1" },
        { "-5", 1, "-4" },
        // Texts that are no plain decimal are read as the reader reads them.
        { "007", 1, "8" },
        { "12a", 1, "1" },
        { "+5", 1, "1" },
        { "", 3, "3" },
        { "99999999999999999999", 1, "1" },
        { "9223372036854775806", 5, "9223372036854775807" },
        { 41, 1, "42" },
        { nullptr, 2, "2" },
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.counter.dump() + " + " + std::to_string(c.increment));
        json counter = c.counter;
        GroupCounters::increase(counter, c.increment);
        EXPECT_EQ(counter, c.expected);
    }
}

TEST_F(CookieManagerTest, CountersSaturateInsteadOfOverflowing)
{
    m_cookie->createNewUser("Ann");
    // The stored text is already the largest long long. Adding 1 must leave it there, since a
    // wrapped sum would turn the player's count negative.
    m_cookie->saveUserGameData("story", "words", "9223372036854775807");
    m_cookie->incrementUserData("words", 1, "story");
    EXPECT_EQ(m_cookie->getUserGameData("story", "words"), "9223372036854775807");
}

} // namespace
} // namespace glimmet
