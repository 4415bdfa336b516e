// Tests of the challenge select page: which challenges are open, what each button shows, the
// two-column layout of each page, the page first shown, the header and pressing a button.
#include "game/gui/pages/levelSelect/PageGameStoryModeLevelSelect.hpp"

#include "game/Services.hpp"
#include "game/data/LevelList.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/levelSelect/LevelButton.hpp"
#include "game/gui/pages/modeSelect/ModeSelectFixture.hpp"

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::DraggableClip;
using glimmet::Helper;
using glimmet::LevelButton;
using glimmet::LevelList;
using glimmet::PageGameStoryModeLevelSelect;
using nlohmann::json;

namespace {

// Each test sets up the challenges, then a player with scores, and then opens the page, because
// the page is built from what the services hold at that moment. SetUp supplies twelve challenges,
// and a test that needs another number replaces them before opening. The helpers read the page
// opened last.
class PageGameStoryModeLevelSelectTest : public glimmet::testing::ModeSelectFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the lines below write into the services it
        // prepares.
        ModeSelectFixture::SetUp();
        // Factors of a challenge's points goal: with a goal of 100 they give 100, 150 and 300
        // points for one, two and three stars.
        services().config["story-star-percentages"] = "1,1.5,3";
        services().config["story-star-round"] = "50";
        services().config["default-setting-score"] = "100";
        // Twelve fill one page of ten and leave two on a second, so the tests have both a full and
        // a partly filled page.
        useChallenges(12);
    }

    // Challenges "Level 1" .. "Level n", each passed at 100 points, with stars at 100, 150 and 300.
    static void useChallenges(int count)
    {
        std::string items;
        // With a count of 0 the loop adds nothing and the section is loaded from empty text.
        for (int n = 1; n <= count; ++n)
            items += "<item><title>Level " + std::to_string(n) + "</title><goals><item type='points' value='100'/></goals></item>";
        services().sections.levels.load_string(items.c_str());
        // A new list, so that challenges from an earlier call do not remain. It is processed after
        // the section is loaded, because it takes its challenges from there.
        services().levels = std::make_shared<LevelList>();
        services().levels->processLevels();
    }

    // A player whose story scores list is the given one.
    static void usePlayer(const json& scores)
    {
        useProfiles({"ann"});
        // Null means nothing is saved over what the new profile starts with. That differs from
        // passing null to openChallenges, which opens every challenge.
        if (!scores.is_null())
            services().cookie->saveUserGameData("story", "scores", scores);
    }

    // A scores list in which challenges 1 .. passed have the best score given.
    static json passed(int count, long long score = 120)
    {
        // Index 0 is a filler, so challenge n sits at index n: passed(2) gives a list of three
        // entries.
        json scores = json::array({""});
        for (int n = 1; n <= count; ++n)
            scores.push_back({{"score", score}, {"attempts", 1}});
        return scores;
    }

    // Keeps the page in the field because openNumbers and strip read it from there. Challenges and
    // player must be in place before the call.
    std::shared_ptr<PageGameStoryModeLevelSelect> openList(json config = json::object())
    {
        page = open<PageGameStoryModeLevelSelect>(std::move(config));
        return page;
    }

    // Lists open challenges by their number, counted from 1, in the order of the buttons.
    std::vector<int> openNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& button : page->buttons())
            if (button->isOpen())
                numbers.push_back(button->level());
        return numbers;
    }

    // Needs an open page whose list is a DraggableClip, otherwise the cast gives null. The
    // reference stays valid as long as the page keeps its list.
    DraggableClip& strip() const { return *std::dynamic_pointer_cast<DraggableClip>(page->dragList); }

    std::shared_ptr<PageGameStoryModeLevelSelect> page;
};

} // namespace

