// Tests of the profile editor: typing a name, Save only with a name, and the store operations behind its buttons.
#include "game/gui/pages/profiles/PageProfileManager.hpp"

#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/profiles/InputDisplayBox.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <string>

using glimmet::services;
using glimmet::Assets;
using glimmet::CookieManager;
using glimmet::Helper;
using glimmet::PageProfileManager;
using nlohmann::json;

namespace {

// Drives the editor through two inputs: typed keys go straight to the page, while button and alert
// clicks are sent as stage events. Results are read back from the store and from the recorded page
// changes.
class PageProfileManagerTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["tileSize"] = 20;
        // Each test starts with no profiles in a store held in memory. The tutorial flag "1" makes
        // a save return to the profile list; the first-profile test sets it to "0".
        services().cookie = std::make_shared<CookieManager>(
            "glimmet", false, std::make_shared<glimmet::MemoryCookieStorage>(json{{"users", json::array()}, {"userID", "0"}, {"tutorial", "1"}}));
        pages = record("pageEvent");
    }

    std::shared_ptr<PageProfileManager> open(json config)
    {
        config["width"] = 320;
        config["height"] = 240;
        auto made = stage->addChild(std::make_shared<PageProfileManager>(0, 0, config));
        advance(1);
        return made;
    }

    // Sends one key press per character, with a blank sent by its key name "space" as the page
    // expects.
    static void type(PageProfileManager& page, const std::string& text)
    {
        for (char c : text)
            page.keyPress(c == ' ' ? "space" : std::string(1, c));
    }
    // Sends the click event itself, without touching a button. It therefore reaches the page even
    // when the button is disabled or absent, which several tests rely on.
    static void click(const std::string& action)
    {
        Helper::stageEvent("genericButtonEvent", {{"method", "click"}, {"action", action}});
    }
    static json names()
    {
        json list = json::array();
        for (const auto& user : services().cookie->getData("users"))
            list.push_back(user["name"]);
        return list;
    }
    // Gives a null json when no page change was sent, so a comparison fails cleanly instead of
    // reading an empty vector.
    json lastChange() const { return pages->empty() ? json() : pages->back(); }

    std::shared_ptr<std::vector<json>> pages;
};

} // namespace

TEST_F(PageProfileManagerTest, SaveIsEnabledOnlyWithANameThatIsNotBlank)
{
    auto page = open({{"method", "add"}});
    auto save = page->button("save");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->enabled());
    type(*page, "  ");
    EXPECT_FALSE(save->enabled());
    // The event bypasses the disabled button, so the save step itself has to refuse a blank name.
    click("save");
    EXPECT_EQ(names(), json::array()) << "a name of blanks is not saved";
    type(*page, "a");
    EXPECT_TRUE(save->enabled());
    // The box held two blanks and a letter; taking the letter away leaves only blanks, which
    // disables Save again although the text is not empty.
    page->keyPress("backspace");
    EXPECT_FALSE(save->enabled());
}

TEST_F(PageProfileManagerTest, AddingStoresTheTrimmedNameAndReturnsToItInTheList)
{
    services().cookie->createNewUser("Ann");
    auto page = open({{"method", "add"}});
    // Outer blanks are dropped and the two inner ones kept, and typed letters become capitals.
    // Ann, created directly in the store, keeps her own spelling.
    type(*page, " lee  jo ");
    click("save");
    EXPECT_EQ(names(), (json{"Ann", "LEE  JO"}));
    // The new profile is second, index 1. It becomes the current one, and the list is told to
    // scroll to it.
    EXPECT_EQ(services().cookie->getData("userID"), "1");
    EXPECT_EQ(lastChange(), (json{{"method", "change"}, {"page", "profiles"}, {"params", {{"autoScroll", 1}}}}));
}

