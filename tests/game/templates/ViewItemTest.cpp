// Tests of the display item base: defaults, build and tear-down on stage, touches, bus hooks, layers, group moves.
#include "game/templates/ViewItem.hpp"

#include "engine/display/Quad.hpp"
#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::services;
using glimmet::CustomEvent;
using glimmet::Helper;
using glimmet::QuickQuad;
using glimmet::ViewItem;
using glimmet::engine::TouchPhase;
using nlohmann::json;

namespace {

// Records every hook the base calls.
class Probe : public ViewItem {
public:
    // Passes everything on unchanged. Leaving out the last argument gives an empty config object,
    // so a bare Probe(0, 0) asks for no bus events.
    Probe(float x, float y, const json& given = json::object()) : ViewItem(x, y, given) {}

    // Runs when the item first reaches a stage, not at construction. The tests count on that: 0
    // for an item never added, 1 after it is added, and still 1 when a torn-down item is added
    // again.
    void init() override
    {
        ++inits;
        // A child of its own, to see it disposed at tear-down.
        addChild(std::make_shared<glimmet::engine::Quad>(5, 5));
    }
    // The three touch hooks write nothing but their own name, so a log can be compared whole with
    // an expected order such as press, on, move, click, off.
    void press(const glimmet::engine::Touch&) override { log.push_back("press"); }
    void move(const glimmet::engine::Touch&) override { log.push_back("move"); }
    void click(const glimmet::engine::Touch*) override { log.push_back("click"); }
    void setRollState(bool over) override
    {
        // The base call has to stay: the tests read isOver, and this class does not set it itself.
        ViewItem::setRollState(over);
        log.push_back(over ? "on" : "off");
    }
    // The payload is copied, so a test can still read it once the event is over.
    void paletteChanged(const json& palette) override { palettes.push_back(palette); }
    // An event whose params have no id is logged as "complete:" with nothing after it, since
    // value() falls back to the empty string instead of throwing.
    void apiLoadComplete(CustomEvent& event) override { log.push_back("complete:" + event.params.value("id", "")); }
    void apiLoadError(CustomEvent& event) override { log.push_back("error:" + event.params.value("id", "")); }

    int inits = 0;
    std::vector<std::string> log;
    std::vector<json> palettes;
};

// Two levels of defaults, as a panel over the base and a button over the panel would have.
class Panel : public Probe {
public:
    Panel(float x, float y, const json& given) : Probe(x, y, given)
    {
        // Runs after the base constructor, which has already filled threshold with 10, so the 5
        // offered here does not take hold. Width and colour are filled only where the caller left
        // them out or gave null.
        defineDefaults({{"width", 100}, {"colour", 3}, {"threshold", 5}});
    }
};

// One class further from the base, to tell two kinds of setting apart: a second defineDefaults
// fills gaps only, while a plain assignment wins over what is already there.
class Button : public Panel {
public:
    Button(float x, float y, const json& given) : Panel(x, y, given)
    {
        // Panel has put 100 into width by now unless the caller gave a value, so the 200 is
        // ignored. Height is new at this level and takes 40 if the caller named none.
        defineDefaults({{"width", 200}, {"height", 40}});
        // Written straight into config instead of being offered as a default, so it replaces the
        // caller's value too.
        config["threshold"] = -1;
    }
};

// Switches the bus flags on only after the base constructor has run.
class Listener : public Probe {
public:
    // The base constructor gets an empty config and cannot see these flags. They work only because
    // the item reads them later, when it is added to a stage.
    explicit Listener(bool flagsOn) : Probe(0, 0)
    {
        if (flagsOn) {
            config["actOnPaletteChange"] = true;
            config["apiListen"] = true;
        }
    }
};

// Sums the two channels an item can subscribe to. The bus is shared through services() and may
// hold other listeners, so the tests note this number first and compare against it, not against a
// fixed count.
std::size_t busListeners()
{
    return services().bus.listenerCount("paletteEvent") + services().bus.listenerCount("apiEvent");
}

class ViewItemTest : public glimmet::testing::DisplayFixture {};

} // namespace

