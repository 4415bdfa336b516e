// Tests of the credits: variants by reward level, the two "patience" awards in turn, the early end
// at the top level, the lines' timing, and leaving the page before a pending award.
#include "game/gui/pages/credits/PageCredits.hpp"

#include "game/Constants.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using glimmet::AchievementList;
using glimmet::Constants;
using glimmet::CookieManager;
using glimmet::Logo;
using glimmet::MemoryCookieStorage;
using glimmet::PageCredits;
using glimmet::QuickText;
using glimmet::services;
using nlohmann::json;

namespace {

// Plays the credits page in simulated frames against a short list of lines and two awards, and
// checks which lines appear, when they move and which awards are announced. SetUp() loads the
// lines and awards and starts a fresh player, show() puts a page on the stage, and watch() or
// run() moves time on. Earned awards stay with the player, so calling show() again in one test
// plays the credits at the next reward level, while newPlayer() goes back to level 0. The config
// and the award list are shared through services(), so TearDown() puts the saved ones back.
constexpr double FRAME = 1.0 / 60;

// md5("patience-1_" + salt) and md5("patience-2_" + salt), worked out apart from the game.
const char* const SALT = "012345678901234";
const char* const AWARDS = R"(
  <item cat="patience" gameType="all" value="a053303e92c41d02fe9f80dec4d141ea" labelID="1"/>
  <item cat="patience" gameType="all" value="6678380f174b4ba87c6e76830168989a" labelID="2"/>)";

// Logo, a title in three variants, an early end, two lines, the gift line and the last line.
const char* const CREDITS = R"(
  <item style="title" graphic="1">Glimmet</item>
  <item style="title" colour="2">First|Second|Third</item>
  <item style="body"></item>
  <item style="body">Library one</item>
  <item style="body">Library two|Library two again</item>
  <item style="title" gift="1">Thanks|Thanks again</item>
  <item style="title">The end|The end again|The very end</item>)";

class PageCreditsTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        for (const char* name : {"title", "body"}) {
            auto style = services().styles->getStyle("credits", name);
            // Both styles get the fixture's font size, so the lines can be laid out with the font
            // the toolkit tests use.
            style.size = static_cast<int>(FONT_SIZE);
            services().styles->setStyle("credits", name, style);
        }
        for (const auto& [id, text] : std::map<std::string, std::string>{
                 {"notification-achievement-title", "Award unlocked"},
                 {"achievement-patience-1", "Patience"},
                 {"achievement-patience-2", "Infinite patience"}})
            services().dictionary->addWord(id, text);
        // Saved before the keys below are written, because the config outlives the test and
        // TearDown() has to restore it whole.
        m_saved = services().config;
        services().config["achievement-list-keywords"] = "keyword,patience";
        // The hashes in AWARDS were made with this salt, so changing one without the other leaves
        // both words unrecognised.
        services().config["achievement-keyword-salt"] = SALT;
        m_savedAwards = services().achievements;
        // Both sections are filled before the new award list is initialised and before a test can
        // build a page.
        services().sections.achievements.load_string(AWARDS);
        services().sections.credits.load_string(CREDITS);
        services().achievements = std::make_shared<AchievementList>();
        services().achievements->init();
        // Comes after the award list is in place, because newPlayer() calls it.
        newPlayer();
        notices = record("notificationEvent");
    }

    void TearDown() override
    {
        // The page leaves the stage and is released while the services it was built with are still
        // there; they are swapped back further down.
        if (page)
            page->removeFromParent();
        page.reset();
        ToolkitFixture::TearDown();
        services().achievements = m_savedAwards;
        services().config = m_saved;
        services().sections.achievements.reset();
        services().sections.credits.reset();
    }

    static void newPlayer()
    {
        // An empty store in memory takes the place of the old one, so a level reached by an
        // earlier case does not carry over.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("ann");
        services().achievements->storeCompleteAchievements();
    }

    std::shared_ptr<PageCredits> show()
    {
        // A page from an earlier call is taken off first, so two sets of credits never run at once
        // and lines() belongs to the page being watched.
        if (page)
            page->removeFromParent();
        page = std::make_shared<PageCredits>(0, 0, json{{"width", STAGE_W}, {"height", STAGE_H}});
        stage->addChild(page);
        return page;
    }

    // The text of the newest line ("<logo>" for the logo).
    std::string newest() const
    {
        // Needs at least one line on the page, which holds right after show() because the first
        // line is added at once.
        const auto& line = page->lines().back();
        if (auto text = std::dynamic_pointer_cast<QuickText>(line))
            return text->text();
        // A line that is neither text nor logo gives "?", which matches no expected entry and so
        // shows up in the failed comparison.
        return std::dynamic_pointer_cast<Logo>(line) ? "<logo>" : "?";
    }

    // Every line shown until nothing moves any more, in order.
    std::vector<std::string> watch(double seconds = 60)
    {
        // The line already on the page counts as the first one, since the loop below records
        // changes only.
        std::vector<std::string> shown{newest()};
        auto last = page->lines().back();
        // Runs for the whole time given; the default 60 s is about 3600 frames, enough for the
        // full list of credits.
        for (double done = 0; done < seconds; done += FRAME) {
            advance(FRAME);
            // Compares the line objects, not their texts, so an empty line or a repeated text is
            // still recorded as a line of its own.
            if (page->lines().back() != last) {
                last = page->lines().back();
                shown.push_back(newest());
            }
        }
        return shown;
    }

    std::vector<std::string> awardsAnnounced() const
    {
        std::vector<std::string> names;
        // The recorder runs from SetUp() on, so the names add up over several viewings in one
        // test. Notices with another method, or none, are skipped.
        for (const auto& note : *notices)
            if (note.value("method", "") == "add")
                names.push_back(note["info"].value("labelSub", ""));
        return names;
    }

    std::shared_ptr<PageCredits> page;
    std::shared_ptr<std::vector<json>> notices;

