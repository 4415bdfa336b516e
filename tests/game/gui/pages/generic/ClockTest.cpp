// Tests of the clock: what it shows for a count, when it warns and ends, where its parts stand,
// and moves, fades and tear-down that carry or stop all of them.
#include "game/gui/pages/generic/Clock.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;

// Runs a Clock on the toolkit's simulated time and watches it from outside: through the notices on
// the event bus, the glyphs of its digits, and the parts it places in the display layers. Notices
// have to be recorded before time advances, since they are collected as they are sent. The helpers
// turn notices and digits into plain lists and texts that can be compared whole. The last tests
// cover a clock that leaves the display, also from within its own notice.
class ClockTest : public testing::ToolkitFixture {
protected:
    // The size is fixed here and overrides any in the config, because the expected positions
    // depend on it.
    std::shared_ptr<Clock> makeClock(json config)
    {
        config["width"] = 600;
        config["height"] = 50;
        return add<Clock>(0, 0, std::move(config));
    }

    // The methods of the clock's notices after that many whole seconds.
    std::vector<std::string> noticesAfter(const std::shared_ptr<std::vector<json>>& notices, int seconds)
    {
        // Time goes second by second, so the clock gets to tick at each count on the way.
        for (int i = 0; i < seconds; ++i)
            advance(1);
        std::vector<std::string> methods;
        for (const auto& notice : *notices)
            methods.push_back(notice.value("method", ""));
        return methods;
    }

    // The comma keeps glyph numbers apart; without it 1 and 12 would read the same as 11 and 2.
    static std::string shown(const Clock& clock)
    {
        std::string text;
        for (const auto& digit : clock.digits())
            text += std::to_string(digit->letter()) + ",";
        return text;
    }

    // Gives the same form as shown(). Colons are skipped because the separators are texts of their
    // own and not among the clock's digits.
    static std::string glyphsOf(const std::string& digits)
    {
        std::string text;
        for (char c : digits)
            if (c != ':')
                text += std::to_string(Assets::glyphFor(std::string(1, c))) + ",";
        return text;
    }
};

TEST_F(ClockTest, CountsReadAsHoursMinutesAndSeconds)
{
    // 3700 is 1 hour, 1 minute and 40 seconds. From 100 hours on, only the first two figures of
    // the hours remain: 360000 is 100 hours and reads 10, and 4003600 is 1112:06:40 and reads
    // 11:06:40.
    const std::vector<std::pair<long long, const char*>> cases = {
        {0, "00:00:00"},       {59, "00:00:59"},      {3599, "00:59:59"},     {3700, "01:01:40"},
        {359999, "99:59:59"},  {360000, "10:00:00"},  {4003600, "11:06:40"}, {-5, "00:00:00"},
    };
    for (const auto& [count, expected] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(Clock::digitsOf(count), expected);
    }
}