TEST_F(ViewItemTest, DefaultsCallerValuesAndDirectAssignment)
{
    // Each key stands for one case: colour is null and falls to Panel's default, height is the
    // caller's own, threshold is wanted by four places at once, and disposeOnRemove is a null for
    // a default of the base. Width is left out.
    const Button button(0, 0, {{"colour", nullptr}, {"height", 12}, {"threshold", 3}, {"disposeOnRemove", nullptr}});
    // A caller's null takes the default, a caller's value beats every default.
    EXPECT_EQ(button.config["colour"], 3);
    // Null counts as "not given" for the base's own defaults as well, not just for those of a
    // derived class.
    EXPECT_EQ(button.config["disposeOnRemove"], true);
    EXPECT_EQ(button.config["height"], 12);
    // The class nearer the base filled width first.
    EXPECT_EQ(button.config["width"], 100);
    // Assigned after the parent constructor: beats the caller's 3 and the panel's 5.
    EXPECT_EQ(button.config["threshold"], -1);

    // A null config is accepted like an empty one. The base fills threshold with 10 before Panel
    // offers its 5, so 10 stays.
    const Panel plain(0, 0, json());
    EXPECT_EQ(plain.config["threshold"], 10);
    EXPECT_EQ(plain.config["disposeOnRemove"], true);
}

TEST_F(ViewItemTest, ConstructionPlacesItemAndBasePosition)
{
    // An array is no set of named settings. The item must ignore its elements and start from the
    // defaults, without throwing.
    const Probe item(12, 34, json::array({1, 2}));
    EXPECT_EQ(item.x(), 12);
    EXPECT_EQ(item.y(), 34);
    // The base position is kept apart from the current one, because groupSetX later works out its
    // shift from it.
    EXPECT_EQ(item.baseX, 12);
    EXPECT_EQ(item.baseY, 34);
    // Compares the whole object, so a stray element of the array, or a further default added to
    // the base, would fail here.
    EXPECT_EQ(item.config, (json{{"threshold", 10}, {"disposeOnRemove", true}}));
}

TEST_F(ViewItemTest, ThresholdDecidesWhetherASlideOffStillClicks)
{
    struct Case {
        int threshold;
        float liftX, liftY;
        std::vector<std::string> expected;
    };
    // The hit quad spans 10 to 50 on both axes. A lift at 80, 80 is outside it: thresholds 10 and
    // 0 then give no click, while -1 still does. A lift at 30, 30 is inside and clicks. Where
    // there is a click, it comes before the roll-off.
    const Case cases[] = {
        {10, 80, 80, {"press", "on", "move", "off"}},
        {0, 80, 80, {"press", "on", "move", "off"}},
        {-1, 80, 80, {"press", "on", "move", "click", "off"}},
        {10, 30, 30, {"press", "on", "move", "click", "off"}},
        // The right edge belongs to the neighbour, not to this button.
        {10, 50, 20, {"press", "on", "move", "off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " lift at " + std::to_string(c.liftX));
        // A new item for each case, so each log starts empty.
        auto item = stage->addChild(std::make_shared<Probe>(0, 0, json{{"threshold", c.threshold}}));
        // Alpha 0 makes the quad invisible, but it must still take touches: press is expected in
        // every case.
        item->hit = std::make_shared<QuickQuad>(10, 10, json{{"width", 40}, {"height", 40}, {"alpha", 0}});
        item->addChild(item->hit);
        item->addTouchEvents(item->hit);
        // The three calls carry the same id, 1, as one finger that goes down, slides and lifts.
        stage->processTouch(1, TouchPhase::Began, 20, 20);
        stage->processTouch(1, TouchPhase::Moved, c.liftX, c.liftY);
        stage->processTouch(1, TouchPhase::Ended, c.liftX, c.liftY);
        EXPECT_EQ(item->log, c.expected);
        // The item must end rolled off even where the finger lifts inside the quad.
        EXPECT_FALSE(item->isOver);
        // The next case puts its quad in the same place; with this item still on the stage, two
        // would lie under the touch.
        item->removeFromParent();
    }
}

TEST_F(ViewItemTest, HoverRollsOnOnceAndOffWhenThePointerLeaves)
{
    auto item = stage->addChild(std::make_shared<Probe>(0, 0));
    item->hit = item->addChild(std::make_shared<QuickQuad>(0, 0, json{{"width", 40}, {"height", 40}, {"alpha", 0}}));
    item->addTouchEvents(item->hit);
    // Both points lie inside the 40 by 40 quad, so the second hover must not log another "on". The
    // later one at 200, 200 lies outside and brings the "off".
    stage->processTouch(0, TouchPhase::Hover, 10, 10);
    stage->processTouch(0, TouchPhase::Hover, 20, 20);
    EXPECT_TRUE(item->isOver);
    stage->processTouch(0, TouchPhase::Hover, 200, 200);
    EXPECT_EQ(item->log, (std::vector<std::string>{"on", "off"}));
}

TEST_F(ViewItemTest, ItemNeverAddedBuildsNothingAndHoldsNoSubscriptions)
{
    const auto before = busListeners();
    // Both flags are on, so the missing subscriptions can only come from the item never having
    // reached a stage.
    auto item = std::make_shared<Probe>(0, 0, json{{"actOnPaletteChange", true}, {"apiListen", true}});
    EXPECT_FALSE(item->isBuilt());
    EXPECT_EQ(item->inits, 0);
    // The quad that init adds would show here if the item had been built.
    EXPECT_EQ(item->numChildren(), 0);
    EXPECT_EQ(busListeners(), before);
    changePalette(1);
    EXPECT_TRUE(item->palettes.empty());
}

TEST_F(ViewItemTest, RemovalReleasesSubscriptionsDisposesChildrenAndNeverRebuilds)
{
    const auto before = busListeners();
    auto page = stage->addChild(std::make_shared<Probe>(0, 0));
    // The page is on the stage already, so adding the item to it builds and subscribes the item at
    // once.
    auto item = page->addChild(std::make_shared<Probe>(0, 0, json{{"actOnPaletteChange", true}, {"apiListen", true}}));
    EXPECT_EQ(item->inits, 1);
    // The item's own count and the bus's count are checked side by side: both rise by two here and
    // must fall back together after removal.
    EXPECT_EQ(item->listenerCount(), 2u);
    EXPECT_EQ(busListeners(), before + 2);
    // A weak pointer to the quad added by init. A shared one would keep the quad alive and hide
    // whether tear-down let go of it.
    std::weak_ptr<glimmet::engine::DisplayObject> child = item->getChildAt(0);
    ASSERT_FALSE(child.expired());

    // The page leaves, and with it the item beneath it.
    page->removeFromParent();
    EXPECT_TRUE(item->isTornDown());
    EXPECT_EQ(item->listenerCount(), 0u);
    EXPECT_EQ(busListeners(), before);
    EXPECT_TRUE(child.expired());
    // Both kinds of event are sent after the removal, so a handler left on the bus would fill
    // palettes or log.
    changePalette(1);
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "late"}});
    EXPECT_TRUE(item->palettes.empty());
    EXPECT_TRUE(item->log.empty());

    // Tear-down is final: a second stay on a stage runs no init and makes no subscription, so a
    // removed item cannot simply be shown again.
    stage->addChild(item);
    EXPECT_EQ(item->inits, 1);
    EXPECT_EQ(item->numChildren(), 0);
    EXPECT_EQ(busListeners(), before);
}

