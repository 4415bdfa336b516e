// Tests of the profile list: a card per profile on its own page, the page first shown, and the
// login, edit and add actions on the card shown.
#include "game/gui/pages/profiles/PageProfileList.hpp"

#include "game/Services.hpp"
#include "game/gui/pages/generic/AlertWindow.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/profiles/ProfileInfo.hpp"
#include "ProfilesFixture.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::AlertWindow;
using glimmet::Assets;
using glimmet::DraggableClip;
using glimmet::Helper;
using glimmet::PageProfileList;
using nlohmann::json;

namespace {


// Holds the one page under test in list. Tests fill the store with useProfiles first, then call
// open, click by action name, and read the outcome from the page events gathered in pages.
class PageProfileListTest : public glimmet::testing::ProfilesFixture {
protected:
    void TearDown() override
    {
        // A test may leave list empty, as the table tests do after each case. A page still held
        // must leave the stage and be released before the base fixture is torn down.
        if (list)
            list->removeFromParent();
        list.reset();
        ProfilesFixture::TearDown();
    }

    // The config is taken by value, so the size and colour are added to a copy and the caller's
    // table rows stay unchanged. An earlier page is not removed here; a test that opens twice has
    // to do that itself.
    std::shared_ptr<PageProfileList> open(json config = json::object())
    {
        config["width"] = STAGE_W;
        config["height"] = STAGE_H;
        // Starting at 4 makes the palette wrap within the first two cards: the colours run 4, 0,
        // 1.
        config["baseColour"] = 4;
        list = stage->addChild(std::make_shared<PageProfileList>(0, 0, config));
        advance(2);
        return list;
    }

    // Gives -1 when the drag list is not a DraggableClip, which matches no page index, so the
    // comparison fails instead of dereferencing null.
    int shownPage() const
    {
        auto clip = std::dynamic_pointer_cast<DraggableClip>(list->dragList);
        return clip ? clip->getCurrentPage() : -1;
    }

    std::shared_ptr<PageProfileList> list;
};

} // namespace

TEST_F(PageProfileListTest, OneCardPerProfileOnItsOwnPageCentredInTheContent)
{
    useProfiles({"ann", "Bob lee", "cy"}, 1);
    open();
    ASSERT_EQ(list->panels().size(), 3u);
    // Five columns of 20 give a card 100 wide, and six rows make it 120 high. On a 320-pixel stage
    // each card then has 110 pixels on either side, so the cards stand at x 110, 430 and 750.
    const float cardW = (DEAD_COLUMNS + 1) * TILE;
    const float cardH = 6 * TILE;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& card = list->panels()[i];
        EXPECT_EQ(card->baseX, static_cast<float>(i) * STAGE_W + (STAGE_W - cardW) / 2);
        // The card is centred in the content area below the header, not in the whole page, and the
        // result is rounded to a whole pixel.
        EXPECT_EQ(card->baseY, std::round(list->headerHeight + (list->contentHeight - cardH) / 2));
        EXPECT_EQ(card->config["colour"], (4 + static_cast<int>(i)) % 5);
        EXPECT_EQ(card->isLoggedIn(), i == 1);
        EXPECT_EQ(card->userID(), static_cast<int>(i));
    }
    EXPECT_EQ(list->panels()[1]->config["title"], "BOB LEE");
    EXPECT_EQ(shownPage(), 1) << "the current profile is shown first";
    auto clip = std::dynamic_pointer_cast<DraggableClip>(list->dragList);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->dots().size(), 3u);
    ASSERT_EQ(list->footerButtons.size(), 1u);
    EXPECT_EQ(list->footerButtons[0]->config["action"], "add");
    EXPECT_EQ(list->footerButtons[0]->config["label"], "ADD");
}

