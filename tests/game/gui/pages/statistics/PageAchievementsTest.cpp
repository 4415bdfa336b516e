// Tests of the awards page: what a secret award hides until it is earned, keyword awards, and a
// mode without awards.
#include "game/gui/pages/statistics/PageAchievements.hpp"

#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using glimmet::AchievementList;
using glimmet::CookieManager;
using glimmet::MemoryCookieStorage;
using glimmet::PageAchievements;
using glimmet::services;
using nlohmann::json;

namespace {

// Gives each test its own award list, settings and store with one profile, and puts the shared
// settings and awards back afterwards. Most checks call look directly, which needs no page on the
// stage.
class PageAchievementsTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        for (const auto& [id, text] : std::map<std::string, std::string>{{"achievement-secret", "Secret award"},
                                                                         {"achievement-games-1", "First game"},
                                                                         {"achievement-keyword-1", "Warm"},
                                                                         {"achievement-patience-1", "Patience"},
                                                                         {"achievement-patience-1-message", "Watched"},
                                                                         {"achievement-none-available", "No XXX awards yet"},
                                                                         {"mode-title-timetrial", "Time trial"},
                                                                         {"units-games-multiple", "games"}})
            services().dictionary->addWord(id, text);
        // The settings are copied before the lines below change them, so TearDown can restore them
        // whole.
        m_saved = services().config;
        services().config["achievement-list-keywords"] = "keyword,patience";
        services().config["achievement-keyword-salt"] = "012345678901234";
        // Only the pointer is kept. The test gets a new list in its place, so the shared one is
        // not altered.
        m_savedAwards = services().achievements;
        services().achievements = std::make_shared<AchievementList>();
        services().achievements->init();
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("ann");
    }

    void TearDown() override
    {
        // The base fixture is torn down while the test's awards and settings are still in place;
        // the saved ones return after it.
        ToolkitFixture::TearDown();
        services().achievements = m_savedAwards;
        services().config = m_saved;
    }

    json m_saved;
    std::shared_ptr<AchievementList> m_savedAwards;
};

TEST_F(PageAchievementsTest, SecretsAndKeywordsShowWhatTheAwardAllows)
{
    const std::string digest = services().achievements->keywordDigest("glow");
    // The found word is stored beside its digest. The award knows only the digest, so this entry
    // is what lets an earned award show "GLOW".
    services().cookie->saveUserData("keywords", json::array({{{"hash", digest}, {"word", "glow"}}}));

    const json games = {{"cat", "games"}, {"gameType", "all"}, {"value", "10"}, {"labelID", "1"}, {"useTiles", true}};
    // Lays extra fields over a copy of the award, replacing those of the same name, so one base
    // award serves many rows without being changed.
    auto with = [](json award, const json& extra) {
        for (const auto& [key, value] : extra.items())
            award[key] = value;
        return award;
    };
    const json keyword = {{"cat", "keyword"}, {"gameType", "all"}, {"value", digest}, {"labelID", "1"}, {"useTiles", true}, {"secretGoal", true}};
    const struct {
        const char* name;
        json award;
        bool earned;
        std::string label;
        std::string tiles;
        std::string sub;
    } cases[] = {
        {"plain, locked", games, false, "FIRST GAME", "10", "GAMES"},
        {"secret title, locked", with(games, {{"secretTitle", true}}), false, "SECRET AWARD", "10", "GAMES"},
        {"secret title, earned", with(games, {{"secretTitle", true}}), true, "FIRST GAME", "10", "GAMES"},
        {"secret goal, locked", with(games, {{"secretGoal", true}}), false, "FIRST GAME", "???", ""},
        {"secret goal, earned", with(games, {{"secretGoal", true}}), true, "FIRST GAME", "10", "GAMES"},
        {"no tiles", with(games, {{"useTiles", false}}), false, "FIRST GAME", "???", "GAMES"},
        {"keyword, locked", keyword, false, "WARM", "???", ""},
        {"keyword, found", keyword, true, "WARM", "GLOW", " "},
        {"keyword without tiles, found", with(keyword, {{"useTiles", false}}), true, "WARM", "", " "},
        {"keyword without a secret goal, locked", with(keyword, {{"secretGoal", false}}), false, "WARM", "???", " "},
        {"another keyword kind, earned", {{"cat", "patience"}, {"gameType", "all"}, {"value", "x"}, {"labelID", "1"}, {"useTiles", true}},
         true, "PATIENCE", "", "WATCHED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json look = PageAchievements::look(c.award, c.earned, 3);
        EXPECT_EQ(look["label"], c.label);
        EXPECT_EQ(look["displayNumber"], c.tiles);
        EXPECT_EQ(look["labelSub"], c.sub);
        // An earned award has no letter of its own here, marked by -1, while a locked one carries
        // the lock in that place.
        EXPECT_EQ(look["tileLetter"], c.earned ? -1 : PageAchievements::LOCK_GLYPH);
        // The colour passed in is promised for earned awards, so locked ones are not checked for
        // it.
        if (c.earned) {
            EXPECT_EQ(look["colour"], 3);
        }
    }
}

TEST_F(PageAchievementsTest, AnEarnedAwardTakesItsOwnLook)
{
    // The itemInfo fields replace the standard look once the award is earned: the letter becomes
    // 57 instead of -1, and a graphic is added.
    const json award = {{"cat", "games"}, {"gameType", "all"}, {"value", "1"}, {"labelID", "1"}, {"itemInfo", {{"tileLetter", 57}, {"graphic", 8}}}};
    const json look = PageAchievements::look(award, true, 2);
    EXPECT_EQ(look["tileLetter"], 57);
    EXPECT_EQ(look["graphic"], 8);
    // The same award while locked must not give its graphic away.
    EXPECT_FALSE(PageAchievements::look(award, false, 2).contains("graphic"));
}

TEST_F(PageAchievementsTest, AModeWithoutAwardsSaysSo)
{
    auto page = std::make_shared<PageAchievements>(0, 0, json{{"width", 640}, {"height", 400}});
    stage->addChild(page);
    run(1.5);
    // The action names the mode after "list-". The test's award list has nothing for this mode, so
    // the page shows a message in place of items.
    click("list-timetrial");
    // The message must exist before its text is read on the next line.
    ASSERT_TRUE(page->message);
    // The mode's title replaces XXX in "No XXX awards yet", and the whole line is then put in
    // capitals.
    EXPECT_EQ(page->message->text(), "NO TIME TRIAL AWARDS YET");
    EXPECT_TRUE(page->items().empty());
    // The page leaves the stage while the test's award list and settings are still the ones in
    // use.
    page->removeFromParent();
}

} // namespace
