// Tests of the header: showing and hiding, titles, bar colours, buttons, fading under a click
// blocker, palette changes and the back key.
#include "game/gui/pages/generic/Header.hpp"

#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/IconButton.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

using glimmet::Assets;
using glimmet::services;
using glimmet::Header;
using glimmet::Helper;
using nlohmann::json;

namespace {

// Drives the header the way pages do, through stage events, and reads the result from its
// accessors.
class HeaderTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().dictionary->addWord("header-options", "Options");
        // The header has to be on the stage before the first event, as the helpers below reach it
        // only through there.
        header = stage->addChild(std::make_shared<Header>());
    }

    static void setup(json info)
    {
        info["method"] = "setup";
        Helper::stageEvent("headerEvent", info);
    }

    static void fade(float value) { Helper::stageEvent("headerEvent", {{"method", "fade"}, {"value", value}}); }

    // A complete record for a visible header with a back button and no close button. Keys in extra
    // replace the defaults, so a test names only what differs.
    static json shown(json extra = json::object())
    {
        json info = {{"active", true}, {"title", "header-options"}, {"colour", 1}, {"iconBack", "menu"}, {"iconClose", ""}};
        for (const auto& [key, value] : extra.items())
            info[key] = value;
        return info;
    }

    // Asks about both titles, because they take turns and either one may be moving.
    bool titlesAnimating() const
    {
        return services().juggler.containsTweens(header->titleTexts()[0]) ||
               services().juggler.containsTweens(header->titleTexts()[1]);
    }

    std::shared_ptr<Header> header;
};

} // namespace

TEST_F(HeaderTest, StartsOutOfSightWithInactiveButtons)
{
    EXPECT_EQ(header->y(), -TILE_SIZE);
    EXPECT_FALSE(header->active());
    EXPECT_FALSE(header->backButton()->active());
    EXPECT_FALSE(header->closeButton()->active());
    // The stage is 320 wide and the button one tile, so it ends at the right edge.
    EXPECT_EQ(header->closeButton()->x(), 320 - TILE_SIZE);
    EXPECT_EQ(header->backgrounds()[0]->quadWidth(), 320);
    EXPECT_EQ(header->backgrounds()[0]->alpha(), 0);
}

TEST_F(HeaderTest, ARecordWithoutActiveKeepsTheHeaderHidden)
{
    // A missing "active" must read as false, even when a title and a colour are given.
    setup({{"title", "header-options"}, {"colour", 1}});
    advance(1);
    EXPECT_EQ(header->y(), -TILE_SIZE);
    // The colour is empty, not just unchanged: no visible record has arrived yet.
    EXPECT_FALSE(header->barColour()) << "a hidden header keeps its colour";

    setup(shown());
    // The slide must be over within 0.7 s, and end exactly on its target, since the comparison
    // allows no tolerance.
    advance(0.7);
    EXPECT_EQ(header->y(), 0);
    setup(shown({{"active", false}}));
    advance(0.7);
    EXPECT_EQ(header->y(), -TILE_SIZE);
}

TEST_F(HeaderTest, TitleIsATextIdInUpperCaseOrShownUnchanged)
{
    struct Case {
        const char* given;
        const char* shown;
    };
    // A known id gives its text in upper case, anything else is shown as it stands, and an empty
    // title clears the text.
    const Case cases[] = {{"header-options", "OPTIONS"}, {"Level 4 of 9", "Level 4 of 9"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        setup(shown({{"title", c.given}}));
        // Title and text change with the record itself; only alpha and position need the time that
        // follows.
        EXPECT_EQ(header->currentTitle(), c.shown);
        EXPECT_EQ(header->titleText()->text(), c.shown);
        advance(1);
        EXPECT_EQ(header->titleText()->alpha(), 1);
        EXPECT_EQ(header->titleText()->y(), 0);
    }
}

TEST_F(HeaderTest, TitlesCrossOverAndTheSameTitleAnimatesNothing)
{
    setup(shown());
    // Keeps the text object now in use; the next title goes to the other one, and titleText()
    // switches to that at once.
    const auto first = header->titleText();
    advance(1);
    setup(shown({{"title", "Awards"}}));
    const auto second = header->titleText();
    ASSERT_NE(first, second);
    // Chosen to fall while the old title is leaving and the new one has not begun; half a second
    // later both must be done.
    advance(0.425);
    EXPECT_EQ(second->alpha(), 0) << "the new title waits for the old one to go";
    EXPECT_LT(first->alpha(), 1);
    advance(0.5);
    EXPECT_EQ(second->alpha(), 1);
    EXPECT_EQ(first->alpha(), 0);
    EXPECT_EQ(first->y(), -TILE_SIZE);

    setup(shown({{"title", "Awards"}}));
    // Asked before any time passes, as a tween that was started would be gone later.
    EXPECT_FALSE(titlesAnimating());
    EXPECT_EQ(header->titleText(), second);
}

TEST_F(HeaderTest, FirstColourAtOnceThenCrossFadesAndTheSameColourDoesNothing)
{
    setup(shown({{"colour", 1}}));
    // Holds the first bar, since background() returns the other one after the next colour.
    const auto firstBar = header->background();
    EXPECT_EQ(firstBar->colour(), static_cast<std::uint32_t>(PALETTE_0[1]));
    EXPECT_EQ(firstBar->alpha(), 1);
    // With no earlier colour there is nothing to fade from, so the bar is set without a tween.
    EXPECT_FALSE(services().juggler.containsTweens(firstBar));

    setup(shown({{"colour", 3}}));
    const auto secondBar = header->background();
    ASSERT_NE(firstBar, secondBar);
    EXPECT_EQ(secondBar->colour(), static_cast<std::uint32_t>(PALETTE_0[3]));
    // Halfway through the cross-fade, which ends by 0.6 s.
    advance(0.3);
    EXPECT_GT(secondBar->alpha(), 0);
    EXPECT_LT(secondBar->alpha(), 1);
    advance(0.3);
    EXPECT_EQ(secondBar->alpha(), 1);
    EXPECT_EQ(firstBar->alpha(), 0);

    setup(shown({{"colour", 3}}));
    EXPECT_EQ(header->background(), secondBar);
    EXPECT_FALSE(services().juggler.containsTweens(secondBar));
}

TEST_F(HeaderTest, PaletteChangeRecoloursOnlyARememberedIndex)
{
    struct Case {
        const char* name;
        json colour;
        bool remembered;
        // Expected icon colour: white on the bar, but grey when the bar itself is white.
        std::uint32_t icon;
    };
    const auto grey = static_cast<std::uint32_t>(Helper::colour("grey"));
    const Case cases[] = {
        {"a palette index", 2, true, 0xFFFFFF},
        {"a literal colour", 0x336699, false, 0xFFFFFF},
        {"white", 0xFFFFFF, false, grey},
    };
    // Flips between 0 and 1 in each round, so that every case sees a real change of palette.
    int palette = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup(shown({{"colour", c.colour}}));
        advance(1);
        EXPECT_EQ(header->colourIndex().has_value(), c.remembered);
        EXPECT_EQ(header->backButton()->iconImage()->colour(), c.icon);
        // Taken before the palette changes; a literal colour has to come out the same.
        const auto before = *header->barColour();
        palette = 1 - palette;
        changePalette(palette);
        advance(1);
        if (c.remembered) {
            // The 2 is the index of the one remembered case; another such case would need its own
            // index here.
            EXPECT_EQ(header->background()->colour(), static_cast<std::uint32_t>((palette ? PALETTE_1 : PALETTE_0)[2]));
        } else {
            EXPECT_EQ(header->background()->colour(), before);
        }
    }
}

