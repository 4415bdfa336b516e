// Tests of the banner: its shadow, background and row in layers of its own, the row's defaults
// and the notice's fields over them, shown at once, moved as one and torn down with the banner.
#include "game/gui/notifications/NotificationItem.hpp"

#include "game/Constants.hpp"
#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"
#include "game/runner/DisplayDump.hpp"

#include <gtest/gtest.h>

using glimmet::services;
using glimmet::Assets;
using glimmet::Constants;
using glimmet::Helper;
using glimmet::NotificationItem;
using nlohmann::json;

namespace {

// Builds banners straight from a settings record, without the handler, and checks the shadow, the
// background and the row that come out of it. The outer settings give the frame, and the notice
// under itemInfo fills the row. Most tests use a new banner; the last one refills a single kept
// banner with many notices and compares it with a new one each time. A banner is torn down when it
// leaves its parent unless keepWhenRemoved was called first, and then release does that work.
constexpr float WIDTH = 300;
constexpr float HEIGHT = 90;
constexpr float MARGIN = 15;
// Must be the number that SetUp registers a texture for, as the notices below name their picture
// by it.
constexpr int GRAPHIC = 8;

class NotificationItemTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().shadowDistance = 4;
        // A 20 by 20 piece of the letters texture stands in for the picture, so the tests need no
        // interface art of their own.
        services().assetStore->addTexture(Assets::textureName("interface", GRAPHIC), texture("letters", 0)->subTexture({0, 0, 20, 20}));
    }

    static json settings(const json& info, float width = WIDTH)
    {
        // The notice stays nested under itemInfo, so a width inside it cannot collide with the
        // banner's own width here.
        return {{"width", width}, {"height", HEIGHT}, {"margin", MARGIN}, {"itemInfo", info}};
    }

    std::shared_ptr<NotificationItem> banner(const json& info)
    {
        // Banners from earlier calls stay on the stage, so a test may hold several at once.
        return stage->addChild(std::make_shared<NotificationItem>(10, 20, settings(info)));
    }
};

} // namespace

TEST_F(NotificationItemTest, AShadowABackgroundAndARowOfTheDefaultsShownAtOnce)
{
    const auto item = banner(json::object());
    const auto shadow = item->shadow();
    // The offset is the shadow distance of 4 set in SetUp, and the size is the banner's own.
    EXPECT_EQ(shadow->x(), 4);
    EXPECT_EQ(shadow->y(), 4);
    EXPECT_EQ(shadow->width(), WIDTH);
    EXPECT_EQ(shadow->height(), HEIGHT);
    EXPECT_EQ(shadow->colour(), 0x000000u);
    EXPECT_FLOAT_EQ(shadow->alpha(), static_cast<float>(Constants::SHADOW_ALPHA));
    EXPECT_EQ(item->background()->colour(), static_cast<std::uint32_t>(Helper::colour("white")));
    EXPECT_EQ(item->background()->width(), WIDTH);

    const auto row = item->row();
    EXPECT_EQ(row->x(), MARGIN);
    EXPECT_EQ(row->y(), MARGIN);
    // The margin is taken off on both sides: 300 - 30 = 270 wide and 90 - 30 = 60 high.
    EXPECT_EQ(row->config["width"], WIDTH - 2 * MARGIN);
    EXPECT_EQ(row->config["height"], HEIGHT - 2 * MARGIN);
    EXPECT_FALSE(row->lineRight());
    EXPECT_FALSE(row->lineBottom());
    EXPECT_EQ(row->label()->text(), "LABEL");
    EXPECT_EQ(row->labelSub()->text(), "SUBLABEL");
    EXPECT_EQ(row->labelSub()->colour(), static_cast<std::uint32_t>(Helper::colour("grey")));
    EXPECT_EQ(row->config["tileColour"], Helper::colour("greyPale"));
    EXPECT_EQ(row->config["tileLetter"], -1);
    EXPECT_EQ(row->config["colour"], 0);
    EXPECT_TRUE(row->numberTiles().empty());
    // No frame has passed: the row is there at once.
    for (const glimmet::engine::DisplayObject* part : {static_cast<glimmet::engine::DisplayObject*>(row->label().get()),
                                                      static_cast<glimmet::engine::DisplayObject*>(row->labelSub().get()),
                                                      static_cast<glimmet::engine::DisplayObject*>(row->bigTile().get())})
        EXPECT_EQ(part->alpha(), 1);
}