TEST_F(ViewItemTest, TearDownDisposesItsChildrenUnlessDisposeOnRemoveIsOff)
{
    for (const bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "dispose on remove" : "dispose off");
        auto item = stage->addChild(std::make_shared<Probe>(0, 0, json{{"disposeOnRemove", dispose}}));
        // Child and grandchild are held by this test too, so both can still be inspected after the
        // item has let go of them.
        auto child = std::make_shared<glimmet::engine::Container>();
        auto grandchild = child->addChild(std::make_shared<glimmet::engine::Container>());
        grandchild->addChild(std::make_shared<glimmet::engine::Quad>(5, 5));
        item->addChild(child);
        item->removeFromParent();
        // The item ends up empty with either setting. The setting decides only whether the
        // children are taken apart as well.
        EXPECT_EQ(item->numChildren(), 0);
        EXPECT_EQ(child->parent(), nullptr);
        // A disposed child is taken apart all the way down; one left whole keeps its parts.
        EXPECT_EQ(child->numChildren(), dispose ? 0 : 1);
        EXPECT_EQ(grandchild->numChildren(), dispose ? 0 : 1);
    }
}

TEST_F(ViewItemTest, BusFlagsSwitchedOnAfterTheBaseConstructorTakeEffect)
{
    auto on = stage->addChild(std::make_shared<Listener>(true));
    auto off = stage->addChild(std::make_shared<Listener>(false));
    // Only exactly true counts.
    auto truthy = stage->addChild(std::make_shared<Probe>(0, 0, json{{"actOnPaletteChange", 1}, {"apiListen", "true"}}));

    // The palette change and the events with method complete and error must arrive. A paletteEvent
    // with another method and an apiEvent with "progress" must reach no hook.
    changePalette(1);
    Helper::stageEvent("paletteEvent", {{"method", "other"}});
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "a"}});
    Helper::stageEvent("apiEvent", {{"method", "error"}, {"id", "b"}, {"subType", "timeout"}});
    Helper::stageEvent("apiEvent", {{"method", "progress"}, {"id", "c"}});

    // Has to stop the test on failure, since the next lines read palettes[0], which an empty
    // vector does not have.
    ASSERT_EQ(on->palettes.size(), 1u);
    EXPECT_EQ(on->palettes[0]["id"], 1);
    EXPECT_EQ(on->palettes[0]["colours"], json(PALETTE_1));
    EXPECT_EQ(on->log, (std::vector<std::string>{"complete:a", "error:b"}));
    EXPECT_TRUE(off->palettes.empty());
    EXPECT_TRUE(off->log.empty());
    EXPECT_TRUE(truthy->palettes.empty());
    EXPECT_TRUE(truthy->log.empty());
}