TEST_F(HeaderTest, ButtonsFollowTheirPageIds)
{
    auto pages = record("pageEvent");
    setup(shown({{"iconBack", "levels"}, {"paramsBack", {{"mode", "story"}}}}));
    // The buttons become active with the record, before they have moved into sight.
    EXPECT_TRUE(header->backButton()->active());
    EXPECT_FALSE(header->closeButton()->active());
    advance(1);
    EXPECT_EQ(header->backButton()->y(), 0);
    EXPECT_EQ(header->backButton()->alpha(), 1);
    EXPECT_EQ(header->closeButton()->y(), -TILE_SIZE);

    tap(10, 10);
    ASSERT_EQ(pages->size(), 1u);
    // The page id and paramsBack go into the event as given.
    EXPECT_EQ(pages->front(), (json{{"method", "change"}, {"page", "levels"}, {"params", {{"mode", "story"}}}}));
    // Within the close button's column, which must not answer while iconClose is empty.
    tap(310, 10);
    EXPECT_EQ(pages->size(), 1u) << "the close button is hidden";
}

TEST_F(HeaderTest, AButtonHiddenBeforeItsEntranceStaysHidden)
{
    setup(shown({{"iconClose", "menu"}}));
    // Short enough that the close button's entrance is still ahead. Hiding it must also cancel
    // that entrance, or the button would appear later.
    advance(0.1);
    setup(shown({{"iconClose", ""}}));
    advance(1);
    EXPECT_EQ(header->closeButton()->alpha(), 0);
    EXPECT_EQ(header->closeButton()->y(), -TILE_SIZE);
}

TEST_F(HeaderTest, FadeKeepsAFloorAndButtonsWorkOnlyAtOne)
{
    auto pages = record("pageEvent");
    setup(shown());
    advance(1);
    // Below the floor on purpose, so the alpha must stop at FADE_FLOOR and not at 0.1.
    fade(0.1f);
    advance(0.5);
    EXPECT_FLOAT_EQ(header->alpha(), Header::FADE_FLOOR);
    EXPECT_FALSE(header->backButton()->active());
    EXPECT_FALSE(header->closeButton()->active()) << "a hidden button stays inactive";
    tap(10, 10);
    fade(0.6f);
    advance(0.5);
    EXPECT_FLOAT_EQ(header->alpha(), 0.6f);
    tap(10, 10);
    // Covers both taps, the one at the floor and the one at 0.6.
    EXPECT_TRUE(pages->empty());

    fade(1);
    advance(0.5);
    EXPECT_EQ(header->alpha(), 1);
    EXPECT_TRUE(header->backButton()->active());
    // Full alpha gives back only what the record allows: with an empty iconClose this button stays
    // off.
    EXPECT_FALSE(header->closeButton()->active());
    tap(10, 10);
    EXPECT_EQ(pages->size(), 1u);
}

TEST_F(HeaderTest, AFadeDuringTheSlideDoesNotStopIt)
{
    setup(shown());
    // The slide is still running here, so starting the fade must not remove the tween that moves
    // y.
    advance(0.2);
    fade(0.8f);
    advance(1);
    EXPECT_EQ(header->y(), 0);
    EXPECT_FLOAT_EQ(header->alpha(), 0.8f);
}

TEST_F(HeaderTest, BackKeyFollowsTheBackButtonsPageId)
{
    auto pages = record("pageEvent");
    setup(shown({{"iconBack", ""}}));
    // Called directly, with no time passed: the key depends on the page id and not on the button's
    // animation.
    header->backButtonHandle();
    EXPECT_TRUE(pages->empty());
    setup(shown({{"iconBack", "modes"}}));
    header->backButtonHandle();
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ(pages->front()["page"], "modes");
}