TEST_F(PageProfileManagerTest, FirstProfileWaitsForTheWelcomePanelThenGoesToTheTutorial)
{
    services().cookie->saveData("tutorial", "0");
    auto page = open({{"method", "new"}});
    EXPECT_FALSE(page->takingKeys());
    // Keys pressed while the welcome panel is up are dropped, not queued, so the box is still
    // empty afterwards.
    type(*page, "x");
    EXPECT_EQ(page->nameBox()->text(), "");
    click("welcome-close");
    EXPECT_TRUE(page->takingKeys());
    EXPECT_EQ(page->welcome(), nullptr);
    // Seventeen letters are typed and the box keeps the first 15, A to O; the p and q are ignored.
    type(*page, "abcdefghijklmnopq");
    EXPECT_EQ(page->nameBox()->getValue(), "ABCDEFGHIJKLMNO");
    click("save");
    EXPECT_EQ(names(), (json{"ABCDEFGHIJKLMNO"}));
    EXPECT_EQ(lastChange()["page"], "tutorial");
}

TEST_F(PageProfileManagerTest, HardwareKeysTypeLettersBackspaceAndBlanksOnly)
{
    // Codes 65 to 90 give the letters in lower case, with 64 and 91 just outside that range. 97 is
    // the character code of "a" but not a letter's key code, so it gives nothing, and neither does
    // 13.
    const struct {
        int code;
        std::string name;
    } keys[] = {{65, "a"}, {90, "z"}, {8, "backspace"}, {32, "space"}, {64, ""}, {91, ""}, {13, ""}, {97, ""}};
    for (const auto& k : keys)
        EXPECT_EQ(PageProfileManager::hardwareKeyName(k.code), k.name) << k.code;
}

TEST_F(PageProfileManagerTest, EditRenamesResetsAndDeletesTheChosenProfile)
{
    for (const char* name : {"Ann", "Bob", "Cy"})
        services().cookie->createNewUser(name);
    // The current profile is 0 while the editor opens 2, so a rename that went by the current
    // profile would show up as a changed Ann.
    services().cookie->loginUser(0);

    auto page = open({{"method", "edit"}, {"userID", 2}});
    EXPECT_EQ(page->nameBox()->getValue(), "CY");
    ASSERT_NE(page->button("delete"), nullptr);
    ASSERT_NE(page->button("reset"), nullptr);
    // The stored "Cy" is shown in capitals and the letter is added at its end, so saving stores
    // "CYD" and not "Cyd".
    type(*page, "d");
    click("save");
    EXPECT_EQ(names(), (json{"Ann", "Bob", "CYD"}));
    EXPECT_EQ(lastChange()["params"], (json{{"autoScroll", 2}}));
    // Clicks are broadcast, so the finished editor leaves the stage before another is opened.
    page->removeFromParent();

    page = open({{"method", "edit"}, {"userID", 0}});
    click("delete");
    // Answering no must leave all three profiles; the deletion hangs on the yes action that
    // follows.
    click("alert-no-delete");
    EXPECT_EQ(names().size(), 3u);
    click("alert-yes-delete");
    EXPECT_EQ(names(), (json{"Bob", "CYD"}));
    // Removing index 0 moves the later profiles down by one: Bob goes from 1 to 0 and CYD from 2
    // to 1. The stored "0" now names Bob.
    EXPECT_EQ(services().cookie->getData("userID"), "0") << "the former profile 1 is now current";
    EXPECT_EQ(lastChange()["params"], (json{{"autoScroll", 0}}));
    page->removeFromParent();

    services().cookie->deleteUser(1);
    page = open({{"method", "edit"}, {"userID", 0}});
    EXPECT_EQ(page->button("delete"), nullptr) << "the only profile cannot be deleted";
    // The button is gone, but its confirming action can still be sent. The last profile has to
    // survive that too.
    click("alert-yes-delete");
    EXPECT_EQ(names(), (json{"Bob"}));
    click("alert-yes-reset");
    EXPECT_EQ(lastChange()["params"], (json{{"autoScroll", 0}}));
}