TEST_F(PageGameStoryModeLevelSelectTest, ANewPlayerHasTheFirstChallengeAndTwoPreviewsOpenOnTwoPages)
{
    usePlayer(json());
    openList();
    ASSERT_EQ(page->buttons().size(), 12u);
    EXPECT_EQ(openNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(strip().pageCount(), 2);
    EXPECT_EQ(strip().dots().size(), 2u);
    for (const auto& button : page->buttons()) {
        SCOPED_TRACE(button->level());
        const int i = button->level() - 1;
        // Ten buttons a page: challenge 10 has index 9 and is on page 0, challenge 11 has index 10
        // and is on page 1.
        EXPECT_EQ(button->page(), i / 10);
        // The delay starts over on each page: challenge 10 waits 0.75 seconds, challenge 11 again
        // 0.3.
        EXPECT_DOUBLE_EQ(button->config["delay"].get<double>(), 0.3 + (i % 10) * 0.05);
    }
}

TEST_F(PageGameStoryModeLevelSelectTest, PassedChallengesOpenTheNextAndTwoMoreAsPreview)
{
    const struct {
        const char* name;
        json scores;
        // Expected state of challenge 1 onwards. Its length also serves as the number of
        // challenges passed to openChallenges.
        std::vector<bool> open;
    } cases[] = {
        {"no scores list at all", json(), {true, true, true, true, true}},
        {"the store's new list", json::parse(R"(["", {"score": 0}])"), {true, true, true, false, false}},
        {"passed 1 to 4", passed(4), {true, true, true, true, true, true, true, false, false}},
        {"below the points goal", passed(2, 99), {true, true, true, false}},
        {"exactly the points goal", passed(2, 100), {true, true, true, true, true, false}},
        {"a gap: 2 unplayed, 3 passed", json::parse(R"(["", {"score": 120}, null, {"score": 120}])"),
         {true, true, true, true, true, false}},
        {"everything passed", passed(5), {true, true, true, true, true}},
    };
    // In the gap case challenge 1 is open from the start, passing 1 opens 2, and passing 3 opens
    // 4. The two previews are then the first ones still closed, 3 and 5, so 6 stays closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = PageGameStoryModeLevelSelect::openChallenges(c.scores, static_cast<int>(c.open.size()));
        EXPECT_EQ(open, c.open);
    }

    // The same rule once more through the saved scores and the real buttons: 4 passed opens 5,
    // with 6 and 7 as previews.
    usePlayer(passed(4));
    openList();
    EXPECT_EQ(openNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PageGameStoryModeLevelSelectTest, EachButtonShowsItsChallengeByItsState)
{
    const struct {
        const char* name;
        bool open;
        json entry;
        // Holds just the settings that matter to the case. A null value means the setting must be
        // absent or null.
        json expected;
    } cases[] = {
        {"closed", false, json(),
         {{"label", "LOCKED"}, {"colour", Helper::colour("grey")}, {"tileLetter", 41}, {"displayNumber", nullptr},
          {"labelSub", nullptr}, {"labelRight", nullptr}}},
        {"closed though played", false, {{"score", 500}, {"attempts", 2}},
         {{"label", "LOCKED"}, {"tileLetter", 41}, {"displayNumber", nullptr}}},
        {"open, never started", true, json(),
         {{"label", "LEVEL 7"}, {"colour", 1}, {"tileLetter", 42}, {"displayNumber", "0"}, {"labelSub", "POINTS"},
          {"labelRight", nullptr}}},
        {"started, scored 0", true, {{"score", 0}, {"attempts", 3}},
         {{"tileLetter", 42}, {"displayNumber", "0"}, {"labelSub", "POINTS"}, {"labelRight", "3 ATTEMPTS"}}},
        {"one attempt", true, {{"score", 0}, {"attempts", "1"}}, {{"labelRight", "1 ATTEMPT"}}},
        {"two stars", true, {{"score", 150}, {"attempts", 4}},
         {{"tileLetter", 44}, {"displayNumber", "150"}, {"labelSub", "POINTS"}, {"labelRight", "4 ATTEMPTS"}}},
        {"three stars at exactly the top threshold", true, {{"score", "300"}}, {{"tileLetter", 45}, {"displayNumber", "300"}}},
        {"one point", true, {{"score", 1}}, {{"tileLetter", 42}, {"labelSub", "POINT"}, {"labelRight", nullptr}}},
        {"unreadable entry values", true, {{"score", "lots"}, {"attempts", "x"}},
         {{"tileLetter", 42}, {"displayNumber", "0"}, {"labelRight", nullptr}}},
    };
    // The entries mix numbers and numeric strings, since "300" and "1" must count like numbers,
    // while text such as "lots" falls back to 0. Being closed outweighs any score: 500 points
    // still show LOCKED.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json settings = LevelButton::configFor(7, c.open, c.entry);
        EXPECT_EQ(settings["level"], 7);
        // Challenge 7 has index 6, which belongs to the first page.
        EXPECT_EQ(settings["page"], 0);
        EXPECT_EQ(settings["open"], c.open);
        // A missing key is read as null, so an expected null also passes when the setting was
        // never written.
        for (const auto& [key, value] : c.expected.items())
            EXPECT_EQ(settings.contains(key) ? settings[key] : json(), value) << key;
    }
}

