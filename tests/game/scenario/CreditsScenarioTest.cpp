// Scenario: the credits opened from the home page's footer, watched to their gift line twice, in
// two runs on the same records: the first viewing earns "patience" award 1, the second award 2;
// the back key then leads home.
#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using glimmet::testing::collect;
using glimmet::testing::dumpOf;
using glimmet::testing::HeadlessRun;
using nlohmann::json;

namespace {

// At 1280x800 the footer's "Credits" link sits at the bottom right, from x 1140 to 1201.
const char* const SCRIPT = "6 tap 1177 763\n"
                           "11.5 dump credits\n"
                           // The gift line starts about 81 s into the credits; its banner is down by 89 s.
                           "89.5 dump gift\n"
                           "92 key back\n"
                           "93 dump back\n";
constexpr long FRAMES = 5650;

std::vector<std::string> awardsAnnounced(const HeadlessRun& run)
{
    std::vector<std::string> names;
    for (const auto& e : run.events("notificationEvent", "add"))
        if (e["params"]["info"].value("label", "") == "AWARD UNLOCKED")
            names.push_back(e["params"]["info"].value("labelSub", ""));
    return names;
}

bool showsText(const json& dump, const std::string& text)
{
    std::vector<json> texts;
    collect(dump["tree"], "QuickText", texts);
    return std::any_of(texts.begin(), texts.end(), [&](const json& t) { return t["text"] == text && t["alpha"].get<double>() > 0; });
}

} // namespace

TEST(CreditsScenario, TheFirstViewingEarnsPatienceAndTheSecondInfinitePatience)
{
    HeadlessRun run("credits");
    std::ofstream(run.folder / "save" / "glimmet.json") << R"({"users":[{"name":"ann"}],"userID":"0","tutorial":"1"})";

    const struct {
        std::string award;
        std::string title;
    } viewings[] = {{"PATIENCE", "A word game by"}, {"INFINITE PATIENCE", "You came back! Still made by"}};
    for (const auto& viewing : viewings) {
        SCOPED_TRACE(viewing.award);
        ASSERT_EQ(run.run(SCRIPT, FRAMES), 0) << run.output();
        const auto opened = dumpOf(run, "credits");
        EXPECT_EQ(opened["page"]["id"], "credits");
        EXPECT_EQ(opened["page"]["class"], "PageCredits");
        EXPECT_TRUE(showsText(opened, viewing.title)) << "the title of this reward level";

        EXPECT_EQ(awardsAnnounced(run), std::vector<std::string>{viewing.award});
        EXPECT_TRUE(showsText(dumpOf(run, "gift"), viewing.award)) << "the notice is on screen";
        EXPECT_EQ(dumpOf(run, "back")["page"]["id"], "home") << "the back key leads home";
    }

    const json store = run.store();
    std::vector<std::string> found;
    for (const auto& keyword : store["users"][0]["keywords"])
        found.push_back(keyword.value("word", ""));
    EXPECT_EQ(found, (std::vector<std::string>{"patience-1", "patience-2"}));
}
