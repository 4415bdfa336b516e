// A dictionary that cannot be read: the game still starts and tells the player which one failed.
#include "HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <fstream>

using glimmet::testing::HeadlessRun;

TEST(DictionaryScenario, ABrokenWordListIsNamedAndTheStartedGameSaysItsDictionaryIsMissing)
{
    HeadlessRun run("broken-dictionary");
    const auto assets = run.copyGame();
    const char* wordList = "dictionaries/en_US/en_US_dic.dic";
    std::ofstream(assets / wordList, std::ios::binary | std::ios::trunc) << "\x01\xff<<< not a word list\ncat\n";

    // An error was met, so the run fails; the game carries on to its first page all the same.
    EXPECT_EQ(run.run("", 420), 3) << run.output();
    EXPECT_NE(run.output().find(wordList), std::string::npos) << run.output();
    ASSERT_EQ(run.events("pageEvent", "change").size(), 1u);
    const auto notices = run.events("notificationEvent", "add");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["params"]["info"]["label"], "DICTIONARY NOT LOADED");
    EXPECT_EQ(notices[0]["params"]["info"]["labelSub"], "ENGLISH (US) COULD NOT BE READ");
}
