// Tests of which object takes a touch at a point.
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

#include "engine/display/Printers.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace glimmet::engine;

namespace {

// Builds a 100 by 100 stage with one layer holding two overlapping quads, then asks the stage
// which object lies at a point after one change to the scene. A table pairs each change with a
// point and the object expected there. Every row gets a fresh scene, so a change cannot leak into
// the next row. Member order matters: each initializer adds to the object made above it.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Container> layer = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<Quad> back = layer->addChild(std::make_shared<Quad>(50, 50));
    std::shared_ptr<Quad> front = layer->addChild(std::make_shared<Quad>(20, 20));

    // Puts front over 10 to 30 on both axes, inside back's 0 to 50, so (15, 15) lies in both and
    // (40, 40) in back alone.
    Scene() { front->setPosition(10, 10); }
};

} // namespace

TEST(HitTestTest, Rules)
{
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Point at;
        // A function and not a pointer, since the objects it picks from do not exist until the
        // row's own scene is built.
        std::function<DisplayObject*(Scene&)> expected;
    };
    // In the far edge row, 30 is front's 10 + 20 and already belongs to back. In the transform row
    // the layer moves by 50, so front spans 60 to 80 and takes (65, 65).
    const Case cases[] = {
        {"front to back", [](Scene&) {}, {15, 15}, [](Scene& s) { return s.front.get(); }},
        {"beside the front quad", [](Scene&) {}, {40, 40}, [](Scene& s) { return s.back.get(); }},
        {"far edge is outside", [](Scene&) {}, {30, 30}, [](Scene& s) { return s.back.get(); }},
        {"a transparent quad still takes touches", [](Scene& s) { s.front->setAlpha(0); }, {15, 15},
         [](Scene& s) { return s.front.get(); }},
        {"an invisible quad takes none", [](Scene& s) { s.front->setVisible(false); }, {15, 15},
         [](Scene& s) { return s.back.get(); }},
        {"a non-touchable quad takes none", [](Scene& s) { s.front->setTouchable(false); }, {15, 15},
         [](Scene& s) { return s.back.get(); }},
        {"a non-touchable layer hides all it holds", [](Scene& s) { s.layer->setTouchable(false); }, {15, 15},
         [](Scene& s) { return s.stage.get(); }},
        {"a clip rectangle limits hits", [](Scene& s) { s.layer->setClipRect(Rectangle{0, 0, 12, 12}); }, {15, 15},
         [](Scene& s) { return s.stage.get(); }},
        {"inside the clip", [](Scene& s) { s.layer->setClipRect(Rectangle{0, 0, 12, 12}); }, {11, 11},
         [](Scene& s) { return s.front.get(); }},
        {"transforms apply", [](Scene& s) { s.layer->setPosition(50, 50); }, {65, 65},
         [](Scene& s) { return s.front.get(); }},
        {"off the stage is nothing", [](Scene&) {}, {150, 15}, [](Scene&) -> DisplayObject* { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.change(scene);
        EXPECT_EQ(scene.stage->hitTest(c.at).get(), c.expected(scene));
    }
}