private:
    decltype(services().config) m_saved;
    std::shared_ptr<AchievementList> m_savedAwards;
};

TEST(PageCreditsItem, TheVariantOfALevelFallsBackToTheLastOne)
{
    // A level past the end takes the last variant: with "zero" and "one", level 2 gives "one". An
    // item without variants gives an empty text instead of reading past the list.
    const struct {
        std::vector<std::string> variants;
        int level;
        std::string expected;
    } cases[] = {
        {{"only"}, 0, "only"},        {{"only"}, 2, "only"},       {{"zero", "one"}, 1, "one"},
        {{"zero", "one"}, 2, "one"},  {{"a", "b", "c"}, 2, "c"},   {{"a", "b", "c"}, 0, "a"},
        {{}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.variants.size()) + " variants, level " + std::to_string(c.level));
        PageCredits::Item item;
        item.variants = c.variants;
        EXPECT_EQ(item.variant(c.level), c.expected);
    }
}

TEST(PageCreditsTiming, ALineStaysByItsWordCount)
{
    // The expected times are 2.5 s plus 0.07 s a word: no words give 2.5, one gives 2.57 and eight
    // give 3.06. The last case has two words, 2.64 s, so doubled and trailing spaces must not
    // count as words.
    const struct {
        std::string text;
        double seconds;
    } cases[] = {{"", 2.5}, {"One", 2.57}, {"one two three four five six seven eight", 3.06}, {"two  spaces ", 2.64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(PageCredits::holdTime(c.text), c.seconds, 1e-9);
    }
}

TEST_F(PageCreditsTest, ItemsKeepTheStylesColourForAColourThatIsNotAnIndex)
{
    // Blanks around a number are accepted, but a sign, trailing letters or a number too large for
    // an int leave the colour unset, which lets the style's own colour stand.
    const struct {
        std::string colour;
        std::optional<int> expected;
    } cases[] = {{"", std::nullopt}, {"2", 2}, {" 3 ", 3}, {"red", std::nullopt}, {"-1", std::nullopt},
                 {"99999999999", std::nullopt}, {"2x", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE("colour \"" + c.colour + "\"");
        // Each case replaces the whole section with one item, which is why exactly one is expected
        // back.
        services().sections.credits.load_string(("<item colour='" + c.colour + "'>A|B</item>").c_str());
        const auto items = PageCredits::items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].colour, c.expected);
        EXPECT_EQ(items[0].variants, (std::vector<std::string>{"A", "B"}));
    }
}

TEST_F(PageCreditsTest, TheRewardLevelFollowsTheFoundKeywordsInOrder)
{
    const struct {
        std::vector<std::string> found;
        int level;
        std::string firstTitle;
    } cases[] = {{{}, 0, "First"}, {{"patience-1"}, 1, "Second"}, {{"patience-1", "patience-2"}, 2, "Third"},
                 // The second award's keyword alone does not skip the first.
                 {{"patience-2"}, 0, "First"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case starts from a player without awards; otherwise the words found by the case
        // before would raise the level.
        newPlayer();
        // Asking about a word also earns it when its hash matches, so this loop is what brings the
        // player to the wanted level.
        for (const auto& word : c.found)
            services().achievements->isHashedAchievement(word);
        show();
        EXPECT_EQ(page->rewardLevel(), c.level);
        // Five seconds are enough to get past the logo to the first title, the first line here
        // whose text depends on the level.
        const auto shown = watch(5);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], "<logo>");
        EXPECT_EQ(shown[1], c.firstTitle);
    }
}

