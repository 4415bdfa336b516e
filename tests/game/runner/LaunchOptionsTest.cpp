// Command-line reading: defaults, every option, launch parameters and mistakes.
#include "game/runner/LaunchOptions.hpp"

#include <gtest/gtest.h>
#include <vector>

using glimmet::LaunchOptions;

namespace {
// Puts a program name in front, as main receives it, so that the first argument given is read as
// an option and not skipped. The list is taken by value because it is changed here.
LaunchOptions::Result parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "glimmet");
    return LaunchOptions::parse(static_cast<int>(args.size()), args.data());
}
} // namespace

TEST(LaunchOptions, DefaultsAndEveryOption)
{
    auto plain = parse({});
    ASSERT_TRUE(plain.error.empty());
    EXPECT_FALSE(plain.options.headless);
    EXPECT_EQ(plain.options.width, 1280);
    EXPECT_EQ(plain.options.height, 800);
    // Unless given, frames is -1, a value the option itself cannot set, since even 0 is refused
    // below.
    EXPECT_EQ(plain.options.frames, -1);
    EXPECT_FALSE(plain.options.drawCapturesOnly);

    // Words of the form name=value are launch parameters and may stand after the options; a space
    // in the value is kept.
    auto r = parse({"--headless", "--size", "800x480", "--seed", "42", "--frames", "900", "--save-dir", "s",
                    "--shots", "p", "--script", "f.txt", "--trace", "t.jsonl", "--api", "http://127.0.0.1:9/",
                    "--draw-captures-only", "_debug=1", "_userName=Ann Lee"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 42u);
    // Kept apart from the number, so that a given seed can be told from the default one.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.frames, 900);
    EXPECT_EQ(o.saveDir, "s");
    EXPECT_EQ(o.shotsDir, "p");
    EXPECT_EQ(o.scriptFile, "f.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.api, "http://127.0.0.1:9/");
    EXPECT_TRUE(o.drawCapturesOnly);
    EXPECT_EQ(o.parameters["_debug"], "1");
    EXPECT_EQ(o.parameters["_userName"], "Ann Lee");
}

// The rows are a size without its second number, a size too small, a negative seed, no frames, an
// option without its value, an unknown option, a parameter without a name, and an empty file name.
TEST(LaunchOptions, MistakesAreReported)
{
    for (auto args : std::vector<std::vector<const char*>>{
             {"--size", "1280"}, {"--size", "10x10"}, {"--seed", "-3"}, {"--frames", "0"}, {"--frames"},
             {"--bogus"}, {"=value"}, {"--script", ""}}) {
        SCOPED_TRACE(args.front());
        EXPECT_FALSE(parse(args).error.empty());
    }
}
