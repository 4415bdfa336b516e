// Tests of the profile card: its subtitle and date, the buttons by login state, the statistics
// of that profile, and a button whose click takes the card away.
#include "game/gui/pages/profiles/ProfileInfo.hpp"

#include "game/Services.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "ProfilesFixture.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::GenericButton;
using glimmet::Helper;
using glimmet::ProfileInfo;
using nlohmann::json;

namespace {

// Builds single cards on the stage without a list page around them. Login state and user data vary
// by test, while size, title and colour stay the same.
class ProfileInfoTest : public glimmet::testing::ProfilesFixture {
protected:
    // Gives a card of 100 by 120, the same size the list page makes from these tile settings.
    static constexpr float CARD_W = (DEAD_COLUMNS + 1) * TILE;
    static constexpr float CARD_H = 6 * TILE;

    // The title is passed apart from the user data, so a test can hand over data without a name or
    // a date and still get a titled card.
    std::shared_ptr<ProfileInfo> card(bool loggedIn, json userInfo = json{{"name", "ann"}, {"date", "Sun Apr 6 13:57:14 GMT+0100 2014"}})
    {
        auto made = add<ProfileInfo>(10, 20, {{"width", CARD_W}, {"height", CARD_H}, {"title", "ANN"}, {"colour", 2},
                                             {"isLoggedIn", loggedIn}, {"userInfo", userInfo}, {"userID", 0}});
        // The fade starts after the panel's delay, so it needs a second step to finish.
        advance(1);
        advance(1);
        return made;
    }

    // Describes each button as action and icon side, such as "edit:left", in the order the card
    // holds them. One comparison then checks count, order and alignment.
    static std::vector<std::string> actions(const ProfileInfo& info)
    {
        std::vector<std::string> found;
        for (const auto& button : info.buttons())
            found.push_back(button->config["action"].get<std::string>() + ":" + button->config["iconAlign"].get<std::string>());
        return found;
    }
};

} // namespace

