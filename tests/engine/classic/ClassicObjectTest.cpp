// The CPU display list: bounds through scale and children, colour transforms and alpha.
#include "engine/classic/ClassicShape.hpp"
#include "engine/classic/ClassicText.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace glimmet::engine;

TEST(ClassicObject, BoundsCoverChildrenInParentSpace)
{
    auto root = std::make_shared<ClassicObject>();
    auto shape = std::make_shared<ClassicShape>();
    shape->fillRect(10, 10, 20, 10, 0xFF0000);
    shape->x = 5;
    shape->scaleX = 2;
    root->addChild(shape);
    const auto b = root->bounds();
    EXPECT_FLOAT_EQ(b.x, 25);
    EXPECT_FLOAT_EQ(b.y, 10);
    EXPECT_FLOAT_EQ(b.width, 40);
    EXPECT_FLOAT_EQ(b.height, 10);

    auto empty = std::make_shared<ClassicObject>();
    EXPECT_FLOAT_EQ(empty->bounds().width, 0);
}

TEST(ClassicObject, OuterColourTransformWinsAndAlphaMultiplies)
{
    auto outer = std::make_shared<ClassicObject>();
    auto inner = std::make_shared<ClassicShape>();
    inner->fillRect(0, 0, 1, 1, 0x112233, 0.5f);
    inner->tint = 0x00FF00;
    outer->addChild(inner);

    std::vector<SDL_Vertex> v;
    outer->collect({}, v);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color.g, 255);
    EXPECT_EQ(v[0].color.a, 128);

    outer->tint = 0x0000FF;
    outer->alpha = 0.5f;
    v.clear();
    outer->collect({}, v);
    EXPECT_EQ(v[0].color.b, 255);
    EXPECT_EQ(v[0].color.g, 0);
    EXPECT_EQ(v[0].color.a, 64);

    outer->visible = false;
    v.clear();
    outer->collect({}, v);
    EXPECT_TRUE(v.empty());
}

TEST(ClassicText, RunsKeepTheirColoursAndMeasureByCells)
{
    ClassicText text(3);
    text.setRuns({{"AB", 0x999999}, {"1", 0xAAAAAA}});
    EXPECT_EQ(text.text(), "AB1");
    EXPECT_FLOAT_EQ(text.textWidth(), (3 * 6 - 1) * 3);
    EXPECT_FLOAT_EQ(text.textHeight(), 21);
    std::vector<SDL_Vertex> v;
    text.collect({}, v);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().color.r, 0x99);
    EXPECT_EQ(v.back().color.r, 0xAA);
}