TEST_F(ViewItemTest, AnItemReleasedWhileStillOnItsStageLeavesNoHandlerBehind)
{
    const auto before = busListeners();
    {
        // The stage is the item's only owner, so the closing brace destroys both without any
        // removeFromParent. The subscriptions must go on that path as well.
        auto shortLived = std::make_shared<glimmet::engine::Stage>(10, 10);
        shortLived->addChild(std::make_shared<Listener>(true));
        EXPECT_EQ(busListeners(), before + 2);
    }
    // A handler left on the bus would be called here for an item that no longer exists.
    changePalette(0);
    Helper::stageEvent("apiEvent", {{"method", "complete"}, {"id", "gone"}});
    EXPECT_EQ(busListeners(), before);
}

TEST_F(ViewItemTest, ATouchTargetThatOutlivesItsItemKeepsNoListenerOfIt)
{
    // The stage owns the target, so it lives on when the item below goes.
    auto target = stage->addChild(std::make_shared<QuickQuad>(0, 0, json{{"width", 40}, {"height", 40}, {"alpha", 0}}));
    {
        // This item never reaches a stage, so no removal cleans up after it: the listener has to
        // go when the item is destroyed.
        auto item = std::make_shared<Probe>(0, 0);
        item->addTouchEvents(target);
        ASSERT_TRUE(target->hasTouchListeners());
    }
    EXPECT_FALSE(target->hasTouchListeners());
    // Before, this touch reached the gone item's handler.
    stage->processTouch(1, TouchPhase::Began, 10, 10);
    stage->processTouch(1, TouchPhase::Ended, 10, 10);
}

TEST_F(ViewItemTest, SharedLayerMapTravelsByNumberAndIsTheSameMap)
{
    auto page = std::make_shared<Probe>(0, 0);
    auto images = page->addLayer("images", 3, 4);
    // The config carries just a number. The new item finds the registered map by it and shares
    // that very map instead of copying it, so what one adds the other sees.
    auto panel = std::make_shared<Probe>(0, 0, json{{"layers", page->layersId()}});
    EXPECT_EQ(panel->layers, page->layers);
    EXPECT_EQ(panel->layers->at("images"), images);

    // A panel replaces an entry for everyone who shares the map.
    auto replaced = panel->addLayer("images", 0, 0, true, page.get());
    // The replacement is found through the page's pointer although the panel made it.
    EXPECT_EQ(page->layers->at("images"), replaced);

    // A row made by the panel hands the same number on to a part of its own, then goes away.
    {
        auto row = std::make_shared<Probe>(0, 0, json{{"layers", panel->layersId()}});
        EXPECT_EQ(row->layers, page->layers);
        const Probe part(0, 0, json{{"layers", row->layersId()}});
        EXPECT_EQ(part.layers, page->layers);
    }
    // A row shown and taken away again lets go of the map, not of its number.
    {
        auto shown = stage->addChild(std::make_shared<Probe>(0, 0, json{{"layers", page->layersId()}}));
        // While shown, the row reports the number it was given, not one of its own.
        EXPECT_EQ(shown->layersId(), page->layersId());
        shown->removeFromParent();
        // Holding on to the page's map after removal would let a row in one of its layers keep
        // that layer, and so itself, alive.
        EXPECT_NE(shown->layers, page->layers);
    }
    // Both rows are gone; the page's number must still lead to its map.
    auto later = std::make_shared<Probe>(0, 0, json{{"layers", page->layersId()}});
    EXPECT_EQ(later->layers, page->layers);

    // A negative number, one that stands for no map, a string and an empty object: none of them
    // leads to a shared map, so the item gets an empty one of its own.
    for (const json& bad : {json(-7), json(123456789), json("images"), json::object()}) {
        SCOPED_TRACE(bad.dump());
        const Probe own(0, 0, json{{"layers", bad}});
        // Stops here on a null pointer, because the lines below look inside the map.
        ASSERT_TRUE(own.layers);
        EXPECT_NE(own.layers, page->layers);
        EXPECT_TRUE(own.layers->empty());
    }
}

