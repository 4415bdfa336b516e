// The protocol over real HTTP: every action's fields and JSON types, and the transport-level refusals.
#include "server/HttpServer.hpp"
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>

#include <set>

namespace glimmet::server::test {
namespace {

using json = nlohmann::json;

// A new enumerator needs its own case in expectFields: that switch has no default, so a value of
// an unhandled kind would pass with only its presence checked.
enum class Kind { Number, Text, Object, List };

// Every named field is there with its JSON type; nothing else is checked.
void expectFields(const json& record, const std::vector<std::pair<const char*, Kind>>& fields)
{
    // The trace puts the field's name into each failure below it, since the macros would otherwise
    // report the same few source lines for every field.
    for (const auto& [name, kind] : fields) {
        SCOPED_TRACE(name);
        // This must be the fatal check: at() on a missing key throws. It returns from this helper
        // only, so the record's remaining fields go unchecked while the calling test carries on.
        ASSERT_TRUE(record.contains(name)) << record;
        const json& value = record.at(name);
        switch (kind) {
        case Kind::Number:
            // True for signed and unsigned integers but false for floating point, so a time sent
            // as 60.0 instead of 60 fails here.
            EXPECT_TRUE(value.is_number_integer()) << value;
            break;
        case Kind::Text:
            EXPECT_TRUE(value.is_string()) << value;
            break;
        case Kind::Object:
            EXPECT_TRUE(value.is_object()) << value;
            break;
        case Kind::List:
            EXPECT_TRUE(value.is_array()) << value;
            break;
        }
    }
}

// Part of the tournament object in the answers to info, entry-init and save alike, whatever
// fullData says.
const std::vector<std::pair<const char*, Kind>> TOURNAMENT = {{"id", Kind::Number}, {"cycle", Kind::Number}, {"date", Kind::Text},
    {"title", Kind::Text}, {"time", Kind::Number}, {"seconds-left", Kind::Number}, {"user-status", Kind::Number}};
// Comes on top of TOURNAMENT: info adds these with fullData 1 only, while entry-init and save
// answer them without being asked.
const std::vector<std::pair<const char*, Kind>> FULL = {{"grid", Kind::Text}, {"params", Kind::Text}};
// The player's own saved game as info and save report it. The place is called position here but
// rank in tournament-results.
const std::vector<std::pair<const char*, Kind>> ENTRY = {
    {"position", Kind::Number}, {"suffix", Kind::Text}, {"score", Kind::Number}, {"words", Kind::Number}};

class ServiceProtocolTest : public TestService {
protected:
    // Tests that need other settings call stop(), change m_config and call start() again, because
    // the service is built from the configuration in start().
    void SetUp() override { start(); }
};

TEST_F(ServiceProtocolTest, EveryActionAnswersItsFieldsWithTheirTypes)
{
    // Asked before the player has entered, so user-status starts at 0. The test then follows one
    // player through 1, entry opened, to 2, entry saved; its steps depend on that order.
    const Reply brief = post("tournament-info", {{"fullData", "0"}});
    ASSERT_EQ(brief.code(), "OK") << brief.body;
    expectFields(brief.response()["tournament"], TOURNAMENT);
    EXPECT_FALSE(brief.response()["tournament"].contains("grid")) << "grid only with fullData 1";
    expectFields(brief.response()["user"]["results"], {{"wins", Kind::Number}, {"draws", Kind::Number}});
    EXPECT_EQ(brief.response()["tournament"]["date"], "01-12-2026");
    // The test clock stands ten seconds into the hour when the service starts, which leaves 3590
    // of the 3600 seconds.
    EXPECT_EQ(brief.response()["tournament"]["seconds-left"], 3600 - 10);
    EXPECT_EQ(brief.response()["tournament"]["user-status"], 0);

    const Reply full = post("tournament-info", {{"fullData", "1"}});
    expectFields(full.response()["tournament"], FULL);

    const auto [tournament, entry] = enter(1);
    // Repeats the init that enter(1) has just made, for the same player. It must hand back the
    // pending entry, not open another.
    const Reply again = post("tournament-entry-init", {{"tournament", std::to_string(tournament)}, {"dictionary", LANGUAGE}});
    expectFields(again.response()["tournament"], TOURNAMENT);
    expectFields(again.response()["tournament"], FULL);
    expectFields(again.response()["tournament"], {{"entry-id", Kind::Number}});
    EXPECT_EQ(again.response()["tournament"]["user-status"], 1) << "the status before the call: pending";
    EXPECT_EQ(again.response()["tournament"]["entry-id"], entry) << "no second entry";

    const std::string words = oneWord();
    // replayedScore sends a save of its own first, which is refused for its wrong score. The entry
    // is therefore still pending when this save arrives, and the answer below shows status 1.
    const Reply saved = saveEntry(tournament, entry, replayedScore(tournament, entry, words, 1), words, 1);
    ASSERT_EQ(saved.code(), "OK") << saved.body;
    EXPECT_EQ(saved.response()["entry-saved"], "OK");
    expectFields(saved.response()["tournament"], TOURNAMENT);
    expectFields(saved.response()["tournament"], FULL);
    expectFields(saved.response()["tournament"]["entry"], ENTRY);
    EXPECT_EQ(saved.response()["tournament"]["user-status"], 1) << "as the entry stood when the save arrived";
    EXPECT_EQ(saved.response()["tournament"]["entry"]["position"], 1);
    EXPECT_EQ(saved.response()["tournament"]["entry"]["words"], 1);

    // The same question as at the start of the test, now after the save: the status has moved on
    // to 2 and the tournament carries the player's entry.
    const Reply entered = post("tournament-info", {{"fullData", "0"}});
    EXPECT_EQ(entered.response()["tournament"]["user-status"], 2);
    expectFields(entered.response()["tournament"]["entry"], ENTRY);

    const Reply list = post("tournament-list", {});
    ASSERT_EQ(list.code(), "OK");
    EXPECT_EQ(list.response()["items"], json::array({"01-12-2026"}));

    const Reply results = post("tournament-results", {{"date", "01-12-2026"}});
    ASSERT_EQ(results.code(), "OK") << results.body;
    EXPECT_EQ(results.response()["date"], "01-12-2026");
    // Fatal, because the next line takes element 0.
    ASSERT_EQ(results.response()["tournaments"].size(), 1u);
    const json& result = results.response()["tournaments"][0];
    // Two different fields are called me: here an object with the asking player's own place, in
    // each listed entry a text flag, "1" for that player's row and "0" for others.
    expectFields(result, {{"id", Kind::Number}, {"cycle", Kind::Number}, {"title", Kind::Text}, {"seconds-left", Kind::Number},
                             {"entries-total", Kind::Number}, {"me", Kind::Object}, {"entries", Kind::List}});
    expectFields(result["me"], {{"rank", Kind::Number}, {"suffix", Kind::Text}});
    ASSERT_EQ(result["entries"].size(), 1u);
    expectFields(result["entries"][0],
        {{"rank", Kind::Number}, {"suffix", Kind::Text}, {"name", Kind::Text}, {"score", Kind::Number}, {"me", Kind::Text}});
    EXPECT_EQ(result["entries"][0]["me"], "1");
    EXPECT_EQ(result["entries"][0]["name"], "Player 1");
    expectFields(results.response()["user"]["results"], {{"wins", Kind::Number}, {"draws", Kind::Number}});
}

TEST_F(ServiceProtocolTest, TransportProblemsGetTheirStatusAndTheEnvelope)
{
    // Valid fields of a known player, so in the POST cases the refusal can only come from the path
    // or the size, not from a bad field.
    const std::string fields = "fullData=0&id=" + playerId(1) + "&name=A";
    // The oversized body needs no exact count: its padding alone is BODY_LIMIT bytes, so the
    // fields and "&pad=" before it push the total over the cap.
    const struct {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        int status;
        const char* code;
    } cases[] = {
        {"not POST", "GET", "/tournament-info.php", "", 405, "bad-method"},
        {"an unknown action", "POST", "/tournament-delete.php", fields, 404, "unknown-action"},
        {"a path of another form", "POST", "/tournament-info", fields, 404, "unknown-action"},
        {"a body over the cap", "POST", "/tournament-info.php", fields + "&pad=" + std::string(HttpServer::BODY_LIMIT, 'x'), 413, "too-large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Uses raw because post() can only build a POST to an action's .php path.
        const Reply reply = raw(c.method, c.path, c.body);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.code(), c.code);
        // Even a refusal at this level keeps the envelope: a code, and a response that is an empty
        // object rather than missing.
        EXPECT_EQ(reply.response(), json::object());
    }
    // Long word data is well within the cap, beyond the 8 KiB an HTTP library's own form parsing takes.
    EXPECT_EQ(raw("POST", "/tournament-info.php", fields + "&pad=" + std::string(20000, 'x')).code(), "OK");
}

TEST_F(ServiceProtocolTest, AMissingOrMalformedFieldIsNamed)
{
    // Each case spoils one field and expects its name back. The ids of 1 need not exist, as the
    // fields are judged before any tournament or entry is looked up. 31-02-2026 has the right form
    // but is no calendar date, and klingon has a plausible form but no dictionary in the test
    // assets.
    const struct {
        const char* action;
        Fields fields;
        const char* field;
    } cases[] = {
        {"tournament-info", {}, "fullData"},
        {"tournament-info", {{"fullData", "yes"}}, "fullData"},
        {"tournament-entry-init", {{"dictionary", LANGUAGE}}, "tournament"},
        {"tournament-entry-init", {{"tournament", "1x"}, {"dictionary", LANGUAGE}}, "tournament"},
        {"tournament-entry-init", {{"tournament", "1"}}, "dictionary"},
        {"tournament-entry-init", {{"tournament", "1"}, {"dictionary", "../tiny"}}, "dictionary"},
        {"tournament-entry-init", {{"tournament", "1"}, {"dictionary", "klingon"}}, "dictionary"},
        {"tournament-entry-save", {{"entry", "1"}, {"score", "0"}, {"scoreData", ""}}, "tournament"},
        {"tournament-entry-save", {{"tournament", "1"}, {"score", "0"}, {"scoreData", ""}}, "entry"},
        {"tournament-entry-save", {{"tournament", "1"}, {"entry", "1"}, {"scoreData", ""}}, "score"},
        {"tournament-entry-save", {{"tournament", "1"}, {"entry", "1"}, {"score", "0"}}, "scoreData"},
        {"tournament-results", {}, "date"},
        {"tournament-results", {{"date", "31-02-2026"}}, "date"},
        {"tournament-results", {{"date", "2026-12-01"}}, "date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " without a good " + c.field);
        const Reply reply = post(c.action, c.fields);
        // Unlike the transport refusals, a bad field is answered with HTTP status 200; only the
        // code in the envelope tells it apart.
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code(), "bad-field");
        EXPECT_EQ(reply.response(), json({{"field", c.field}}));
    }

    // These bodies are written out by hand because post() adds an id and a name to every request.
    // The second case drops the id's first digit and appends a 0: the length stays 36, but every
    // dash moves one place to the left.
    const struct {
        const char* what;
        std::string body;
        const char* field;
    } identities[] = {
        {"no id", "fullData=0&name=A", "id"},
        {"an id not in the game's form", "fullData=0&name=A&id=" + playerId(1).substr(1) + "0", "id"},
        {"a lower-case id", "fullData=0&name=A&id=0000abcd-0000-4000-8000-000000000001", "id"},
        {"no name", "fullData=0&id=" + playerId(1), "name"},
    };
    for (const auto& c : identities) {
        SCOPED_TRACE(c.what);
        const Reply reply = raw("POST", "/tournament-info.php", c.body);
        EXPECT_EQ(reply.code(), "bad-field");
        EXPECT_EQ(reply.response(), json({{"field", c.field}}));
    }
}

TEST_F(ServiceProtocolTest, UnknownTournamentsAndEntriesAreRefused)
{
    EXPECT_EQ(post("tournament-entry-init", {{"tournament", "999"}, {"dictionary", LANGUAGE}}).code(), "no-tournament");
    // An empty scoreData passes the field check, and only leaving the field out is an error, so
    // this request gets as far as the tournament lookup.
    EXPECT_EQ(saveEntry(999, 1, 0, "", 1).code(), "no-tournament");
    // The id of a tournament that exists is needed here, or the save below would stop at
    // no-tournament and never reach the entry check.
    const long long tournament = post("tournament-info", {{"fullData", "0"}}).response()["tournament"]["id"].get<long long>();
    EXPECT_EQ(saveEntry(tournament, 999, 0, "", 1).code(), "no-entry") << "a save with no init";
}

TEST_F(ServiceProtocolTest, NoEntryOpensWhenTheGameWouldNotFitBeforeTheClose)
{
    // The hour's tournament has 59 s left: less than its 60 s game.
    m_clock.advance(3600 - 10 - 59);
    // The clock now stands at 10 + 3531 = 3541 seconds into the hour. The tournament is still
    // offered, although nobody can start a game in it any more.
    const Reply info = post("tournament-info", {{"fullData", "0"}});
    const long long tournament = info.response()["tournament"]["id"].get<long long>();
    // Not an error: the init answers OK and says there is no entry by an entry-id of 0, so a
    // caller has to look at the id and not just the code.
    const Reply init = post("tournament-entry-init", {{"tournament", std::to_string(tournament)}, {"dictionary", LANGUAGE}});
    EXPECT_EQ(init.code(), "OK");
    EXPECT_EQ(init.response()["tournament"]["user-status"], 0);
    EXPECT_EQ(init.response()["tournament"]["entry-id"], 0);
    EXPECT_EQ(post("tournament-info", {{"fullData", "0"}}).response()["tournament"]["user-status"], 0) << "still not entered";
}

TEST_F(ServiceProtocolTest, InfoOffersThePlayableTournamentThatClosesSoonest)
{
    // The running service does not pick up new cycles, so it is stopped and built again. The
    // database stays the same one across the restart.
    stop();
    // Each cycle gives its number, period in seconds, game time in seconds, params and title; the
    // assertions at the end read the last three back for cycle 2.
    m_config.cycles = {{1, 3600, 60, "", ""}, {2, 7200, 90, "diagonals:0", "Long"}};
    start();
    // Cycle 1 closes first, so it is offered; once entered, cycle 2 is the one still to play.
    const Reply first = post("tournament-info", {{"fullData", "1"}});
    EXPECT_EQ(first.response()["tournament"]["cycle"], 1);
    // enter() takes whatever tournament info offers the player, here cycle 1. A second call for
    // the same player would enter cycle 2.
    enter(1);
    EXPECT_EQ(post("tournament-info", {{"fullData", "1"}}).response()["tournament"]["cycle"], 2)
        << "the pending entry's tournament comes only after a playable one";
    // Player 2 has entered nothing and still gets cycle 1, so the choice is made for each player
    // separately.
    const Reply second = post("tournament-info", {{"fullData", "1"}}, 2);
    EXPECT_EQ(second.response()["tournament"]["cycle"], 1);

    const Reply other = post("tournament-info", {{"fullData", "1"}}, 1);
    EXPECT_EQ(other.response()["tournament"]["params"], "diagonals:0");
    EXPECT_EQ(other.response()["tournament"]["title"], "Long");
    EXPECT_EQ(other.response()["tournament"]["time"], 90);
}

TEST_F(ServiceProtocolTest, NamesAreDisplayTextOfBoundedLength)
{
    // Control characters are dropped, not turned into blanks: the tab between the two n's leaves
    // "Ann". The last case keeps 23 x's and one two-byte letter, 24 characters in 25 bytes, so a
    // cut counted in bytes would split that letter.
    const struct {
        const char* what;
        std::string sent;
        std::string kept;
    } cases[] = {
        {"a plain name", "Ann", "Ann"},
        {"control characters and blanks at the ends", "  A\x01n\tn\x7f  ", "Ann"},
        {"broken UTF-8", "An\xc3n\xff", "Ann"},
        {"a direction override", "Ann\xe2\x80\xae", "Ann"},
        {"cut at 24 characters, never inside one", std::string(23, 'x') + "\xc3\xa9\xc3\xa9", std::string(23, 'x') + "\xc3\xa9"},
    };
    const long long tournament = post("tournament-info", {{"fullData", "0"}}).response()["tournament"]["id"].get<long long>();
    // Every case plays as a new player, from 11 on. A repeated player would get the earlier entry
    // back, with no second one to list.
    int player = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++player;
        Fields fields = {{"tournament", std::to_string(tournament)}, {"dictionary", LANGUAGE}, {"name", c.sent}};
        ASSERT_EQ(post("tournament-entry-init", fields, player).code(), "OK");
        // An entry nobody saves counts once its window has passed; the list shows the name.
    }
    m_clock.advance(60 + 31);
    const Reply results = post("tournament-results", {{"date", "01-12-2026"}});
    // Four cases end as the same "Ann" and fold into one element, so count() gives 1 for a name on
    // the list and 0 for one that is not.
    std::set<std::string> names;
    for (const json& entry : results.response()["tournaments"][0]["entries"])
        names.insert(entry["name"].get<std::string>());
    for (const auto& c : cases)
        EXPECT_EQ(names.count(c.kept), 1u) << c.what;
}

} // namespace
} // namespace glimmet::server::test
