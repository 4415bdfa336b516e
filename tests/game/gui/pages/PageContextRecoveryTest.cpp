// Tests of the recovery page: the wait message, the restored textures, and the way on to its page.
#include "game/gui/pages/PageContextRecovery.hpp"

#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/display/QuickText.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <vector>

using glimmet::Services;
using glimmet::services;
using glimmet::Assets;
using glimmet::CustomEvent;
using glimmet::Helper;
using glimmet::PageContextRecovery;
using nlohmann::json;

namespace {

// Drives a recovery page with simulated time and checks both what it shows and what it sends. A
// test puts the page on the stage with show(), reports the textures as back with restored(), and
// moves the clock with advance(). SetUp() subscribes to the bus and keeps the params of every
// pageEvent in pageEvents, in order of arrival, so a test can check the header request and the
// later page change as a sequence. The subscription captures this, so TearDown() ends it before
// the base fixture is taken down.
class PageContextRecoveryTest : public glimmet::testing::DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        services().dictionary = std::make_shared<glimmet::Dictionary>();
        services().dictionary->addWord("context-recovery-message-wait", "Please wait");
        services().dictionary->addWord("context-recovery-message-complete", "Restored");
        m_subscription = services().bus.subscribe("pageEvent", [this](CustomEvent& e) { pageEvents.push_back(e.params); });
    }

    void TearDown() override
    {
        services().bus.unsubscribe(m_subscription);
        DisplayFixture::TearDown();
    }

    std::shared_ptr<PageContextRecovery> show(const json& given)
    {
        auto page = std::make_shared<PageContextRecovery>(0, 0, given);
        stage->addChild(page);
        return page;
    }

    // Plays the part of the texture loader: the page hears the same stage event that marks the end
    // of a reload.
    static void restored() { Helper::stageEvent("texturePackEvent", {{"method", "complete"}}); }

    std::vector<json> pageEvents;

private:
    Services::Bus::SubscriptionId m_subscription = 0;
};

TEST_F(PageContextRecoveryTest, WaitsThenRestoresTheHeaderAndGoesOnToItsPage)
{
    auto page = show({{"width", 400}, {"height", 300}, {"redirectPage", "play-story"}, {"redirectParams", {{"level", 3}}}});
    EXPECT_FALSE(page->messageText());
    // No message exists right after show(); it has to be there 0.31 s later, so a quick recovery
    // need not flash it.
    advance(0.31);
    ASSERT_TRUE(page->messageText());
    EXPECT_EQ(page->messageText()->text(), "PLEASE WAIT");
    EXPECT_EQ(page->messageText()->boxWidth(), 400);
    EXPECT_EQ(page->messageText()->boxHeight(), TILE_SIZE);
    EXPECT_EQ(page->messageText()->y(), 120);
    EXPECT_EQ(page->messageText()->colour(), static_cast<std::uint32_t>(PALETTE_0[0]));

    restored();
    // The second report must change nothing: the text layer still holds one child and a single
    // restoreHeader event has been sent.
    restored();
    EXPECT_EQ(page->messageText()->text(), "RESTORED");
    EXPECT_EQ(page->layers->at("text")->numChildren(), 1);
    ASSERT_EQ(pageEvents.size(), 1u);
    EXPECT_EQ(pageEvents[0], (json{{"method", "restoreHeader"}}));

    // The two steps bracket a wait of half a second after the report: nothing new at 0.49 s, the
    // page change by 0.51 s.
    advance(0.49);
    EXPECT_EQ(pageEvents.size(), 1u);
    advance(0.02);
    ASSERT_EQ(pageEvents.size(), 2u);
    EXPECT_EQ(pageEvents[1], (json{{"method", "change"}, {"page", "play-story"}, {"params", {{"level", 3}}}}));
}

TEST_F(PageContextRecoveryTest, TexturesBackBeforeTheWaitMessageStillLeadHome)
{
    // With no redirectPage and with params that are not an object, the page must fall back to
    // "home" and an empty object.
    auto page = show({{"redirectParams", "not a record"}});
    // Reported before the wait message is due, so 0.6 s later the text must still be the completed
    // one, not overwritten by the late wait message.
    restored();
    advance(0.6);
    EXPECT_EQ(page->messageText()->text(), "RESTORED");
    ASSERT_EQ(pageEvents.size(), 2u);
    EXPECT_EQ(pageEvents[1], (json{{"method", "change"}, {"page", "home"}, {"params", json::object()}}));
}

} // namespace