TEST_F(ViewItemTest, AddLayerStacksPlacesClipsAndSetsTouch)
{
    auto page = stage->addChild(std::make_shared<Probe>(0, 0));
    auto holder = page->addChild(std::make_shared<glimmet::engine::Container>());
    auto quads = page->addLayer("quads", 5, 6);
    // The trailing arguments turn touch on, name another container as parent and set a clip
    // rectangle. The layer is still entered in the page's map, though it hangs in the holder.
    auto ui = page->addLayer("interface", 0, 0, true, holder.get(), glimmet::engine::Rectangle{0, 0, 30, 30});
    // Index -1 is the last child, so a new layer lies on top of the quad from init and of the
    // holder.
    EXPECT_EQ(page->getChildAt(-1), quads);
    EXPECT_EQ(quads->x(), 5);
    EXPECT_EQ(quads->y(), 6);
    EXPECT_FALSE(quads->touchable());
    EXPECT_FALSE(quads->clipRect().has_value());
    EXPECT_EQ(ui->parent(), holder.get());
    EXPECT_TRUE(ui->touchable());
    ASSERT_TRUE(ui->clipRect().has_value());
    EXPECT_EQ(ui->clipRect()->width, 30);
    EXPECT_EQ(page->layers->at("interface"), ui);

    // A quad in a layer that takes no touches is not hit, however opaque.
    quads->addChild(std::make_shared<QuickQuad>(0, 0, json{{"width", 50}, {"height", 50}}));
    // The layer sits at 5, 6, so its 50 by 50 quad covers the point 10, 10. A null result and a
    // hit outside the layer both pass.
    const auto hit = stage->hitTest({10, 10});
    EXPECT_TRUE(hit == nullptr || !quads->contains(hit.get()));
}

TEST_F(ViewItemTest, GroupSetXMovesOnlyEntriesWithABasePositionNestedOnesIncluded)
{
    // The owner is built at 100, which is the base that its target positions are measured from.
    Probe owner(100, 0);
    auto quad = std::make_shared<QuickQuad>(10, 0, json{{"width", 4}, {"height", 4}});
    auto image = std::make_shared<glimmet::QuickImage>(20, 0, texture("letters", 0));
    // An engine quad has no base position to shift from, so it must stay at 5 although it is in
    // the list.
    auto plain = std::make_shared<glimmet::engine::Quad>(4, 4);
    plain->setX(5);
    // The empty entry after the image must be skipped inside a nested list just as in the outer
    // one.
    std::vector<ViewItem::GroupEntry> nested {ViewItem::GroupEntry(image), ViewItem::GroupEntry()};
    owner.groupSetX({ViewItem::GroupEntry(), ViewItem::GroupEntry(quad), ViewItem::GroupEntry(nested),
                     ViewItem::GroupEntry(plain), ViewItem::GroupEntry(std::vector<ViewItem::GroupEntry>{})},
                    130);
    // 130 is 30 past the owner's base of 100, so the quad goes from 10 to 40 and the nested image
    // from 20 to 50.
    EXPECT_EQ(quad->x(), 40);
    EXPECT_EQ(image->x(), 50);
    EXPECT_EQ(plain->x(), 5);
    // Moving back to the base restores the parts exactly.
    owner.groupSetX({ViewItem::GroupEntry(quad), ViewItem::GroupEntry(nested)}, 100);
    EXPECT_EQ(quad->x(), 10);
    EXPECT_EQ(image->x(), 20);
}

