// The layout check on small made-up dumps: each rule fires on the fault it names and only there.
#include "game/scenario/LayoutCheck.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace glimmet::testing;
using json = nlohmann::json;

namespace {

// Builds a rectangle with the keys that Box::of reads, so it serves for glyphs, clips and panels
// alike.
json box(double x, double y, double w, double h)
{
    return {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

// A dark label on white, 16 px regular: passes every rule unless a case changes it.
json label(const std::string& text, double x, double y, double w = 60, double h = 12)
{
    // The defaults clear each limit: 0x333333 on white is about 12.6:1 where regular text needs
    // 4.5:1, and a glyph line of 12 lies above the 9 that rulesBroken asks for.
    return {{"type", "QuickText"}, {"text", text},  {"visible", true},    {"alpha", 1},     {"glyphs", box(x, y, w, h)},
            {"tint", 0x333333},    {"under", {0xFFFFFF}}, {"covered", 0}, {"font", "BrandonLight-46"}, {"size", 16},
            {"glyphLine", 12}};
}

json screenOf(std::vector<json> nodes)
{
    // The stage size decides the edge cases: a 60 px wide label at x 770 ends at 830, 30 px past
    // the right edge. The root has no text or panel, so it adds nothing to check itself.
    return {{"stage", {{"width", 800}, {"height", 480}}}, {"tree", {{"type", "Stage"}, {"visible", true}, {"alpha", 1}, {"children", nodes}}}};
}

std::set<LayoutRule> rulesBroken(const json& dump)
{
    // A set drops order and repeats, so a case states which rules fire, not how often.
    std::set<LayoutRule> rules;
    for (const auto& finding : checkLayout(dump, "screen", {9}))
        rules.insert(finding.rule);
    return rules;
}

} // namespace

TEST(LayoutCheck, EachRuleFiresOnItsFaultAlone)
{
    // Having no text, this node only counts as a panel. It spans x 100 to 300, so a label from 250
    // to 310 has its middle on it and still sticks out by 10 px.
    json panel = {{"type", "GameModeInfo"}, {"visible", true}, {"alpha", 1}, {"panel", box(100, 100, 200, 200)}};
    // The node is taken by value, so each case alters its own copy; update replaces keys the label
    // has and adds those it lacks, such as clip or tints.
    const auto changed = [](json node, const json& fields) {
        node.update(fields);
        return node;
    };
    // An empty set means that no rule may fire. The faded cases need just 1.5:1: black at alpha
    // 0.2 on white shows as 0xCCCCCC, about 1.6:1, while 0xEEEEEE nearly vanishes.
    const struct {
        const char* what;
        std::vector<json> nodes;
        std::set<LayoutRule> broken;
    } cases[] = {
        {"a label that keeps every rule", {label("PLAY", 10, 10)}, {}},
        {"off the right edge", {label("PLAY", 770, 10)}, {LayoutRule::OnScreen}},
        {"cut by its clip", {changed(label("PLAY", 10, 10), {{"clip", box(0, 0, 40, 40)}})}, {LayoutRule::InPanel}},
        {"scrolled out of its clip: not on show", {changed(label("PLAY", 500, 10), {{"clip", box(0, 0, 400, 400)}})}, {}},
        {"past the panel it stands on", {panel, label("A LONG SUBTITLE", 250, 150)}, {LayoutRule::InPanel}},
        {"inside its panel", {panel, label("PLAY", 150, 150)}, {}},
        {"two texts over each other", {label("TITLE", 10, 10), label("SUBTITLE", 20, 18)}, {LayoutRule::NoOverlap}},
        {"two texts that just touch", {label("TITLE", 10, 10), label("SUBTITLE", 10, 22)}, {}},
        {"white on light grey", {changed(label("SAVE", 10, 10), {{"tint", 0xFFFFFF}, {"under", {0xDEDEDE}}})}, {LayoutRule::Contrast}},
        {"one corner off its button", {changed(label("SAVE", 10, 10), {{"tint", 0xFFFFFF}, {"under", {0x1F6F8B, 0xFFFFFF}}})},
         {LayoutRule::Contrast}},
        {"a dark run among light ones", {changed(label("X2", 10, 10), {{"tints", {0x333333, 0xEEEEEE}}})}, {LayoutRule::Contrast}},
        // 3.3:1 passes as a large bold title, not as body text.
        {"large bold at 3:1", {changed(label("TITLE", 10, 10), {{"tint", 0x888888}, {"font", "BrandonRegular-46"}, {"size", 24}})}, {}},
        {"small bold at 3:1", {changed(label("TITLE", 10, 10), {{"tint", 0x888888}, {"font", "BrandonRegular-46"}, {"size", 16}})},
         {LayoutRule::Contrast}},
        {"disabled and still seen", {changed(label("SAVE", 10, 10), {{"alpha", 0.2}, {"tint", 0x000000}})}, {}},
        {"disabled and gone", {changed(label("SAVE", 10, 10), {{"alpha", 0.2}, {"tint", 0xEEEEEE}})}, {LayoutRule::Contrast}},
        {"half under a later quad", {changed(label("FLUSHES", 10, 10), {{"covered", 0.5}})}, {LayoutRule::NotHidden}},
        {"wholly under a later panel: not on show", {changed(label("HOME", 10, 10), {{"covered", 1}})}, {}},
        {"glyphs 8 px tall", {changed(label("small print", 10, 10), {{"glyphLine", 8}})}, {LayoutRule::GlyphLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole sets fails on an extra rule as well as on a missing one.
        EXPECT_EQ(rulesBroken(screenOf(c.nodes)), c.broken);
    }
}

TEST(LayoutCheck, AFindingNamesTheScreenTheTextAndTheRule)
{
    json white = label("SAVE", 10, 10);
    white.update({{"tint", 0xFFFFFF}, {"under", {0xDEDEDE}}});
    // Default limits leave the glyph line unchecked.
    const auto findings = checkLayout(screenOf({white}), "profile-name");
    // Stops here on a wrong count, since the next line indexes the first finding.
    ASSERT_EQ(findings.size(), 1u);
    // The ratio is printed to three significant digits.
    EXPECT_EQ(findings[0].describe(), "profile-name: \"SAVE\": too little contrast (1.35:1, #FFFFFF on #DEDEDE, needs 4.5:1)");
}