TEST_F(NotificationItemTest, TheNoticesFieldsReplaceTheDefaultsButNotTheBannersFrame)
{
    // The last three fields try to change what the banner decides for itself. The row must still
    // be 270 wide, keep its delay of -2 and have no line on its right.
    const auto item = banner({{"label", "WELCOME BACK"},
                              {"labelSub", ""},
                              {"graphic", GRAPHIC},
                              {"colour", 2},
                              {"displayNumber", "TREE"},
                              {"width", 10},
                              {"delay", 3},
                              {"border", true}});
    const auto row = item->row();
    EXPECT_EQ(row->label()->text(), "WELCOME BACK");
    // An empty second line makes no text object at all, whereas leaving the field out gives the
    // default "SUBLABEL".
    EXPECT_FALSE(row->labelSub());
    EXPECT_EQ(row->config["colour"], 2);
    // One tile for each letter of "TREE".
    EXPECT_EQ(row->numberTiles().size(), 4u);
    EXPECT_EQ(row->graphics().size(), 1u);
    EXPECT_EQ(row->config["width"], WIDTH - 2 * MARGIN);
    EXPECT_EQ(row->config["delay"], -2);
    EXPECT_FALSE(row->lineRight());

    const auto plain = banner({{"label", "NEW LONGEST WORD"}, {"hasBigTile", false}});
    EXPECT_FALSE(plain->row()->bigTile());
}

TEST_F(NotificationItemTest, APictureWithoutItsOwnColourIsDrawnInTheTitlesGreyOnThePaleTile)
{
    EXPECT_EQ(banner({{"graphic", GRAPHIC}})->row()->config["graphicColour"], "greyTitle") << "white on the pale tile";
    EXPECT_EQ(banner({{"graphic", GRAPHIC}, {"graphicColour", "white"}})->row()->config["graphicColour"], "white");
    // Without a picture the colour would name the two-image graphic's palette colour instead.
    EXPECT_FALSE(banner({{"label", "NEW LONGEST WORD"}})->row()->config.contains("graphicColour"));
}

TEST_F(NotificationItemTest, ThePartsLiveInTheBannersOwnLayersAndMoveWithIt)
{
    const auto item = banner({{"graphic", GRAPHIC}});
    const auto row = item->row();
    // Checked with ASSERT because the at() calls below would throw on a missing layer.
    for (const char* name : {"quads", "graphics", "text"})
        ASSERT_TRUE(item->layers->count(name)) << name;
    EXPECT_EQ(row->label()->parent(), item->layers->at("text").get());
    EXPECT_EQ(row->bigTile()->parent(), item->layers->at("quads").get());
    EXPECT_EQ(row->graphics()[0]->parent(), item->layers->at("graphics").get());

    // Bounds are taken in the stage's coordinates, so moving the banner by 50 has to show in the
    // label though the row itself is not touched.
    const float before = row->label()->getBounds(stage.get()).y;
    item->setY(item->y() + 50);
    EXPECT_EQ(row->label()->getBounds(stage.get()).y, before + 50);

    std::weak_ptr<glimmet::QuickText> label = row->label();
    item->removeFromParent();
    // The test still holds the banner here, so the row is gone because of the removal and not
    // because the banner was destroyed.
    EXPECT_FALSE(item->row());
    EXPECT_EQ(item->numChildren(), 0);
    // Something else may still hold the label for a while, so it is enough that it no longer has a
    // parent.
    EXPECT_TRUE(label.expired() || !label.lock()->parent());
}