TEST_F(PageGameStoryModeLevelSelectTest, AStartedChallengeScoredZeroShowsNoStarItsZeroAndItsAttemptsOnScreen)
{
    usePlayer(json::parse(R"(["", {"score": 0, "attempts": 5}])"));
    openList();
    const auto& first = page->buttons()[0];
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(first->bigTile(), nullptr);
    EXPECT_EQ(first->bigTile()->config["letter"], 42);
    // The score 0 is a single digit and so needs one tile.
    EXPECT_EQ(first->numberTiles().size(), 1u);
    ASSERT_NE(first->labelRight(), nullptr);
    EXPECT_EQ(first->labelRight()->text(), "5 ATTEMPTS");
    // Index 3 is challenge 4, the first closed one, since nothing is passed and 1 to 3 are open.
    EXPECT_EQ(page->buttons()[3]->bigTile()->config["letter"], 41);
}

TEST_F(PageGameStoryModeLevelSelectTest, ButtonsStandInTwoColumnsOfFivePerPage)
{
    const struct {
        int i;
        // Stage size and tile size, the inputs to the layout besides the index.
        float width, height, tile;
        float x, y, w, h;
    } cases[] = {
        // Gap 12, row gap 8, buttons 134 x 30.
        {0, 320, 240, 20, 20, 32, 134, 30},
        {4, 320, 240, 20, 20, 184, 134, 30},
        {5, 320, 240, 20, 166, 32, 134, 30},
        {9, 320, 240, 20, 166, 184, 134, 30},
        {10, 320, 240, 20, 340, 32, 134, 30},
        {17, 320, 240, 20, 486, 108, 134, 30},
        // An odd column gap (round(13.2) = 13) is made even; row gap 9, buttons 211 x 44.
        {6, 480, 320, 22, 22 + 225, 0.6f * 22 + 22 + 53, 211, 44},
        // Gap round(33.6) = 34, row gap 22, buttons 427 x 91, on the third page.
        {23, 1000, 700, 56, 56 + 2000, 0.6f * 56 + 56 + 3 * 113, 427, 91},
    };
    // At 320 wide with tile 20 the column gap is 12, so a button is (320 - 40 - 12) / 2 = 134 wide
    // and the second column starts at 20 + 134 + 12 = 166. Index 17 is row 2 of the second column
    // on page 1: x is 320 + 166 = 486 and y is 32 + 2 * 38 = 108. With tile 22 the gap 13 becomes
    // 14, but y still uses the unrounded 13.2.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + " at " + std::to_string(c.tile));
        const auto at = PageGameStoryModeLevelSelect::slot(c.i, c.width, c.height, c.tile);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
        EXPECT_FLOAT_EQ(at.width, c.w);
        EXPECT_FLOAT_EQ(at.height, c.h);
    }

    usePlayer(json());
    openList();
    // Ties the buttons on the page to the formula checked above, using index 6, in the second row
    // of the second column.
    const auto& button = page->buttons()[6];
    const auto at = PageGameStoryModeLevelSelect::slot(6, STAGE_W, STAGE_H, TILE);
    EXPECT_FLOAT_EQ(button->baseX, at.x);
    EXPECT_FLOAT_EQ(button->baseY, at.y);
    EXPECT_EQ(button->config["width"], at.width);
    EXPECT_EQ(button->config["height"], at.height);
}

TEST_F(PageGameStoryModeLevelSelectTest, AutoScrollOpensThatPageOfTheList)
{
    usePlayer(json());
    // Twelve challenges make pages 0 and 1, so 5 is held to 1 and -2 to 0.
    const struct {
        json config;
        int page;
    } cases[] = {{json::object(), 0}, {{{"autoScroll", 1}}, 1}, {{{"autoScroll", 5}}, 1}, {{{"autoScroll", -2}}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump());
        // On that page from the moment the page is built: leaving challenge 11 never slides back.
        page = open<PageGameStoryModeLevelSelect>(c.config, 0);
        EXPECT_EQ(strip().getCurrentPage(), c.page);
        const auto& eleventh = page->buttons()[10];
        // baseX is the place in the unscrolled list. On page 1 the list has moved left by one
        // stage width, which brings challenge 11 on screen.
        EXPECT_FLOAT_EQ(eleventh->x(), eleventh->baseX - static_cast<float>(c.page) * STAGE_W);
        // A second later the position must be unchanged, so no slide was still under way.
        run(1);
        EXPECT_FLOAT_EQ(eleventh->x(), eleventh->baseX - static_cast<float>(c.page) * STAGE_W);
    }
}

