// Tests of the record keeping on scored words: counts, longest and best words per mode and
// overall, notices for new overall records, words wrong, the tutorial, and the award check.
#include "game/gui/notifications/NotificationHandler.hpp"

#include "game/Services.hpp"
#include "game/gui/notifications/NotificationFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::Helper;
using glimmet::Record;
using nlohmann::json;

namespace {

// Sends scored words as stage events and checks what the handler writes to the user's data and
// which notices it raises. A word with a positive value is accepted and can set records both for
// the current mode and for the group "all"; zero or less counts as wrong. Notices are observed as
// events, so they can be read at once without waiting for banners. A test sets the game type
// first, then stores any earlier records, then scores.
class NotificationRecordsTest : public glimmet::testing::NotificationFixture {
protected:
    void SetUp() override
    {
        NotificationFixture::SetUp();
        // Recording starts after the base set-up, so the list holds what the test itself brings
        // about.
        notices = record("notificationEvent");
    }

    static void score(const std::string& word, long long value, bool flush = false)
    {
        json multipliers = json::array();
        json colours = json::array();
        for (std::size_t i = 0; i < word.size(); ++i) {
            // The first letter gets multiplier 2 and the others 1, while colours run from 0 to 4
            // and start over: "glimmer" gives 2,1,1,1,1,1,1 and 0,1,2,3,4,0,1. Uneven values show
            // whether they are carried over in order.
            multipliers.push_back(i == 0 ? 2 : 1);
            colours.push_back(static_cast<int>(i % 5));
        }
        Helper::stageEvent("scoreEvent", {{"method", "submit"}, {"value", value}, {"word", word}, {"multipliers", multipliers},
                                          {"colours", colours}, {"flush", flush}, {"id", 1}});
    }

    static json wordRecord(const std::string& word, long long value)
    {
        // Must build the same multipliers and colours as score does, because stored records are
        // compared whole. Change the two together.
        json multipliers = json::array();
        json colours = json::array();
        for (std::size_t i = 0; i < word.size(); ++i) {
            multipliers.push_back(i == 0 ? 2 : 1);
            colours.push_back(static_cast<int>(i % 5));
        }
        return {{"word", word}, {"multipliers", multipliers}, {"colours", colours}, {"value", value}};
    }

    // Counters come back as text, such as "7", and word records as objects, so expected values
    // must have the matching type.
    static json data(const std::string& group, const std::string& field) { return services().cookie->getUserGameData(group, field); }
    static void store(const std::string& group, const std::string& field, json value)
    {
        services().cookie->saveUserGameData(group, field, std::move(value));
    }

    // The notices added since the fixture started, in order.
    std::vector<json> added() const
    {
        // Events of other methods, such as setGameType, are left out. A notice without info is
        // kept as null, so it still counts.
        std::vector<json> infos;
        for (const auto& params : *notices)
            if (Record::text(params, "method") == "add")
                infos.push_back(params.value("info", json()));
        return infos;
    }

    std::vector<std::string> noticeLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& info : added())
            labels.push_back(Record::text(info, "label"));
        return labels;
    }

    // Cleared in place between cases, never replaced, so that the recorder goes on filling the
    // same list.
    std::shared_ptr<std::vector<json>> notices;
};

} // namespace

TEST_F(NotificationRecordsTest, AnAcceptedWordIsCountedAndItsNewOverallRecordsAnnounced)
{
    setGameType("story");
    // One word short of the award over all modes.
    store("all", "words", std::to_string(AWARD_WORDS - 1));
    // The count over all modes goes from 4 to 5 with this word, which completes the award, while
    // the story's own count only reaches 1.
    score("glimmer", 42, true);

    for (const char* group : {"story", "all"}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(data(group, "letters"), "7");
        EXPECT_EQ(data(group, "flushes"), "1");
        EXPECT_EQ(data(group, "words-ln-7"), "1");
        EXPECT_EQ(data(group, "word-long"), wordRecord("glimmer", 42));
        EXPECT_EQ(data(group, "word-best"), wordRecord("glimmer", 42));
    }
    EXPECT_EQ(data("story", "words"), "1");
    EXPECT_EQ(data("all", "words"), std::to_string(AWARD_WORDS));

    // The records first, then the award the word completed.
    ASSERT_EQ(noticeLabels(),
              (std::vector<std::string>{"NEW LONGEST WORD: 7 LETTERS", "NEW BEST WORD: 42 POINTS", "AWARD UNLOCKED"}));
    // Reading the first notice is possible because the ASSERT above has made sure that there are
    // three.
    const json longest = added()[0];
    EXPECT_EQ(longest["labelSub"], "");
    // The notice shows the word in capitals, though the record keeps it as it was scored.
    EXPECT_EQ(longest["displayNumber"], "GLIMMER");
    EXPECT_EQ(longest["multipliers"], wordRecord("glimmer", 42)["multipliers"]);
    EXPECT_EQ(longest["colours"], wordRecord("glimmer", 42)["colours"]);
    EXPECT_EQ(longest["hasBigTile"], false);
    // The handler queued its own notices like any other.
    EXPECT_EQ(handler->lastColour(), 2);
}

