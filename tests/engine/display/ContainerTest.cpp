// Tests of the display tree: child lists, transforms and bounds, and the stage notices.
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

#include "engine/display/Printers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace glimmet::engine;

namespace {

// Reads the child list from bottom to top as names, so a whole order can be compared at once and a
// failure prints both lists.
std::vector<std::string> names(const Container& container)
{
    std::vector<std::string> result;
    for (const auto& child : container.children())
        result.push_back(child->name());
    return result;
}

// Makes a container that has no parent yet; the tests tell objects apart by this name.
std::shared_ptr<Container> named(const std::string& name)
{
    auto container = std::make_shared<Container>();
    container->setName(name);
    return container;
}

} // namespace

TEST(ContainerTest, ChildListKeepsOrderAndMovesChildrenBetweenParents)
{
    auto a = named("a");
    auto b = named("b");
    auto parent = std::make_shared<Container>();
    auto other = std::make_shared<Container>();
    parent->addChild(a);
    parent->addChild(b);
    parent->addChildAt(named("c"), 0);
    parent->addChildAt(named("d"), 99); // clamped to the end
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c", "a", "b", "d"}));
    // A negative index counts from the end, so -1 is the top child, while an index past the end
    // gives null.
    EXPECT_EQ(parent->getChildAt(-1)->name(), "d");
    EXPECT_EQ(parent->getChildAt(4), nullptr);
    EXPECT_EQ(parent->childIndex(b.get()), 2);

    // Adding to a new parent takes the child out of the old one first, so it is never in two
    // lists.
    other->addChild(a);
    EXPECT_EQ(a->parent(), other.get());
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c", "b", "d"}));

    parent->addChild(b); // already a child: moved on top, not duplicated
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c", "d", "b"}));

    // Removes from index 1 to the end, here "d" and "b", and clears their parent links.
    parent->removeChildren(1);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c"}));
    EXPECT_EQ(b->parent(), nullptr);
    // Removing an object that is not a child gives null and is no error.
    EXPECT_EQ(parent->removeChild(b.get()), nullptr);
}

// Raising a list at once must leave the order that raising each child in turn leaves.
TEST(ContainerTest, RaisingSeveralChildrenAtOnceMatchesRaisingThemOneByOne)
{
    const struct {
        const char* name;
        std::vector<std::string> raised;
    } cases[] = {
        {"two from the middle", {"d", "b"}},
        {"the top one and the bottom one", {"e", "a"}},
        {"one named twice ends at its last place", {"b", "d", "b"}},
        {"all of them, reversed", {"e", "d", "c", "b", "a"}},
        {"strangers are passed over", {"x", "c"}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto batch = std::make_shared<Container>();
        // An object can have only one parent, so the two ways of raising need separate trees whose
        // children match by name.
        auto oneByOne = std::make_shared<Container>();
        // "x" is never added to either tree, which makes it the stranger of the cases below.
        std::map<std::string, std::shared_ptr<DisplayObject>> children = {{"x", named("x")}};
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            // The map holds the children of the batch tree; their twins in the other tree are
            // found by name.
            children[name] = batch->addChild(named(name));
            oneByOne->addChild(named(name));
        }
        std::vector<std::shared_ptr<DisplayObject>> list;
        for (const auto& name : c.raised) {
            list.push_back(children[name]);
            // The lookup gives null for "x", so the reference tree skips strangers as the batch
            // must.
            if (auto child = oneByOne->getChildByName(name))
                oneByOne->addChild(child);
        }
        batch->raiseChildren(list);
        // For the list b, d, b both trees end as a, c, e, d, b: the last mention of "b" decides
        // its place, so it lands above "d".
        EXPECT_EQ(names(*batch), names(*oneByOne));
        // Raising must not adopt a stranger, as addChild would.
        EXPECT_EQ(children["x"]->parent(), nullptr);
    }
}

// A layer as full as a grid's, where many children share the bits the raise tells them apart by.
TEST(ContainerTest, RaisingManyChildrenOfALargeLayerMatchesRaisingThemOneByOne)
{
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto batch = std::make_shared<Container>();
        auto oneByOne = std::make_shared<Container>();
        std::vector<std::shared_ptr<DisplayObject>> children;
        for (int i = 0; i < 300; ++i) {
            children.push_back(batch->addChild(named(std::to_string(i))));
            oneByOne->addChild(named(std::to_string(i)));
        }
        std::vector<std::shared_ptr<DisplayObject>> list;
        const auto count = std::uniform_int_distribution<int>(1, 40)(random);
        for (int n = 0; n < count; ++n) {
            // Picks are made with replacement, so a list can name the same child more than once.
            const auto& child = children[std::uniform_int_distribution<std::size_t>(0, children.size() - 1)(random)];
            list.push_back(child);
            oneByOne->addChild(oneByOne->getChildByName(child->name()));
        }
        batch->raiseChildren(list);
        // Stops at the first round that differs, and the trace names that round.
        ASSERT_EQ(names(*batch), names(*oneByOne));
    }
}

