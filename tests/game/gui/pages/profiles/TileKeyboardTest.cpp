// Tests of the tile keyboard and its keys: layout, colours, fade-in, touch-down typing and repeat.
#include "game/gui/pages/profiles/TileKeyboard.hpp"

#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/profiles/TileKeyboardKey.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <cmath>

using glimmet::services;
using glimmet::Assets;
using glimmet::Helper;
using glimmet::TileKeyboard;
using glimmet::TileKeyboardKey;
using nlohmann::json;

namespace {

// Keys small enough that every row fits on the fixture's 320-pixel stage.
constexpr int KEY_SIZE = 20;
// The gap is 0.15 of the key size: 20 gives 3. Half keys of 10 give 1.5, which rounds up to 2.
constexpr int KEY_GAP = 3;

// Tests here touch the stage at a key's real position instead of calling the key, so layout, hit
// area and event sending are exercised together.
class TileKeyboardTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().gridInfo["tileSize"] = KEY_SIZE;
        services().dictionary->addWord("keyboard-space", "Space");
    }

    // The board stands at x 0, so a key's x is also its place on the stage. Its y is counted from
    // the top of the board and does not include the 40.
    std::shared_ptr<TileKeyboard> keyboard(json config = json::object(), float y = 40)
    {
        return layer("interface").addChild(std::make_shared<TileKeyboard>(0, y, config));
    }

    // Sends only the start of a touch, with id 1, and leaves it down. The key stays held until
    // release ends the same touch.
    void press(const TileKeyboardKey& key)
    {
        const auto at = centre(key);
        stage->processTouch(1, glimmet::engine::TouchPhase::Began, at.first, at.second);
    }
    void release(float x, float y) { stage->processTouch(1, glimmet::engine::TouchPhase::Ended, x, y); }

    // The bounds are asked for with no target object, and their middle is used as the stage
    // position where the touch lands.
    static std::pair<float, float> centre(const TileKeyboardKey& key)
    {
        const auto bounds = key.getBounds(nullptr);
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
};

} // namespace

TEST_F(TileKeyboardTest, RowsAreCentredAGapApartAndTheSpaceKeySpansSixKeys)
{
    auto board = keyboard();
    ASSERT_EQ(board->keys().size(), 28u);
    EXPECT_EQ(board->gap(), KEY_GAP);
    // Four rows of 23 less the gap after the last one: 4 * 23 - 3 = 89.
    EXPECT_EQ(board->keyboardHeight(), 4 * (KEY_SIZE + KEY_GAP) - KEY_GAP);

    // The board keeps its keys in one flat list, row after row. This index marks where the current
    // row starts and moves on by the row's length.
    std::size_t index = 0;
    for (std::size_t row = 0; row < TileKeyboard::rows().size(); ++row) {
        SCOPED_TRACE(row);
        const auto& names = TileKeyboard::rows()[row];
        const auto& first = *board->keys()[index];
        const auto& last = *board->keys()[index + names.size() - 1];
        const float left = first.x();
        const float right = last.x() + last.back()->quadWidth();
        // The left margin should equal the right one. A pixel of difference is allowed because an
        // odd remainder cannot be halved: ten keys take 227 of 320 pixels and leave 93.
        EXPECT_NEAR(left, static_cast<float>(services().stageWidth) - right, 1) << "row is centred";
        for (std::size_t place = 0; place < names.size(); ++place) {
            const auto& key = *board->keys()[index + place];
            EXPECT_EQ(key.keyCharacter(), names[place]);
            EXPECT_EQ(key.y(), static_cast<float>(row) * (KEY_SIZE + KEY_GAP));
            if (place > 0) {
                const auto& before = *board->keys()[index + place - 1];
                // The next key starts from the real width of the one before it, which also holds
                // beside the wide space key.
                EXPECT_EQ(key.x(), before.x() + before.back()->quadWidth() + KEY_GAP);
            }
        }
        index += names.size();
    }
    const auto space = board->key("space");
    ASSERT_NE(space, nullptr);
    // The space key also covers the five gaps between the six keys it replaces: 6 * 23 - 3 = 135.
    EXPECT_EQ(space->back()->quadWidth(), 6 * (KEY_SIZE + KEY_GAP) - KEY_GAP);
    ASSERT_NE(space->label(), nullptr);
    // The space key carries a word from the dictionary, in capitals, in place of a letter image.
    EXPECT_EQ(space->label()->text(), "SPACE");
    EXPECT_EQ(space->letterImage(), nullptr);
    EXPECT_EQ(board->key("backspace")->config["letter"], 52);
    EXPECT_EQ(board->key("backspace")->config["keyCode"], 8);
    // Letters count up from 65 for "a", and "q" is the 17th, so 65 + 16 = 81. These are the codes
    // the profile editor reads from a hardware keyboard.
    EXPECT_EQ(board->key("q")->config["keyCode"], 81);
}

