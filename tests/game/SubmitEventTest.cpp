// Tests of a played word's events: the typed word for the game's listeners, the params made only
// for those who read them, exactly as the trace has always shown them, and a bare record read back.
#include "game/SubmitEvent.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

// Follows one accepted word through the event system: it is staged on the bus, laid out as a
// params record, and read back from such a record into a submit result. Staging hands listeners
// the typed word itself; the record is filled in only when a dispatch observer is present or a
// listener subscribed without the Payload mark. The first test therefore adds its readers step by
// step, and the order of those steps matters. The later tests fix the layout of the two records
// and then go the other way, from bare params to a word.
core::SubmitResult playedWord()
{
    core::SubmitResult word;
    word.verdict = core::SubmitResult::Verdict::Accepted;
    word.word = "oat";
    word.colours = {2, 0, 4};
    word.multipliers = {1, 3, 1};
    word.score.value = 42;
    word.score.flush = true;
    word.id = 5;
    word.entry.positions = {{1, 2}, {2, 2}, {2, 3}};
    word.entry.time = 1500;
    return word;
}

TEST(SubmitEventTest, ParamsAreMadeOnlyForAnObserverOrAListenerThatReadsThem)
{
    const core::SubmitResult word = playedWord();
    std::vector<json> typedSaw;
    const core::SubmitResult* typedGot = nullptr;
    services().bus.subscribe(events::SCORE, [&](CustomEvent& event) {
        typedSaw.push_back(event.params);
        typedGot = event.submitted();
    }, {}, Services::Bus::Reads::Payload);

    // The only listener so far declares that it reads just the payload, so event.params stays an
    // empty object. The pointer check shows that the listener gets the caller's own word and not a
    // copy.
    SubmitEvent::stage(events::SCORE, word);
    EXPECT_EQ(typedGot, &word);
    EXPECT_EQ(typedSaw.back(), json::object()) << "nobody reads the params";

    const json params = SubmitEvent::params(events::SCORE, word);
    std::vector<json> observed;
    // An observer may look at the params of whatever is dispatched, so its presence alone makes
    // the stage fill the record.
    services().dispatchObservers.push_back([&](const CustomEvent& event) { observed.push_back(event.params); });
    SubmitEvent::stage(events::SCORE, word);
    EXPECT_EQ(observed.back(), params);
    EXPECT_EQ(typedSaw.back(), params) << "every listener shares the one params record";

    // The observer has to go first, or it would still ask for the record. The listener added next
    // has no Payload mark, and that alone must bring the params back.
    services().dispatchObservers.clear();
    std::vector<json> read;
    services().bus.subscribe(events::SCORE, [&](CustomEvent& event) { read.push_back(event.params); });
    SubmitEvent::stage(events::SCORE, word);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.back(), params);
}

TEST(SubmitEventTest, ParamsAreTheRecordsTheEventsAlwaysCarried)
{
    const core::SubmitResult word = playedWord();
    // The value here is 0 although the word scored 42; the 42 travels only in the score record
    // below. The Accepted verdict becomes result true with an empty error, and a position {1, 2}
    // becomes x 1, y 2.
    const json wordParams = {{"method", "submit"},
                             {"id", 5},
                             {"info",
                              {{"result", true},
                               {"error", ""},
                               {"word", "oat"},
                               {"colours", {2, 0, 4}},
                               {"multipliers", {1, 3, 1}},
                               {"positions", {{{"x", 1}, {"y", 2}}, {{"x", 2}, {"y", 2}}, {{"x", 2}, {"y", 3}}}},
                               {"value", 0},
                               {"time", 1500}}}};
    EXPECT_EQ(SubmitEvent::params(events::WORD, word), wordParams);
    // The score record is flat, without an info object, and leaves out the positions and the time.
    const json scoreParams = {{"method", "submit"}, {"value", 42}, {"word", "oat"}, {"multipliers", {1, 3, 1}},
                              {"colours", {2, 0, 4}}, {"flush", true}, {"id", 5}};
    EXPECT_EQ(SubmitEvent::params(events::SCORE, word), scoreParams);
}

TEST(SubmitEventTest, ABareRecordReadsAsTheWordItDescribes)
{
    const core::SubmitResult word = playedWord();
    for (const char* type : {events::WORD, events::SCORE}) {
        SCOPED_TRACE(type);
        const core::SubmitResult read = SubmitEvent::read(type, SubmitEvent::params(type, word));
        EXPECT_EQ(read.word, "oat");
        EXPECT_EQ(read.colours, word.colours);
        EXPECT_EQ(read.multipliers, word.multipliers);
        EXPECT_EQ(read.id, 5);
    }
    EXPECT_TRUE(SubmitEvent::read(events::WORD, SubmitEvent::params(events::WORD, word)).accepted());
    // Only the score record can give back 42 and the flush, since the word record carries neither.
    const core::SubmitResult score = SubmitEvent::read(events::SCORE, SubmitEvent::params(events::SCORE, word));
    EXPECT_EQ(score.score.value, 42);
    EXPECT_TRUE(score.score.flush);

    // What a record lacks or holds in another form reads as nothing, never as a throw.
    const core::SubmitResult misspelt = SubmitEvent::read(
        events::WORD, {{"method", "submit"}, {"info", {{"result", false}, {"error", "spelling"}, {"word", 7}, {"colours", {1, "x"}}}}});
    // The error "spelling" beside a false result gives Misspelt. The word 7 is not text and reads
    // as empty, "x" becomes 0 so that the colours keep their length of two, and the absent id
    // reads as -1.
    EXPECT_EQ(misspelt.verdict, core::SubmitResult::Verdict::Misspelt);
    EXPECT_EQ(misspelt.word, "");
    EXPECT_EQ(misspelt.colours, (std::vector<int>{1, 0}));
    EXPECT_EQ(misspelt.id, -1);
    // With text where the info object belongs there is no result or error to read, so the verdict
    // falls back to Refused. The id "5" is text and counts as absent.
    const core::SubmitResult bare = SubmitEvent::read(events::WORD, {{"method", "submit"}, {"info", "oat"}, {"id", "5"}});
    EXPECT_EQ(bare.verdict, core::SubmitResult::Verdict::Refused);
    EXPECT_TRUE(bare.colours.empty());
    EXPECT_EQ(bare.id, -1);
}

TEST(SubmitEventTest, OnlyASubmitOfTheWordAndScoreEventsHasAWord)
{
    struct Case {
        const char* type;
        json params;
        bool word;
    };
    // A word needs both the right event type and the method "submit". The second case has no info
    // at all and still counts, while the array in the last one has no method to find.
    const std::vector<Case> cases = {
        {events::SCORE, {{"method", "submit"}, {"word", "oat"}, {"value", 3}}, true},
        {events::WORD, {{"method", "submit"}}, true},
        {events::WORD, {{"method", "hide"}}, false},
        {events::NOTIFICATION, {{"method", "submit"}}, false},
        {events::SCORE, json::array(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.params.dump());
        const CustomEvent event {c.type, c.params, false, false};
        EXPECT_EQ(event.submitted() != nullptr, c.word);
        if (c.word) {
            // Equal addresses mean that the word read from the params is kept with the event
            // instead of being built again on each call.
            EXPECT_EQ(event.submitted(), event.submitted()) << "read once";
        }
    }
}

} // namespace
} // namespace glimmet
