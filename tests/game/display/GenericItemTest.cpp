// Tests of the CPU display list item: skins by name, attributes, the bitmap holder and the tint.
#include "engine/classic/CollectedVertices.hpp"
#include "game/display/GenericItem.hpp"

#include "engine/classic/ClassicShape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using glimmet::GenericItem;
using glimmet::engine::ClassicObject;
using glimmet::engine::ClassicShape;
using nlohmann::json;

namespace {

// A skin drawn away from its origin, as a logo with a margin would be.
std::shared_ptr<ClassicObject> offsetSkin()
{
    auto shape = std::make_shared<ClassicShape>();
    // The bounds start at (5, 6) and measure 10 by 4. The tests below rely on these numbers, both
    // for the skin itself and for the offset of its bitmap holder.
    shape->fillRect(5, 6, 10, 4, 0x336699);
    return shape;
}


} // namespace

TEST(GenericItemTest, SkinsByName)
{
    // Stores the function under a name; makeObject later calls it for each request.
    GenericItem::registerSkin("test.OffsetLogo", offsetSkin);
    struct Case {
        const char* skin;
        bool made;
        float x, y, width, height;
    };
    // An empty name and an unknown one both give null. The other rows list the bounds the skin
    // must have, including an origin away from zero.
    const Case cases[] = {
        {"", false, 0, 0, 0, 0},
        {"Rectangle", true, 0, 0, 10, 10},
        {"Circle", true, 0, 0, 20, 20},
        {"test.OffsetLogo", true, 5, 6, 10, 4},
        {"no.such.Skin", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const auto object = GenericItem::makeObject(c.skin);
        // Fatal on a mismatch. The null rows that were expected to be null then leave the loop
        // before the bounds are read.
        ASSERT_EQ(object != nullptr, c.made);
        if (!object)
            continue;
        const auto b = object->bounds();
        EXPECT_NEAR(b.x, c.x, 0.5f);
        EXPECT_NEAR(b.y, c.y, 0.5f);
        EXPECT_NEAR(b.width, c.width, 0.5f);
        EXPECT_NEAR(b.height, c.height, 0.5f);
    }
    // Every request makes a new instance.
    EXPECT_NE(GenericItem::makeObject("test.OffsetLogo"), GenericItem::makeObject("test.OffsetLogo"));
}

TEST(GenericItemTest, AttributesNameAndTarget)
{
    auto target = std::make_shared<ClassicObject>();
    // Mixes good attributes with ones to be passed over: a width and a scaleY that are not
    // numbers, and the unknown name "y2".
    auto item = GenericItem::create(target.get(), "Rectangle", "bar",
                                    {{"x", 12}, {"y", 3}, {"alpha", 0.5}, {"scaleX", 2}, {"visible", false},
                                     {"colour", 0xFF0000}, {"width", "wide"}, {"y2", 9}, {"scaleY", "big"}});
    ASSERT_EQ(target->children().size(), 1u);
    EXPECT_EQ(target->children()[0], item);
    EXPECT_EQ(item->name, "bar");
    EXPECT_EQ(item->x, 12);
    EXPECT_EQ(item->y, 3);
    EXPECT_FLOAT_EQ(item->alpha, 0.5f);
    EXPECT_EQ(item->scaleX, 2);
    // The text "big" is ignored, so the scale keeps its default of 1.
    EXPECT_EQ(item->scaleY, 1);
    EXPECT_FALSE(item->visible);
    EXPECT_EQ(item->tint, 0xFF0000u);
    ASSERT_EQ(item->children().size(), 1u);
    // The skin is not the item itself but a child under a fixed name, so position, scale and tint
    // sit on the item around it.
    EXPECT_EQ(item->children()[0]->name, "displayObject");
    // The reference is only filled when the "bmp" attribute asks for a bitmap holder.
    EXPECT_EQ(item->myReference, nullptr);

    // No target: the item simply stands alone; no skin: an empty item.
    const auto alone = GenericItem::create(nullptr, "", "empty", {{"color", "red"}, {"bmp", true}});
    EXPECT_EQ(alone->parent(), nullptr);
    EXPECT_TRUE(alone->children().empty());
    // A colour given as a word is not a number, so no tint is set at all, which differs from a
    // tint of black.
    EXPECT_FALSE(alone->tint.has_value());
    EXPECT_EQ(alone->name, "empty");
}

TEST(GenericItemTest, BitmapHolderDrawsTheSkinWhereItStood)
{
    GenericItem::registerSkin("test.OffsetLogo", offsetSkin);
    const auto direct = GenericItem::create(nullptr, "test.OffsetLogo", "direct", {{"x", 7}});
    // The same skin at the same place, but drawn through a holder. The two items must not differ
    // in what reaches the screen.
    const auto cached = GenericItem::create(nullptr, "test.OffsetLogo", "cached", {{"x", 7}, {"bmp", true}, {"frame", 2}});

    ASSERT_NE(cached->myReference, nullptr);
    ASSERT_EQ(cached->children().size(), 1u);
    const auto holder = cached->children()[0];
    EXPECT_EQ(holder->name, "displayObject");
    EXPECT_NE(holder, cached->myReference);
    // The skin moves one level down: the item holds the holder, and the holder holds the skin.
    EXPECT_EQ(cached->myReference->parent(), holder.get());
    // The holder takes over the origin of the skin's bounds, 5 and 6, so the margin around the
    // drawing is kept.
    EXPECT_EQ(holder->x, 5);
    EXPECT_EQ(holder->y, 6);

    // Compares the final vertices and not the tree, as the trees differ by one level. In both, the
    // left edge lies at 7 + 5 = 12.
    const auto a = glimmet::testing::collectedVertices(*direct);
    const auto b = glimmet::testing::collectedVertices(*cached);
    // Fatal, because the loop indexes both lists by the size of the first. The check below it
    // keeps two empty lists from passing.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_FLOAT_EQ(a[i].position.y, b[i].position.y);
    }
}

TEST(GenericItemTest, TintPaintsEverythingInOneColourAndKeepsAlpha)
{
    auto item = GenericItem::create(nullptr, "Circle", "dot", {{"alpha", 0.5}});
    // The top byte, 0xAB, is dropped and does not act as an alpha value; only 0x12CDEF is stored.
    item->tintMe(0xAB12CDEF);
    EXPECT_EQ(item->tint, 0x12CDEFu);
    const auto vertices = glimmet::testing::collectedVertices(*item);
    ASSERT_FALSE(vertices.empty());
    for (const auto& v : vertices) {
        EXPECT_EQ(v.color.r, 0x12);
        EXPECT_EQ(v.color.g, 0xCD);
        EXPECT_EQ(v.color.b, 0xEF);
        // The item's alpha of 0.5 survives the tint: 0.5 * 255 = 127.5, with a tolerance of one
        // for rounding.
        EXPECT_NEAR(v.color.a, 128, 1);
    }
    // A later tint replaces the earlier one.
    item->tintMe(0x000000);
    EXPECT_EQ(glimmet::testing::collectedVertices(*item)[0].color.r, 0);
}