TEST(ContainerTest, RefusesToBecomeItsOwnAncestor)
{
    auto outer = named("outer");
    auto inner = outer->addChild(named("inner"));
    // "inner" already sits under "outer", so accepting this would close a loop in which a walk up
    // the parents never ends. Both refusals return null and leave the tree as it was.
    EXPECT_EQ(inner->addChild(outer), nullptr);
    EXPECT_EQ(outer->addChild(outer), nullptr);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->numChildren(), 0);
}

TEST(ContainerTest, ChildLosesItsParentWhenTheParentIsDestroyed)
{
    auto child = named("child");
    {
        // The inner scope drops the last reference to the parent while the test still holds the
        // child. The child's link is a plain pointer, so it would dangle if the parent's
        // destruction did not clear it.
        auto parent = std::make_shared<Container>();
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(ContainerTest, BoundsFollowScalePivotAndRotation)
{
    auto stage = std::make_shared<Stage>(200, 200);
    auto layer = stage->addChild(std::make_shared<Container>());
    layer->setPosition(10, 20);
    layer->setScale(2);
    auto quad = layer->addChild(std::make_shared<Quad>(10, 5));
    quad->setPosition(3, 4);
    quad->setPivotX(5);

    // Bounds are in the parent's space, and the pivot shifts the box left: 3 - 5 = -2.
    EXPECT_EQ(quad->bounds(), (Rectangle{-2, 4, 10, 5}));
    // With null as the target space the layer's transform is applied too: 10 + 2 * -2 = 6 and 20 +
    // 2 * 4 = 28, with both sizes doubled.
    EXPECT_EQ(quad->getBounds(nullptr), (Rectangle{6, 28, 20, 10}));
    EXPECT_EQ(layer->bounds(), (Rectangle{6, 28, 20, 10}));
    const Point global = quad->localToGlobal({1, 1});
    EXPECT_EQ(global, (Point{10 + 2 * (3 - 5 + 1), 20 + 2 * (4 + 1)}));
    EXPECT_EQ(quad->globalToLocal(global), (Point{1, 1}));

    // Without a pivot the quad turns about its own top left corner, which stays at (3, 4).
    quad->setPivotX(0);
    quad->setRotation(std::numbers::pi_v<float> / 2);
    const Rectangle turned = quad->bounds();
    // A quarter turn swaps the sides and swings the height of 5 to the left of x = 3. The
    // comparison is approximate because half of pi is not exact in a float.
    EXPECT_NEAR(turned.x, 3 - 5, 1e-4);
    EXPECT_NEAR(turned.width, 5, 1e-4);
    EXPECT_NEAR(turned.height, 10, 1e-4);

    quad->setRotation(0);
    // Setting a width changes the scale, here 30 / 10 = 3. The rotation is put back first so that
    // the width is the quad's own side again.
    quad->setWidth(30);
    EXPECT_FLOAT_EQ(quad->scaleX(), 3);
    EXPECT_FLOAT_EQ(quad->width(), 30);
}

TEST(ContainerTest, ClipRectangleLimitsBounds)
{
    auto layer = std::make_shared<Container>();
    layer->addChild(std::make_shared<Quad>(100, 100));
    layer->setClipRect(Rectangle{10, 10, 20, 200});
    // The clip spans y from 10 to 210, but the quad ends at 100, so the overlap is 90 high. The
    // result is the overlap, not the clip rectangle itself.
    EXPECT_EQ(layer->bounds(), (Rectangle{10, 10, 20, 90}));
}

TEST(ContainerTest, WorldAlphaAndVisibilityMultiplyDownTheTree)
{
    auto outer = std::make_shared<Container>();
    auto inner = outer->addChild(std::make_shared<Container>());
    auto quad = inner->addChild(std::make_shared<Quad>(1, 1));
    outer->setAlpha(0.5f);
    quad->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(quad->worldAlpha(), 0.25f);
    EXPECT_TRUE(quad->worldVisible());
    // Hiding an ancestor in the middle hides the quad although its own flag stays set.
    inner->setVisible(false);
    EXPECT_FALSE(quad->worldVisible());
}

namespace {

// Records every notice into one shared log, through both the subclass hook and a callback.
class Recorder : public Container {
public:
    // Keeps a reference to the log, which must therefore outlive the recorder.
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}

protected:
    void addedToStage() override { m_log.push_back("hook+" + name()); }
    void removedFromStage() override { m_log.push_back("hook-" + name()); }

private:
    std::vector<std::string>& m_log;
};

// The log is declared before the stage and so is destroyed after it, because objects still on the
// stage refer to it. The listeners capture this, so a tree must not be copied or moved once it has
// made an object.
struct NoticeTree {
    std::vector<std::string> log;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);

    std::shared_ptr<Recorder> make(const std::string& name)
    {
        auto object = std::make_shared<Recorder>(log);
        object->setName(name);
        // The name is captured by value, since the parameter may be gone when the notice fires.
        object->onAddedToStage([this, name] { log.push_back("+" + name); });
        object->onRemovedFromStage([this, name] { log.push_back("-" + name); });
        return object;
    }
};

} // namespace

