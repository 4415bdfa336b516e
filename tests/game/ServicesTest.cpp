// Tests of the services object: the current one and its guards, what a fresh one answers, and its observers.
#include "game/Services.hpp"

#include "core/LetterTable.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet {
namespace {

// Each Services is declared before its guard, so the guard goes first and the services before it
// are current again by the time the object is destroyed.
TEST(ServicesTest, GuardsNestAndTheServicesBeforeComeBackWhenTheyGo)
{
    Services* const outer = &services();
    {
        Services inner;
        const Services::Current guard(inner);
        EXPECT_EQ(&services(), &inner);
        {
            Services innermost;
            const Services::Current second(innermost);
            EXPECT_EQ(&services(), &innermost);
        }
        EXPECT_EQ(&services(), &inner);
    }
    EXPECT_EQ(&services(), outer);
}

// Each lookup has its own answer for nothing loaded: MISSING for a word, null for a texture,
// "none" for data, and the core letter number for a glyph. The sound calls are accepted and leave
// no music playing, so they need no check beforehand.
TEST(ServicesTest, AFreshObjectAnswersEveryReaderBeforeAnythingLoads)
{
    EXPECT_EQ(Helper::word("menu-label-play"), Dictionary::MISSING);
    EXPECT_EQ(Helper::colour("white"), 0xFFFFFF);
    EXPECT_EQ(Assets::glyphFor("Q"), core::LetterTable::numberFromCharacter("Q"));
    EXPECT_EQ(Assets::getTexture("letters", 0), nullptr);
    services().sounds->playSound("Tick");
    services().sounds->playMusic("menu");
    EXPECT_EQ(services().sounds->musicPlaying(), "");
    EXPECT_EQ(services().api->getData("info"), "none");

    // The records store lives in memory until the application opens the device's one.
    const int number = services().cookie->createNewUser("Ann");
    services().cookie->loginUser(number);
    EXPECT_TRUE(services().cookie->save());
    // The user was created as "Ann"; true asks for the name in capitals.
    EXPECT_EQ(services().cookie->getUserName(true), "ANN");
}

using ServicesMediaTest = testing::DisplayFixture;

TEST_F(ServicesMediaTest, ReleasedMediaLeaveSilentServicesBehind)
{
    // Without this check, the null texture below could also mean that none was ever loaded.
    ASSERT_NE(Assets::getTexture("letters", 0), nullptr);
    Assets::releaseMedia();
    EXPECT_EQ(Assets::getTexture("letters", 0), nullptr);
    // The sounds object must still take calls after the release, though its track lists are empty.
    services().sounds->playSound("Tick");
    EXPECT_TRUE(services().sounds->tracks("menu").empty());
}

TEST(ServicesTest, ObserversSeeADispatchBeforeItsListenersAndEverySinkGetsEveryLogLine)
{
    std::vector<std::string> seen;
    // The observer gets the event as const, so it can watch a dispatch but not alter what the
    // listeners receive.
    services().dispatchObservers.push_back([&](const CustomEvent& event) { seen.push_back("observer " + event.type); });
    const auto id = services().bus.subscribe("testEvent", [&](CustomEvent& event) { seen.push_back("listener " + event.type); });
    Helper::stageEvent("testEvent");
    services().bus.unsubscribe(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"observer testEvent", "listener testEvent"}));

    std::vector<std::string> first, second;
    // Logged while no sink is registered, so neither list below may hold it: sinks get no earlier
    // lines.
    Helper::log("nobody listens");
    services().logSinks.push_back([&](const std::string& line) { first.push_back(line); });
    services().logSinks.push_back([&](const std::string& line) { second.push_back(line); });
    Helper::log("a line");
    EXPECT_EQ(first, std::vector<std::string>{"a line"});
    EXPECT_EQ(second, std::vector<std::string>{"a line"});
}

} // namespace
} // namespace glimmet