TEST_F(ProfileInfoTest, SubtitleNamesTheCurrentProfileAndItsCreationDate)
{
    // The fixture's format DD/MM/YYYY turns "Apr 6" into 06/04, with both parts padded to two
    // digits. A date that is missing or not text leaves nothing after CREATED, not even a trailing
    // blank.
    const struct {
        json user;
        bool current;
        std::string subtitle;
    } cases[] = {
        {{{"date", "Sun Apr 6 13:57:14 GMT+0100 2014"}}, true, "CURRENT PROFILE, CREATED 06/04/2014"},
        {{{"date", "Mon Dec 22 09:01:02 GMT+0000 2025"}}, false, "CREATED 22/12/2025"},
        // A store from before dates were kept shows no bare format.
        {json::object(), false, "CREATED"},
        {{{"date", 17}}, true, "CURRENT PROFILE, CREATED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.dump());
        EXPECT_EQ(ProfileInfo::subtitleFor(c.user, c.current), c.subtitle);
    }
    auto info = card(false);
    ASSERT_NE(info->titleTwo(), nullptr);
    EXPECT_EQ(info->titleTwo()->text(), "CREATED 06/04/2014");
}

TEST_F(ProfileInfoTest, ButtonsFollowTheLoginStateAndAreRebuiltShownOnTheNextFrame)
{
    auto current = card(true);
    EXPECT_EQ(actions(*current), (std::vector<std::string>{"edit:right"}));

    // A lone edit button has its icon on the right. When login joins it, edit comes first with its
    // icon on the left, and login takes the right.
    auto other = card(false);
    EXPECT_EQ(actions(*other), (std::vector<std::string>{"edit:left", "login:right"}));

    // The card is already logged out. A rebuild would have emptied the row at once, as it does
    // below, so two buttons here mean that none was started.
    other->setLoggedIn(false);
    EXPECT_EQ(other->buttons().size(), 2u) << "no change, no rebuild";

    // Two changes within one frame leave a single row.
    other->setLoggedIn(true);
    other->setLoggedIn(false);
    other->setLoggedIn(true);
    // The old buttons go at once and the new row waits for the next frame, so in between there are
    // none. The subtitle does not wait.
    EXPECT_TRUE(other->buttons().empty());
    EXPECT_EQ(other->titleTwo()->text(), "CURRENT PROFILE, CREATED 06/04/2014");
    advance(0.02);
    EXPECT_EQ(actions(*other), (std::vector<std::string>{"edit:right"}));
    // A rebuilt row appears at full strength straight away instead of fading in.
    EXPECT_EQ(other->buttons()[0]->alpha(), 1.0f);
    EXPECT_TRUE(other->isLoggedIn());
}

TEST_F(ProfileInfoTest, StatisticsComeFromTheProfilesOverallRecordsAndEndAboveTheButtons)
{
    // The games count of 5 under "story" must not appear or be added: only the "all" record is
    // read. It has no letters entry, which is shown as "0".
    auto info = card(true, {{"records", {{"all", {{"games", "12"}, {"words", "80"}}}, {"story", {{"games", "5"}}}}}});
    ASSERT_EQ(info->statistics().items().size(), 3u);
    std::vector<std::string> values;
    for (const auto& box : info->statistics().items())
        values.push_back(box->config["value"].get<std::string>());
    EXPECT_EQ(values, (std::vector<std::string>{"12", "80", "0"}));
    // The card's colour is 2, so the first box takes 3.
    EXPECT_EQ(info->statistics().items()[0]->config["colour"], 3) << "the block starts one colour after the card's";

    ASSERT_FALSE(info->buttons().empty());
    const float buttonsTop = info->buttons()[0]->y();
    for (std::size_t i = 0; i < info->statistics().items().size(); ++i) {
        const float top = info->statistics().items()[i]->baseY;
        // Rows may touch the buttons or each other but not overlap, so a row's top plus its height
        // is compared with the next top.
        EXPECT_LE(top + info->itemHeight(), buttonsTop) << "row " << i << " runs into the buttons";
        if (i > 0) {
            EXPECT_GE(top, info->statistics().items()[i - 1]->baseY + info->itemHeight()) << "rows " << i - 1 << " and " << i << " overlap";
        }
    }
}

TEST_F(ProfileInfoTest, FourStatisticsCloseUpToFitAndNoRecordsShowZeros)
{
    // Replaces the fixture's three statistics with four on a card of the same height, so the rows
    // have to move closer together.
    services().config["stats-profile"] = "games,words,letters,flushes";
    auto info = card(false, json::object());
    ASSERT_EQ(info->statistics().items().size(), 4u);
    for (const auto& box : info->statistics().items())
        EXPECT_EQ(box->config["value"], "0");
    const float buttonsTop = info->buttons()[0]->y();
    EXPECT_LE(info->statistics().items().back()->baseY + info->itemHeight(), buttonsTop);
    // The room must come from the gaps: the distance between the first two tops may not fall below
    // one row's height.
    EXPECT_GE(info->statistics().items()[1]->baseY - info->statistics().items()[0]->baseY, info->itemHeight());
}

TEST_F(ProfileInfoTest, LoginButtonOutlivesTheClickThatTakesItAndTheCardAway)
{
    // As on the list page: the click logs the card in (its buttons are replaced) and changes the
    // page (the card leaves the stage); the page itself goes a frame later.
    auto info = card(false);
    // Login is the second button of a logged-out card; the index used below depends on both being
    // there.
    ASSERT_EQ(info->buttons().size(), 2u);
    // A weak pointer watches the button without keeping it alive, so the test itself cannot hide
    // an early release.
    std::weak_ptr<GenericButton> watched = info->buttons()[1];
    const float x = info->buttons()[1]->x() + 5;
    const float y = info->buttons()[1]->y() + 5;
    int clicks = 0;
    auto subscription = std::make_shared<int>(0);
    services().bus.subscribe("genericButtonEvent", [&](glimmet::CustomEvent& event) {
        // All buttons share this event, so others are passed over by their action.
        if (event.params["action"] != "login")
            return;
        ++clicks;
        // Both steps run while the button is still handling its own click: the first drops the
        // card's hold on it, the second takes the card off the stage.
        info->setLoggedIn(true);
        info->removeFromParent();
    }, subscription);
    tap(x, y);
    EXPECT_EQ(clicks, 1);
    // Were the button destroyed during the tap, the code after its click event would run on a dead
    // object.
    EXPECT_FALSE(watched.expired());
    advance(0.1);
    // The handler captured info by reference and holds no share of the card, so this reset lets go
    // of the test's own hold on it.
    info.reset();
    EXPECT_TRUE(watched.expired()) << "nothing keeps the button once the card is gone";
}