TEST_F(ViewItemTest, XSetterCarriesAHitQuadInAnotherLayerButNotItsOwnChild)
{
    auto page = stage->addChild(std::make_shared<Probe>(0, 0));
    auto ui = page->addLayer("interface", 0, 0, true);
    auto button = page->addChild(std::make_shared<Probe>(50, 10));
    // The hit quad is a child of the layer, not of the button, so nothing moves it unless setX
    // does. Page and layer both sit at 0, so 50 means the same place for both.
    button->hit = ui->addChild(std::make_shared<QuickQuad>(50, 10, json{{"width", 20}, {"height", 20}}));
    button->setX(80);
    EXPECT_EQ(button->x(), 80);
    EXPECT_EQ(button->hit->x(), 80);

    // A hit quad that is the item's first child moves with the item already.
    auto own = page->addChild(std::make_shared<Probe>(50, 10));
    own->hit = std::make_shared<QuickQuad>(0, 0, json{{"width", 20}, {"height", 20}});
    // The item was built when it joined the page and already holds init's quad, so index 0 is
    // needed to make the hit quad the first child.
    own->addChildAt(own->hit, 0);
    own->setX(80);
    // The position is relative to the item: 0 is still its left edge, now at 80. Moving the quad
    // as well would push it off the item.
    EXPECT_EQ(own->hit->x(), 0);
}

TEST_F(ViewItemTest, ShowHideCompleteAndLookupById)
{
    auto item = std::make_shared<Probe>(0, 0);
    EXPECT_FALSE(item->isShown);
    item->showHideComplete(true);
    EXPECT_TRUE(item->isShown);
    EXPECT_EQ(ViewItem::byId(item->itemId()), item);
    // Read before the reset, after which there is no item left to ask.
    const int id = item->itemId();
    item.reset();
    // The lookup must not own its items: once the last pointer is gone, the number leads to null.
    EXPECT_EQ(ViewItem::byId(id), nullptr);
}

TEST_F(ViewItemTest, APageAndTheItemsInItsSharedLayersGoAwayOnceRemovedAndLetGo)
{
    std::weak_ptr<ViewItem> pageGone, itemGone;
    std::weak_ptr<glimmet::engine::Container> layerGone;
    {
        auto page = stage->addChild(std::make_shared<Probe>(0, 0));
        auto layer = page->addLayer("items", 0, 0);
        // The item holds the page's map, and the map holds the layer that holds the item.
        auto item = layer->addChild(std::make_shared<Probe>(0, 0, json{{"layers", page->layersId()}}));
        pageGone = page;
        itemGone = item;
        layerGone = layer;
        // Removal has to break the ring of map, layer and item. The local pointers end at the
        // brace, so anything still alive after it is held by the ring alone.
        page->removeFromParent();
    }
    EXPECT_TRUE(pageGone.expired());
    EXPECT_TRUE(itemGone.expired());
    EXPECT_TRUE(layerGone.expired());
}

TEST_F(ViewItemTest, AKeptItemAndTheItemsInItStayBuiltOffStageUntilReleased)
{
    // Released on the stage or off it, the kept item and the item in its shared layer end as any
    // removed item does, and nothing keeps them alive.
    for (const bool onStage : {true, false}) {
        SCOPED_TRACE(onStage);
        const auto before = busListeners();
        std::weak_ptr<ViewItem> keptGone, innerGone;
        {
            auto kept = stage->addChild(std::make_shared<Probe>(0, 0));
            // Must come before the first removal, which would otherwise tear the item down for
            // good.
            kept->keepWhenRemoved();
            auto layer = kept->addLayer("items", 0, 0);
            // The palette subscription makes the bus count show whether this inner item was torn
            // down too.
            auto inner = layer->addChild(std::make_shared<Probe>(0, 0, json{{"layers", kept->layersId()}, {"actOnPaletteChange", true}}));
            keptGone = kept;
            innerGone = inner;

            kept->removeFromParent();
            EXPECT_FALSE(kept->isTornDown());
            EXPECT_FALSE(inner->isTornDown());
            // Still holds the quad from init, so its children were not disposed with the kept item
            // off the stage.
            EXPECT_EQ(inner->numChildren(), 1);
            stage->addChild(kept);
            EXPECT_EQ(kept->inits, 1) << "shown again, not built again";
            EXPECT_EQ(inner->inits, 1);

            // An item taken out of the kept one is not kept itself.
            auto loose = kept->addChild(std::make_shared<Probe>(0, 0));
            loose->removeFromParent();
            EXPECT_TRUE(loose->isTornDown());

            // release() is tried in both places: on the stage it must also take the item off its
            // parent, and off the stage no further removal would come to tear it down.
            if (!onStage)
                kept->removeFromParent();
            kept->release();
            EXPECT_TRUE(kept->isTornDown());
            EXPECT_TRUE(inner->isTornDown());
            EXPECT_EQ(busListeners(), before);
            EXPECT_FALSE(kept->parent());
        }
        EXPECT_TRUE(keptGone.expired());
        EXPECT_TRUE(innerGone.expired());
    }
}
