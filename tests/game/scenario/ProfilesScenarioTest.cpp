// Scenario: the first profile typed on the tile keyboard from an empty save folder, then a second
// profile, logging the first back in, a rename and a delete, all by taps whose places are read from
// the runner's display dumps, and the store the game leaves behind.
#include "game/scenario/Journey.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glimmet::testing;

// One run carries the whole story, so each step depends on the page the step before it left open.
// Places read from an early dump are tapped again on later pages with the same layout, which holds
// only while those pages keep these items in the same spot.
TEST(ProfilesScenario, FirstProfileSecondProfileLoginRenameAndDeleteEndInTheStore)
{
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{800, 480}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        HeadlessRun run("profiles-" + size);
        Journey journey(run, width, height);

        const json welcome = journey.dump("welcome");
        ASSERT_EQ(pageOf(welcome), "profiles-first");
        // The keys are read once, before the panel is dismissed, and also serve the add and edit
        // pages. One tile is expected for each letter.
        const auto keys = Journey::keys(welcome);
        ASSERT_EQ(keys.size(), 26u);
        // This spot is tapped again to save the second profile. The editor's SAVE is looked up
        // separately.
        const Spot save = journey.text(welcome, "SAVE");
        journey.tap(journey.text(welcome, "LET'S GO"), 1.0);
        journey.type(keys, "ann");
        journey.wait(1.0);
        journey.shot("first-" + size);
        journey.tap(save, PAGE_WAIT);

        // The first profile opens the tutorial; its header's home icon, at the right, leaves it.
        std::vector<json> icons;
        // A dump without a tree yields no icons, so the assertion below stops the test before the
        // rightmost icon is dereferenced.
        collect(journey.dump("tutorial").value("tree", json::object()), "IconButton", icons);
        ASSERT_FALSE(icons.empty());
        const auto close = std::max_element(icons.begin(), icons.end(),
                                            [](const json& a, const json& b) { return a["x"].get<double>() < b["x"].get<double>(); });
        journey.tap({(*close)["x"].get<double>() + (*close)["width"].get<double>() / 2,
                     (*close)["y"].get<double>() + (*close)["height"].get<double>() / 2},
                    PAGE_WAIT);

        const json home = journey.dump("home");
        ASSERT_EQ(pageOf(home), "home");
        const Spot profiles = journey.text(home, "PROFILES");
        journey.tap(profiles, PAGE_WAIT);

        const json oneCard = journey.dump("one-card");
        ASSERT_EQ(pageOf(oneCard), "profiles");
        EXPECT_TRUE(Journey::dots(oneCard).empty()) << "one profile needs no paging";
        journey.text(oneCard, "ANN");
        journey.tap(journey.text(oneCard, "ADD"), PAGE_WAIT);
        journey.type(keys, "bob");
        journey.wait(1.0);
        journey.tap(save, PAGE_WAIT);

        const json twoCards = journey.dump("two-cards");
        ASSERT_EQ(pageOf(twoCards), "profiles");
        journey.text(twoCards, "BOB");
        const auto dots = Journey::dots(twoCards);
        // Both dots are indexed later, the second one only after the rename, so exactly two must
        // exist here.
        ASSERT_EQ(dots.size(), 2u);
        journey.shot("list-" + size);
        journey.tap(dots[0], 1.5);
        // No dump follows the tap on the dot: the card is looked up in the dump taken while BOB's
        // was showing, and the extra 1 allows for the page moved since. The -1 further down does
        // the same in the other direction.
        journey.text(twoCards, "ANN", 1);
        journey.tap(journey.text(twoCards, "LOG IN", 1), PAGE_WAIT);
        journey.tap(profiles, PAGE_WAIT);
        const json annFirst = journey.dump("ann-first");
        ASSERT_EQ(pageOf(annFirst), "profiles");
        journey.text(annFirst, "ANN");
        journey.tap(journey.text(annFirst, "EDIT"), PAGE_WAIT);

        const json editor = journey.dump("editor");
        ASSERT_EQ(pageOf(editor), "profiles-edit");
        const Spot editSave = journey.text(editor, "SAVE");
        const Spot remove = journey.text(editor, "DELETE");
        // Typing adds to the name already there, so ANN becomes ANNE, the name expected in the
        // store at the end.
        journey.type(keys, "e");
        journey.wait(1.0);
        journey.tap(editSave, PAGE_WAIT);
        journey.tap(dots[1], 1.5);
        journey.text(annFirst, "BOB", -1);
        journey.tap(journey.text(annFirst, "EDIT", -1), PAGE_WAIT);
        // The place of DELETE was read in ANN's editor and is used here in BOB's.
        journey.tap(remove, 1.0);

        // The question appears over the editor without a page change, so it adds no entry to the
        // visited pages checked below.
        const json confirm = journey.dump("confirm");
        ASSERT_EQ(pageOf(confirm), "profiles-edit");
        journey.tap(journey.text(confirm, "YES"), PAGE_WAIT);
        journey.shot("after-delete-" + size);

        ASSERT_EQ(journey.finish(), 0);
        std::vector<std::string> visited;
        for (const auto& change : run.events("pageEvent", "change"))
            visited.push_back(change["params"].value("page", ""));
        // The second "home" comes from logging ANN in. The two "profiles-edit" entries are the
        // rename and the delete, each returning to the list.
        EXPECT_EQ(visited, (std::vector<std::string>{"profiles-first", "tutorial", "home", "profiles", "profiles-add", "profiles", "home",
                                                     "profiles", "profiles-edit", "profiles", "profiles-edit", "profiles"}));
        const json store = run.store();
        ASSERT_TRUE(store.is_object());
        ASSERT_TRUE(store["users"].is_array());
        ASSERT_EQ(store["users"].size(), 1u);
        EXPECT_EQ(store["users"][0]["name"], "ANNE");
        // ANN was created first, so her profile has index 0 and keeps it when BOB's, after it, is
        // removed.
        EXPECT_EQ(store["userID"], "0");
        for (const char* shot : {"first-", "list-", "after-delete-"})
            EXPECT_TRUE(std::filesystem::exists(run.folder / "shots" / (shot + size + ".png"))) << shot;
    }
}
