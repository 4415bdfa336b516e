// Secure random range, device sizes, URL filtering.
#include "engine/platform/Device.hpp"
#include "engine/platform/SecureRandom.hpp"
#include "engine/platform/UrlOpener.hpp"

#include <gtest/gtest.h>
#include <set>

namespace glimmet::engine {
namespace {

// Checks three services in turn: the range and spread of the random numbers, the screen size that
// wins, and which URLs the opener accepts. Device and UrlOpener are set through static calls, so
// what a test sets stays in force until it is set again.
TEST(SecureRandomTest, StaysInTheHalfOpenUnitRangeAndVaries)
{
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        const double value = SecureRandom::uniform01();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        seen.insert(value);
    }
    // Leaves room for up to nine repeats in 1000 draws, while a constant or coarse source still
    // fails.
    EXPECT_GT(seen.size(), 990u);
}

TEST(DeviceTest, SetScreenSizeWinsAndCanBeCleared)
{
    Device::setScreenSize({1280, 800});
    EXPECT_EQ(Device::screenSize().width, 1280);
    EXPECT_EQ(Device::screenSize().height, 800);
    EXPECT_NE(Device::capabilities().find("1280x800"), std::string::npos);
    // A size of 0 by 0 clears the set one. The fallback is only asked to be positive, not to equal
    // the window size.
    Device::setScreenSize({0, 0});
    Device::setWindowSize({800, 480});
    const ScreenSize fallback = Device::screenSize();
    EXPECT_GT(fallback.width, 0);
    EXPECT_GT(fallback.height, 0);
}

TEST(UrlOpenerTest, OpensOnlyWebAddresses)
{
    UrlOpener::setHeadless(true);
    std::vector<std::string> warnings;
    UrlOpener::setLog([&](std::string_view message) { warnings.emplace_back(message); });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, a host has to follow it, and a space or line
    // break refuses the URL.
    const Case cases[] = {
        {"https://twitter.com/intent/tweet?text=GLIMMET", true},
        {"HTTP://example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"http:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A refused URL has to leave the last request as it was.
        const std::string before = UrlOpener::lastRequested();
        EXPECT_EQ(UrlOpener::open(c.url), c.opens);
        EXPECT_EQ(UrlOpener::lastRequested(), c.opens ? std::string(c.url) : before);
    }
    // Two of the nine rows open, and each of the other seven warns once.
    EXPECT_EQ(warnings.size(), 7u);
    // The log function refers to the local list, so it is taken off before that list goes.
    UrlOpener::setLog({});
}

} // namespace
} // namespace glimmet::engine