TEST_F(NotificationItemTest, AReusedBannerShowsEveryNoticeExactlyAsANewOneWould)
{
    const json record = {{"label", "New best word: 42 points"}, {"labelSub", ""}, {"displayNumber", "TREES"},
                         {"multipliers", {1, 2, 1, 3, 1}}, {"colours", {0, 1, 2, 3, 4}}, {"hasBigTile", false}};
    const json award = {{"label", "Award unlocked"}, {"labelSub", "Five words"}, {"graphic", GRAPHIC}, {"tileLetter", 5}};
    // The order makes the banner grow and shrink: 5 number tiles, none, 12, later 2, and 5 again.
    // The first notice comes back at the end, so leftovers from any notice between would show up
    // there.
    const json notices[] = {
        record,
        award,
        {{"label", "New longest word: 12 letters"}, {"labelSub", ""}, {"displayNumber", "ABCDEFGHIJKL"}, {"hasBigTile", false}},
        {{"label", "WELCOME BACK"}, {"labelSub", ""}, {"colour", 2}},
        json::object(),
        {{"label", "Short"}, {"displayNumber", "AT"}, {"multipliers", {3, 2}}, {"labelSub", "and a second line"}},
        {{"label", "Palette"}, {"graphicColour", 1}, {"tileColour", 3}, {"bigTileShowBack", false}},
        record,
    };
    // Weak pointers, as strong ones would keep the parts alive and defeat the checks at the end.
    std::vector<std::weak_ptr<glimmet::Tile>> tiles;
    std::vector<std::weak_ptr<glimmet::QuickImage>> pictures;
    const auto kept = std::make_shared<NotificationItem>(10, 20, settings(json::object()));
    // Must come before the first removal in the loop, which would otherwise tear down the row that
    // the next refill is meant to reuse.
    kept->keepWhenRemoved();
    // Each notice after each other one: the banner grows and loses tiles, texts and pictures.
    for (std::size_t n = 0; n < std::size(notices); ++n) {
        // A second width, 360 against 300, makes the same notice lay out its row again, this time
        // 330 wide instead of 270.
        for (const float width : {WIDTH, WIDTH + 60}) {
            SCOPED_TRACE(::testing::Message() << "notice " << n << " width " << width);
            stage->addChild(kept);
            kept->refill(10, 20, settings(notices[n], width));
            // The dump and the row's settings are copied while the banner is on the stage, since
            // it is taken off before the new one is built. The two never stand there together.
            const json reused = glimmet::DisplayDump::tree(*kept);
            json reusedRow = kept->row()->config;
            for (const auto& tile : kept->row()->numberTiles())
                tiles.push_back(tile);
            if (const auto big = kept->row()->bigTile())
                tiles.push_back(big);
            for (const auto& picture : kept->row()->graphics())
                pictures.push_back(picture);
            kept->removeFromParent();

            const auto fresh = stage->addChild(std::make_shared<NotificationItem>(10, 20, settings(notices[n], width)));
            EXPECT_EQ(reused, glimmet::DisplayDump::tree(*fresh));
            // The row names its banner's own layers.
            json freshRow = fresh->row()->config;
            reusedRow.erase("layers");
            freshRow.erase("layers");
            EXPECT_EQ(reusedRow, freshRow);
            fresh->removeFromParent();
        }
    }
    std::weak_ptr<glimmet::QuickText> label = kept->row()->label();
    // The banner is off the stage but its row still stands, so release has to free the parts. The
    // test goes on holding the banner itself, so its destructor cannot be what frees them.
    kept->release();
    EXPECT_TRUE(label.expired());
    // Tiles and pictures set aside by a notice without them go with the banner too.
    for (const auto& tile : tiles)
        EXPECT_TRUE(tile.expired());
    for (const auto& picture : pictures)
        EXPECT_TRUE(picture.expired());
}