TEST(StageNoticeTest, FireOncePerTransitionDepthFirst)
{
    NoticeTree tree;
    auto root = tree.make("root");
    auto a = root->addChild(tree.make("a"));
    a->addChild(tree.make("a1"));
    root->addChild(tree.make("b"));
    EXPECT_TRUE(tree.log.empty()) << "nothing is on the stage yet";

    tree.stage->addChild(root);
    // A parent hears before its children, a child's whole subtree comes before the next sibling,
    // and in each object the hook runs before the callbacks.
    EXPECT_EQ(tree.log, (std::vector<std::string>{"hook+root", "+root", "hook+a", "+a", "hook+a1", "+a1",
                                                  "hook+b", "+b"}));
    tree.log.clear();

    // Moving within the stage is two transitions; re-adding to the same parent is none.
    tree.stage->addChild(a);
    // All the removals of the subtree come before its first addition, so the object really leaves
    // before it returns.
    EXPECT_EQ(tree.log, (std::vector<std::string>{"hook-a", "-a", "hook-a1", "-a1", "hook+a", "+a", "hook+a1", "+a1"}));
    tree.log.clear();
    tree.stage->addChild(a);
    EXPECT_TRUE(tree.log.empty());

    tree.stage->removeChild(root.get());
    // "a" now hangs directly on the stage, so removing "root" takes only "b" with it.
    EXPECT_EQ(tree.log, (std::vector<std::string>{"hook-root", "-root", "hook-b", "-b"}));
    EXPECT_FALSE(root->isOnStage());
    EXPECT_TRUE(a->isOnStage());
}

TEST(StageNoticeTest, CallbacksMayChangeTheTreeDuringTheWalk)
{
    NoticeTree tree;
    auto root = tree.make("root");
    auto first = root->addChild(tree.make("first"));
    auto second = root->addChild(tree.make("second"));
    auto late = tree.make("late");
    // The first child's notice removes its sibling, which must then hear nothing, and adds a
    // newcomer, which must hear exactly one notice.
    first->onAddedToStage([&] {
        root->removeChild(second.get());
        root->addChild(late);
    });
    tree.stage->addChild(root);
    EXPECT_EQ(std::count(tree.log.begin(), tree.log.end(), "+second"), 0);
    // "late" joins a parent that is already on the stage; the add and the walk in progress must
    // not both notify it.
    EXPECT_EQ(std::count(tree.log.begin(), tree.log.end(), "+late"), 1);
    EXPECT_FALSE(second->isOnStage());
    EXPECT_TRUE(late->isOnStage());

    // A removal notice that re-adds the object elsewhere on the stage leaves it on the stage.
    tree.log.clear();
    // The listener runs while removeChild is still at work, so the removal must not undo the new
    // parent afterwards.
    late->onRemovedFromStage([&] { tree.stage->addChild(late); });
    root->removeChild(late.get());
    EXPECT_EQ(late->parent(), tree.stage.get());
    EXPECT_TRUE(late->isOnStage());
    EXPECT_EQ(std::count(tree.log.begin(), tree.log.end(), "+late"), 1);
}

TEST(StageNoticeTest, ListenerRemovedDuringANoticeIsNotCalled)
{
    NoticeTree tree;
    auto object = tree.make("object");
    int calls = 0;
    // Declared ahead of both listeners because the first captures it by reference; its real value
    // arrives only when the second is registered, before any notice fires.
    DisplayObject::ListenerId second = 0;
    object->onAddedToStage([&] { object->removeStageListener(second); });
    second = object->onAddedToStage([&] { ++calls; });
    tree.stage->addChild(object);
    EXPECT_EQ(calls, 0);
}

TEST(StageNoticeTest, ListenerAddedDuringANoticeHearsOnlyTheNextOne)
{
    NoticeTree tree;
    auto object = tree.make("object");
    int late = 0;
    int after = 0;
    // The listener needs its own id, which is known only after registration returns, so it is
    // captured by reference.
    DisplayObject::ListenerId once = 0;
    // A listener removes itself and adds one at the end, which must wait for the next notice.
    once = object->onAddedToStage([&] {
        object->removeStageListener(once);
        object->onAddedToStage([&] { ++late; });
    });
    object->onAddedToStage([&] { ++after; });
    tree.stage->addChild(object);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(after, 1) << "the listener after the one that left still hears the notice";
    // Leaving and coming back gives the second notice. The listener that removed itself adds
    // nothing more, so "late" reaches 1 and not 2, while "after" has heard both.
    tree.stage->removeChild(object.get());
    tree.stage->addChild(object);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(after, 2);
}