TEST_F(PageCreditsTest, TheFirstViewingEarnsTheFirstAwardAndTheSecondTheSecond)
{
    show();
    const auto first = watch();
    // The empty entry is the item without text, which is shown as a line below the top level. "The
    // end" comes after the gift line has earned the award, yet it is still the level 0 variant: a
    // page keeps the level it started with.
    EXPECT_EQ(first, (std::vector<std::string>{"<logo>", "First", "", "Library one", "Library two", "Thanks", "The end"}));
    EXPECT_EQ(awardsAnnounced(), std::vector<std::string>{"PATIENCE"});

    show();
    // Now at level 1: items with several variants show their second one, while "Library one" has a
    // single variant and falls back to it.
    const auto second = watch();
    EXPECT_EQ(second, (std::vector<std::string>{"<logo>", "Second", "", "Library one", "Library two again",
                                                "Thanks again", "The end again"}));
    // The notices of both viewings are in the list, and the first award is not announced again.
    EXPECT_EQ(awardsAnnounced(), (std::vector<std::string>{"PATIENCE", "INFINITE PATIENCE"}));

    // With both, the credits end early: from the line before the empty item straight to the last.
    show();
    EXPECT_EQ(watch(), (std::vector<std::string>{"<logo>", "Third", "The very end"}));
    EXPECT_EQ(awardsAnnounced().size(), 2u);
    EXPECT_EQ(page->lines().size(), 1u) << "the last line stays";
}

TEST_F(PageCreditsTest, TheGiftLineEarnsItsAwardHalfASecondAfterItStarts)
{
    services().sections.credits.load_string(R"(<item style="title" gift="1">Thanks</item><item>End</item>)");
    show();
    // Stops two frames short of the delay; the three frames run next end one frame past it. The
    // margins keep rounding in the summed frame times from deciding the result.
    run(Constants::CREDITS_SPEED_IN * PageCredits::GIFT_DELAY_FACTOR - 2 * FRAME);
    EXPECT_TRUE(awardsAnnounced().empty());
    run(3 * FRAME);
    EXPECT_EQ(awardsAnnounced(), std::vector<std::string>{"PATIENCE"});
}

TEST_F(PageCreditsTest, LeavingThePageBeforeTheGiftCancelsTheAwardAndTheNextLine)
{
    services().sections.credits.load_string(R"(<item style="title" gift="1">Thanks</item><item>End</item>)");
    show();
    // Half of the half-second gift delay, so the award is still pending when the page goes.
    run(0.25);
    page->removeFromParent();
    // The calls must be gone as soon as the page is removed, not merely have no effect when they
    // come due.
    EXPECT_FALSE(services().juggler.containsDelayedCalls(page->weak_from_this()));
    // Long enough for both the award and the next line to have come due if either call had
    // survived.
    run(5);
    EXPECT_TRUE(awardsAnnounced().empty());
    EXPECT_EQ(PageCredits::currentRewardLevel(), 0);
}

TEST_F(PageCreditsTest, ALineRisesInHoldsByItsWordsThenLeavesOverlappingTheNext)
{
    services().sections.credits.load_string(
        R"(<item style="body">one two three four five six seven eight</item><item style="body">next</item>)");
    show();
    const auto line = std::dynamic_pointer_cast<QuickText>(page->lines().back());
    ASSERT_TRUE(line);
    // The resting place is rounded to a whole pixel. The line starts one text height below it and
    // fully transparent, then rises and fades in.
    const float middle = std::round((STAGE_H - PageCredits::LINE_HEIGHT) / 2);
    EXPECT_FLOAT_EQ(line->y(), middle + line->textBounds().height);
    EXPECT_FLOAT_EQ(line->alpha(), 0);

    run(Constants::CREDITS_SPEED_IN);
    EXPECT_FLOAT_EQ(line->y(), middle);
    EXPECT_FLOAT_EQ(line->alpha(), 1);

    // 1 + 1.5 + 8 x 0.07 = 3.06 s after it started, the line begins to leave.
    run(3.06 - Constants::CREDITS_SPEED_IN - FRAME);
    EXPECT_FLOAT_EQ(line->y(), middle);
    // The run before ended one frame short of the leave, so these three frames end two frames into
    // it: the line has moved, but the next is not due yet.
    run(3 * FRAME);
    EXPECT_LT(line->y(), middle);
    EXPECT_EQ(page->lines().size(), 1u);

    // The next line comes 0.552 s into the leave, and the old one goes when its 1.2 s are over.
    run(Constants::CREDITS_SPEED_OUT * Constants::CREDITS_OVERLAP_FACTOR);
    EXPECT_EQ(page->lines().size(), 2u);
    // Completes the 1.2 s of the leave: 0.552 s overlapped before, 0.648 s now, with the two extra
    // frames from above as margin.
    run(Constants::CREDITS_SPEED_OUT * (1 - Constants::CREDITS_OVERLAP_FACTOR));
    ASSERT_EQ(page->lines().size(), 1u);
    EXPECT_EQ(newest(), "next");
    // The test's own pointer keeps the old line alive, so its parent can be checked to show that
    // it also left the display and not just the list.
    EXPECT_FALSE(line->parent());
}

} // namespace