TEST_F(TileKeyboardTest, HalfKeysAreHalfATile)
{
    auto board = keyboard({{"keySize", "half"}});
    EXPECT_EQ(board->keySize(), KEY_SIZE / 2);
    EXPECT_EQ(board->gap(), 2); // round(1.5)
    EXPECT_EQ(board->key("a")->back()->quadWidth(), KEY_SIZE / 2);
    // With half keys the space key is 6 * 12 - 2 = 70 wide.
    EXPECT_EQ(board->key("space")->back()->quadWidth(), 6 * (KEY_SIZE / 2 + 2) - 2);
}

TEST_F(TileKeyboardTest, EachRowIsOnePaletteColourOnAndWrapsAtThePaletteEnd)
{
    auto board = keyboard({{"startColour", 3}});
    // Row r takes colour (3 + r) % 5, so the third row is back at 0. The first key of each row
    // stands for the whole row.
    const int expected[] = {3, 4, 0, 1};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const auto key = board->key(TileKeyboard::rows()[static_cast<std::size_t>(row)][0]);
        EXPECT_EQ(key->back()->colour(), static_cast<std::uint32_t>(PALETTE_0[static_cast<std::size_t>(expected[row])]));
    }
}

TEST_F(TileKeyboardTest, KeysFadeInOneAfterAnother)
{
    auto board = keyboard({{"delay", 0.3}});
    const auto first = board->key("q");
    const auto later = board->key("d"); // row 1, place 2: starts 0.15 s after the first
    EXPECT_EQ(first->alpha(), 0);
    // With a delay of 0.3 the first key starts at 0.3 and "d" at 0.45. At 0.44 one is already
    // fading in and the other has not begun.
    advance(0.44);
    EXPECT_GT(first->alpha(), 0);
    EXPECT_EQ(later->alpha(), 0);
    advance(0.9);
    EXPECT_EQ(first->alpha(), 1);
    EXPECT_EQ(later->alpha(), 1);
}

TEST_F(TileKeyboardTest, TouchingAKeyTypesItAtOnceAndOnlyOnce)
{
    auto board = keyboard();
    auto keys = record("keyboardEvent");
    for (const char* name : {"q", "m", "backspace", "space", "l"}) {
        SCOPED_TRACE(name);
        keys->clear();
        const auto key = board->key(name);
        press(*key);
        ASSERT_EQ(keys->size(), 1u) << "sent on touch-down";
        EXPECT_EQ((*keys)[0], (json{{"method", "keyPress"}, {"key", name}}));
        // Holding the key for two seconds would give a repeating key ample time to send again.
        advance(2);
        const auto at = centre(*key);
        release(at.first, at.second);
        EXPECT_EQ(keys->size(), 1u) << "keyboard keys do not repeat, release types nothing";
    }
}

TEST_F(TileKeyboardTest, RepeatingKeySendsWhileHeldAndStopsOnReleaseAnywhere)
{
    auto key = layer("interface").addChild(std::make_shared<TileKeyboardKey>(
        100, 100, json{{"keyCharacter", "backspace"}, {"repeat", true}, {"repeatSpeed", 0.3}}));
    auto keys = record("keyboardEvent");
    press(*key);
    // Each step just passes one interval of 0.3, so each sends once. With the press on touch-down
    // that makes three.
    advance(0.31);
    advance(0.31);
    EXPECT_EQ(keys->size(), 3u);
    // This point is far from the key at 100, 100. The touch that began on the key has to stop it
    // wherever the finger is lifted.
    release(5, 5);
    EXPECT_FALSE(key->repeating());
    // Another second would hold three more intervals, so an unchanged count shows that the repeat
    // has really ended.
    advance(1);
    EXPECT_EQ(keys->size(), 3u);
}

TEST_F(TileKeyboardTest, RemovedKeyStopsRepeating)
{
    auto key = layer("interface").addChild(std::make_shared<TileKeyboardKey>(
        100, 100, json{{"keyCharacter", "a"}, {"repeat", true}}));
    auto keys = record("keyboardEvent");
    press(*key);
    // The touch is never ended here, so leaving the stage alone has to stop the repeat. Only the
    // press on touch-down remains in the record.
    key->removeFromParent();
    advance(1);
    EXPECT_EQ(keys->size(), 1u);
}