TEST_F(NotificationRecordsTest, WordRecordsAreReplacedOnlyWhenBeatenAndAnnouncedOnlyOverall)
{
    struct Stored {
        json modeLong, allLong, modeBest, allBest;
    };
    struct Case {
        const char* name;
        Stored stored;
        const char* word;
        long long value;
        // Which of mode long, all long, mode best, all best end up holding the new word.
        bool replaced[4];
        std::vector<std::string> labels;
    };
    // In the first case "abcde" with 5 points beats the mode's "abc" with 3 but not the overall
    // "abcdefgh" with 90, so it is stored without a notice. In the fourth, 30 points beat a best
    // word that has no value but not the text "50", so only the longest word is announced.
    const std::vector<Case> cases = {
        {"longer than the mode's words only",
         {wordRecord("abc", 3), wordRecord("abcdefgh", 90), wordRecord("abc", 3), wordRecord("abcdefgh", 90)},
         "abcde", 5, {true, false, true, false}, {}},
        {"ties keep the stored words",
         {wordRecord("tree", 10), wordRecord("tree", 10), wordRecord("tree", 10), wordRecord("tree", 10)},
         "bark", 10, {false, false, false, false}, {}},
        {"shorter and lower keep them too",
         {wordRecord("tree", 10), wordRecord("tree", 10), wordRecord("tree", 10), wordRecord("tree", 10)},
         "ox", 9, {false, false, false, false}, {}},
        {"a record without a word is beaten; a value kept as text still counts",
         {json::object(), {{"word", ""}}, {{"word", "tree"}}, {{"word", "tree"}, {"value", "50"}}},
         "bark", 30, {true, true, true, false}, {"NEW LONGEST WORD: 4 LETTERS"}},
        {"overall records beaten, mode records not",
         {wordRecord("abcdefgh", 90), wordRecord("abc", 3), wordRecord("abcdefgh", 90), wordRecord("abc", 3)},
         "abcde", 5, {false, true, false, true}, {"NEW LONGEST WORD: 5 LETTERS", "NEW BEST WORD: 5 POINTS"}},
    };
    setGameType("timetrial");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices->clear();
        // The order here must match that of before and of replaced, as all three are read with the
        // same index.
        const std::pair<const char*, const char*> slots[] = {
            {"timetrial", "word-long"}, {"all", "word-long"}, {"timetrial", "word-best"}, {"all", "word-best"}};
        const json before[] = {c.stored.modeLong, c.stored.allLong, c.stored.modeBest, c.stored.allBest};
        // All four records are written again for each case, so nothing won in one case carries
        // over to the next.
        for (std::size_t i = 0; i < 4; ++i)
            store(slots[i].first, slots[i].second, before[i]);
        score(c.word, c.value);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(slots[i].first) + " " + slots[i].second);
            // A record is either replaced whole or left exactly as it was; the value stored as the
            // text "50" must not come back as a number.
            EXPECT_EQ(data(slots[i].first, slots[i].second), c.replaced[i] ? wordRecord(c.word, c.value) : before[i]);
        }
        std::vector<std::string> labels;
        // Word counts do carry over between the cases. The fifth accepted word reaches
        // AWARD_WORDS, so the award turns up in the last case and is left out of the comparison.
        for (const auto& label : noticeLabels())
            if (label != "AWARD UNLOCKED")
                labels.push_back(label);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(NotificationRecordsTest, ARejectedWordCountsAsWrongInTheModeAndOverall)
{
    setGameType("timetrial");
    long long expected = 0;
    // A misspelt word costs points; a repeated or too short one scores nothing.
    for (long long value : {-8LL, 0LL}) {
        SCOPED_TRACE(value);
        score("glimer", value);
        ++expected;
        EXPECT_EQ(data("timetrial", "words-wrong"), std::to_string(expected));
        EXPECT_EQ(data("all", "words-wrong"), std::to_string(expected));
        // The count of accepted words stays at 0 and no longest word is stored, so a wrong word
        // touches nothing but its own counter.
        EXPECT_EQ(data("all", "words"), "0");
        EXPECT_EQ(data("all", "word-long"), json::object());
    }
    EXPECT_TRUE(noticeLabels().empty());
}

TEST_F(NotificationRecordsTest, TutorialWordsLeaveTheRecordsAloneButTheAwardsAreStillChecked)
{
    setGameType("tutorial");
    // A copy of all the records, so that a change in any group or field would show.
    const json before = services().cookie->getUserData("records");
    score("glimmer", 42, true);
    score("glimer", -8);
    EXPECT_EQ(services().cookie->getUserData("records"), before);
    EXPECT_TRUE(noticeLabels().empty());

    // Completed elsewhere meanwhile: the next tutorial word's check announces it.
    store("all", "words", std::to_string(AWARD_WORDS));
    score("tree", 4);
    EXPECT_EQ(noticeLabels(), (std::vector<std::string>{"AWARD UNLOCKED"}));
}

TEST_F(NotificationRecordsTest, WithoutACurrentProfileNothingIsKeptOrAnnounced)
{
    // Ann is the only user created, so this id belongs to nobody. Both an accepted and a wrong
    // word must get through without a profile to write to.
    services().cookie->saveData("userID", "3");
    setGameType("story");
    score("glimmer", 42);
    score("glimer", -8);
    EXPECT_TRUE(noticeLabels().empty());
}
