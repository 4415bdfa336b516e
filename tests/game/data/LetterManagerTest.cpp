// Tests of the letter store: the configured bag and glyph lookups.
#include "game/data/LetterManager.hpp"

#include "game/Assets.hpp"

#include <gtest/gtest.h>

#include <map>

using glimmet::Assets;
using glimmet::LetterManager;

// Builds a LetterManager from the loaded config's letter-distribution item, or from a JSON value
// passed straight in, and reads back its bag, its draws and its glyph lookups. The config has to
// be loaded before the one-argument constructor runs, because that constructor is given no
// distribution of its own.
TEST(LetterManagerTest, BagComesFromTheDistributionSetting)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<xml><config><item id='letter-distribution'>0,0,0,1</item></config></xml>"));
    ASSERT_TRUE(Assets::configProcess(doc));
    glimmet::core::Random random(99);
    const LetterManager letters(random);
    EXPECT_EQ(letters.bag().tickets(), (std::vector<int> {0, 0, 0, 1}));

    std::map<int, int> counts;
    for (int i = 0; i < 20000; ++i)
        ++counts[letters.getRandomLetter()];
    // Both keys must be there before the ratio below, since counts[1] would otherwise insert a 0
    // and divide by it.
    ASSERT_EQ(counts.size(), 2u);
    // Three tickets for 0 against one for 1 means about 15000 and 5000 of the 20000 draws.
    EXPECT_NEAR(static_cast<double>(counts[0]) / counts[1], 3.0, 0.25);
}

TEST(LetterManagerTest, DistributionValuesOfEveryShape)
{
    glimmet::core::Random random(1);
    EXPECT_EQ(LetterManager(nlohmann::json(7), random).bag().tickets(), (std::vector<int> {7}));
    EXPECT_TRUE(LetterManager(nlohmann::json(), random).bag().empty());
    EXPECT_TRUE(LetterManager(nlohmann::json(2.5), random).bag().empty());
    const LetterManager letters(nlohmann::json(), random);
    // Even an empty bag must give a letter index from 0 to 25.
    const int letter = letters.getRandomLetter();
    EXPECT_GE(letter, 0);
    EXPECT_LT(letter, 26);
}

TEST(LetterManagerTest, GlyphsAndPoints)
{
    glimmet::core::Random random(1);
    const LetterManager letters(nlohmann::json("0"), random);
    EXPECT_EQ(letters.numberFromCharacter("E"), 4);
    EXPECT_EQ(letters.numberFromCharacter("0"), 35);
    EXPECT_EQ(letters.numberFromCharacter("#"), -1);
    EXPECT_EQ(letters.getLetter(44), "star2");
    EXPECT_EQ(letters.getLetter(99), "");
    EXPECT_EQ(letters.getPointsValue("Q"), 10);
}