TEST_F(PageGameStoryModeLevelSelectTest, HeaderGoesBackToTheModeSelectOnTheStoryPanel)
{
    // Story is the second mode here, so its panel has index 1, the autoScroll value expected in
    // paramsBack.
    useModes("<item id='timetrial' active='1'/><item id='story' active='1'/>");
    usePlayer(json());
    // Recording starts before the page opens, because opening it sends the header event.
    const auto headers = record("headerEvent");
    openList();
    // Fatal, as back() on an empty vector is undefined. The last event is compared, so earlier
    // header events do not matter.
    ASSERT_FALSE(headers->empty());
    EXPECT_EQ(headers->back(), (json{{"method", "setup"}, {"active", true}, {"title", "header-level-select"}, {"colour", 2},
                                     {"iconClose", "menu"}, {"iconBack", "play"}, {"paramsBack", {{"autoScroll", 1}}}}));
}

TEST_F(PageGameStoryModeLevelSelectTest, PressingAnOpenButtonStartsItsChallengeAndAClosedOneDoesNothing)
{
    usePlayer(json());
    // Challenge 12 is on the second page and can be tapped only when the list opens there.
    openList({{"autoScroll", 1}});
    // The buttons' delays end at 0.75 seconds, so after one second all of them have passed.
    run(1);
    // A tap on the list, on the closed twelfth challenge's button, then on the open third.
    const auto& twelfth = page->buttons()[11];
    // Ten units in from the top left corner is well inside a button of this size.
    tap(twelfth->x() + 10, twelfth->y() + 10);
    EXPECT_TRUE(pages->empty());
    EXPECT_TRUE(sounds->played.empty());

    // Opened again without autoScroll, so the first page and challenge 3 are in view.
    openList();
    run(1);
    const auto& third = page->buttons()[2];
    tap(third->x() + 10, third->y() + 10);
    EXPECT_EQ(lastChange(), (json{{"method", "change"}, {"page", "play-story-game"},
                                  {"params", {{"level", 3}, {"levelListAutoScroll", 0}}}}));
    // One sound in total also confirms that the closed button made none.
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0], (Sound{"Button", 0.0f}));
}

TEST_F(PageGameStoryModeLevelSelectTest, AButtonOnALaterPageReturnsToThatPage)
{
    useChallenges(14);
    // Passing 13 opens the last one, which has index 13 and is therefore on page 1. That page
    // number must come back as levelListAutoScroll.
    usePlayer(passed(13));
    openList({{"autoScroll", 1}});
    const auto& last = page->buttons()[13];
    tap(last->x() + 10, last->y() + 10);
    EXPECT_EQ(lastChange()["params"], (json{{"level", 14}, {"levelListAutoScroll", 1}}));
}

TEST_F(PageGameStoryModeLevelSelectTest, AListOfOnePageTakesNoTouchesSoItsButtonsTakeTheirOwn)
{
    useChallenges(4);
    usePlayer(json());
    openList();
    // With a single page there is nothing to drag. A hit area on the strip would take the touches,
    // so the buttons have their own instead.
    EXPECT_EQ(strip().hit, nullptr);
    EXPECT_TRUE(strip().dots().empty());
    const auto& second = page->buttons()[1];
    ASSERT_NE(second->hit, nullptr);
    tap(second->x() + 10, second->y() + 10);
    EXPECT_EQ(lastChange()["params"], (json{{"level", 2}, {"levelListAutoScroll", 0}}));

    // Removes the change caused by the second button, so that the closed fourth one can be checked
    // against an empty log.
    pages->clear();
    const auto& fourth = page->buttons()[3];
    EXPECT_FALSE(fourth->isOpen());
    tap(fourth->x() + 10, fourth->y() + 10);
    EXPECT_TRUE(pages->empty());
}

TEST_F(PageGameStoryModeLevelSelectTest, NoChallengesLeaveAnEmptyListOfOnePage)
{
    useChallenges(0);
    usePlayer(json());
    openList();
    EXPECT_TRUE(page->buttons().empty());
    // The page count stays at 1 with no buttons, not 0.
    EXPECT_EQ(strip().pageCount(), 1);
}