TEST_F(ClockTest, WarnsOnlyWhenATickReachesTheWarningAndEndsAtZero)
{
    struct Case {
        const char* name;
        json seconds;
        json warning;
        int after;
        std::vector<std::string> expected;
    };
    // A warning at 120 from 3700 falls on tick 3580; one tick earlier 121 are left. A clock
    // created at its warning count never ticks onto it, so only the end is sent. Counts that are
    // negative or not numbers act as 0 and end on the first tick, and running on past zero repeats
    // nothing.
    const std::vector<Case> cases = {
        {"one second before the warning", 3700, 120, 3579, {}},
        {"at the warning", 3700, 120, 3580, {events::method::WARNING}},
        {"at zero", 3700, 120, 3700, {events::method::WARNING, events::method::END}},
        {"long after zero", 3700, 120, 3800, {events::method::WARNING, events::method::END}},
        {"created at its warning", 5, 5, 10, {events::method::END}},
        {"no warning set", 3, -1, 3, {events::method::END}},
        {"created at zero, before its first tick", 0, -1, 0, {}},
        {"created at zero", 0, -1, 1, {events::method::END}},
        {"a negative count", -20, 5, 1, {events::method::END}},
        {"a count that is not a number", "soon", 5, 1, {events::method::END}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto notices = record(events::CLOCK);
        auto clock = makeClock({{"seconds", c.seconds}, {"warning", c.warning}});
        EXPECT_EQ(noticesAfter(notices, c.after), c.expected);
        // Takes the ticker away too, so this clock sends nothing into the next case.
        clock->removeFromParent();
    }
}

TEST_F(ClockTest, DigitsFollowTheCountAtEachTick)
{
    auto clock = makeClock({{"seconds", 3700}, {"warning", 120}});
    EXPECT_EQ(shown(*clock), glyphsOf("01:01:40"));
    advance(1);
    EXPECT_EQ(shown(*clock), glyphsOf("01:01:39"));
    // With the tick above this makes 101 seconds, leaving 3599, so the count crosses the full hour
    // and hours, minutes and seconds all change.
    for (int i = 0; i < 100; ++i)
        advance(1);
    EXPECT_EQ(shown(*clock), glyphsOf("00:59:59"));
}

TEST_F(ClockTest, DigitsAreRightAlignedWithSeparatorsAfterTheHoursAndMinutes)
{
    // Tile size 60: gap 2, separator 15, right margin 10, one digit 30.
    auto clock = makeClock({{"seconds", 1}});
    // Counted from the right: 600 - 10 - 30 = 560, then 560 - 2 - 30 = 528. Across a separator the
    // step is 15 + 30, which gives 483, with no extra gap.
    const std::vector<float> expected = {374, 406, 451, 483, 528, 560};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(clock->digits()[i]->x(), expected[i]);
    }
    EXPECT_FLOAT_EQ(clock->icon()->x(), 0);
    EXPECT_EQ(clock->icon()->config["letter"], Assets::iconFor("clock"));
    const auto& texts = layer("text");
    ASSERT_EQ(texts.numChildren(), 2u);
    // Each separator starts where the digit before it ends: 406 + 30 = 436 and 483 + 30 = 513.
    EXPECT_FLOAT_EQ(texts.getChildAt(0)->x(), 436);
    EXPECT_FLOAT_EQ(texts.getChildAt(1)->x(), 513);
}

TEST_F(ClockTest, MovesAndFadesCarryEveryPart)
{
    auto clock = makeClock({{"seconds", 10}});
    // Both lists are filled in the same order, so one index finds a part and its old position.
    std::vector<engine::DisplayObject*> parts;
    std::vector<float> before;
    for (const char* name : {"quads", "text"})
        for (const auto& part : layer(name).children()) {
            parts.push_back(part.get());
            before.push_back(part->x());
        }
    ASSERT_EQ(parts.size(), 11u) << "icon, six digits, two lines, two separators";
    // The clock was created at x 0, so each part must shift by the full 50.
    clock->setX(50);
    clock->setAlpha(0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(parts[i]->x(), before[i] + 50);
        EXPECT_FLOAT_EQ(parts[i]->alpha(), 0);
    }
}

TEST_F(ClockTest, LeavingTheDisplayStopsTheTickerAndTakesThePartsAway)
{
    auto notices = record(events::CLOCK);
    auto clock = makeClock({{"seconds", 2}});
    clock->removeFromParent();
    // Five seconds is well past the count of 2, so a ticker still running would have sent its end
    // by now.
    EXPECT_EQ(noticesAfter(notices, 5), std::vector<std::string>());
    EXPECT_EQ(layer("quads").numChildren() + layer("graphics").numChildren() + layer("text").numChildren(), 0u);
}

TEST_F(ClockTest, AListenerMayTakeTheClockAwayWhenItEnds)
{
    auto clock = makeClock({{"seconds", 1}});
    // The listener drops the test's only handle while the clock is still sending its notice, so
    // the clock must be able to finish that tick after its removal.
    services().bus.subscribe(events::CLOCK, [&clock](CustomEvent&) {
        clock->removeFromParent();
        clock.reset();
    });
    advance(1);
    EXPECT_EQ(clock, nullptr);
    // One more second with the clock gone: a second notice would make the listener call through an
    // empty pointer.
    advance(1);
}

} // namespace
} // namespace glimmet