TEST_F(PageProfileListTest, PageFirstShownFollowsAutoScrollWithinTheList)
{
    // The current profile is 2 in each case, so the first row shows the default. An index past the
    // end is held to the last page (9 gives 2) and a negative one to the first (-3 gives 0). Text
    // counts as 0 and does not fall back to the current profile.
    const struct {
        json config;
        int shown;
    } cases[] = {
        {json::object(), 2}, {{{"autoScroll", 0}}, 0}, {{{"autoScroll", 1}}, 1}, {{{"autoScroll", 9}}, 2},
        {{{"autoScroll", -3}}, 0}, {{{"autoScroll", "x"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump());
        // This swaps in a whole new store, so it has to come before open builds the cards from it.
        useProfiles({"ann", "bob", "cy"}, 2);
        open(c.config);
        EXPECT_EQ(shownPage(), c.shown);
        EXPECT_EQ(list->selectedProfile(), c.shown);
        list->removeFromParent();
        list.reset();
    }
}

TEST_F(PageProfileListTest, OneProfileNeedsNoDraggingAndNoProfilesLeaveOnlyAdd)
{
    useProfiles({"ann"});
    open();
    ASSERT_EQ(list->panels().size(), 1u);
    // Page dots appear only when there is more than one page to drag between.
    EXPECT_TRUE(std::dynamic_pointer_cast<DraggableClip>(list->dragList)->dots().empty());
    // Open overwrites list without touching the stage, so the first page has to be taken off here
    // or both would stand there together.
    list->removeFromParent();

    useProfiles({});
    open();
    EXPECT_TRUE(list->panels().empty());
    EXPECT_EQ(list->selectedProfile(), -1);
    // With nothing selected the index is -1, and neither action may send a page change for it. Add
    // needs no selection and still works.
    click("edit");
    click("login");
    EXPECT_TRUE(pages->empty());
    click("add");
    EXPECT_EQ(lastChange()["page"], "profiles-add");
}

TEST_F(PageProfileListTest, LoginSwitchesTheProfileShownAndGreetsOnTheHomePage)
{
    useProfiles({"ann", "bob", "cy"}, 2);
    open({{"autoScroll", 0}});
    click("login");
    // The current profile is kept as its index in text form, hence "0" and not 0.
    EXPECT_EQ(services().cookie->getData("userID"), "0");
    // The cards already on the page change state in place: the one logged in gains it and card 2,
    // the former current one, loses it.
    EXPECT_TRUE(list->panels()[0]->isLoggedIn());
    EXPECT_FALSE(list->panels()[2]->isLoggedIn());
    EXPECT_EQ(lastChange(), (json{{"method", "change"}, {"page", "home"}, {"params", {{"firstRun", true}}}}));
}

TEST_F(PageProfileListTest, LoggingInTheCurrentProfileDoesNothing)
{
    useProfiles({"ann", "bob"}, 1);
    open();
    click("login");
    EXPECT_TRUE(pages->empty());
    EXPECT_EQ(services().cookie->getData("userID"), "1");
    EXPECT_TRUE(list->panels()[1]->isLoggedIn());
}

TEST_F(PageProfileListTest, EditOpensTheEditorForTheProfileShown)
{
    useProfiles({"ann", "bob", "cy"}, 0);
    // The card shown is 2 while the current profile is 0, so the userID sent proves that edit
    // follows the card shown.
    open({{"autoScroll", 2}});
    click("edit");
    EXPECT_EQ(lastChange(), (json{{"method", "change"}, {"page", "profiles-edit"}, {"params", {{"userID", 2}}}}));
}

TEST_F(PageProfileListTest, AddOpensTheEditorBelowTheLimitAndWarnsAtIt)
{
    // The warning starts when the count reaches the limit: 3 of 4 passes, 4 of 4 warns, and so
    // does 5. Zero is a real limit and blocks adding, unlike -1.
    const struct {
        int profiles;
        const char* limit;
        bool warns;
    } cases[] = {{3, "4", false}, {4, "4", true}, {5, "4", true}, {1, "0", true},
                 // A limit that is missing or not a count does not lock players out of new profiles.
                 {4, nullptr, false}, {4, "many", false}, {4, "-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.profiles) + " of '" + (c.limit ? c.limit : "(none)") + "'");
        // The fixture sets a limit of 4 for every test, so the case without one has to erase the
        // key.
        if (c.limit)
            services().config["profile-limit"] = c.limit;
        else
            services().config.erase("profile-limit");
        std::vector<std::string> names;
        for (int i = 0; i < c.profiles; ++i)
            names.push_back("p" + std::to_string(i));
        useProfiles(names);
        // The record lasts through all cases; a page change left from an earlier one would break
        // the check for an empty record below.
        pages->clear();
        open();
        click("add");
        // Casting a null alert gives null, so this one line serves both outcomes. The local
        // pointer also keeps the window readable whatever the page does with its own.
        auto alert = std::dynamic_pointer_cast<AlertWindow>(list->alert);
        if (c.warns) {
            EXPECT_TRUE(pages->empty());
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->config["id"], "add");
            EXPECT_EQ(alert->config["type"], "warning");
            // The limit replaces XXX in the body text, giving "At most 4 profiles." in its own
            // case, while the title is put in capitals.
            EXPECT_EQ(alert->config["body"], std::string("At most ") + c.limit + " profiles.");
            EXPECT_EQ(alert->config["title"], "TOO MANY");
            // The action ends in the alert's id, "add". Confirming closes the alert and leaves the
            // store as it was.
            click("alert-ok-add");
            EXPECT_EQ(list->alert, nullptr);
            EXPECT_EQ(services().cookie->getData("users").size(), static_cast<std::size_t>(c.profiles));
        } else {
            EXPECT_EQ(alert, nullptr);
            EXPECT_EQ(lastChange()["page"], "profiles-add");
        }
        list->removeFromParent();
        list.reset();
    }
}
