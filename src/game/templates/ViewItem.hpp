// The base of every visual item: configuration record, build on stage, tear-down, touch hooks,
// shared layers and bus subscriptions that end together.
#pragma once

#include "engine/display/Container.hpp"
#include "engine/display/Touch.hpp"
#include "game/CustomEvent.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"

#include <nlohmann/json.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class QuickQuad;

// Parts that an owner moves along with itself remember where they were placed.
struct BasePosition {
    float baseX = 0;
    float baseY = 0;
};

class ViewItem : public engine::Container, public BasePosition {
public:
    using Layers = std::map<std::string, std::shared_ptr<engine::Container>>;

    // An entry of groupSetX: an object, a nested list, or nothing.
    struct GroupEntry {
        std::shared_ptr<engine::DisplayObject> object;
        std::vector<GroupEntry> list;
        GroupEntry() = default;
        GroupEntry(std::shared_ptr<engine::DisplayObject> o) : object(std::move(o)) {}
        GroupEntry(std::vector<GroupEntry> l) : list(std::move(l)) {}
    };

    // Records travel as plain JSON, so a shared layer map travels as its number under the key
    // "layers" (layersId()); the map lives as long as some item holds it.
    ViewItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());
    ~ViewItem() override;

    nlohmann::json config;
    std::shared_ptr<Layers> layers;
    std::shared_ptr<QuickQuad> hit;
    bool isOver = false;
    bool isShown = false;
    std::string status;

    // The number under which this item's layer map can be handed to the items it creates.
    int layersId() const;
    // This item's number, for records that name it (a panel as a tab's owner).
    int itemId() const { return m_itemId; }
    static std::shared_ptr<ViewItem> byId(int id);
    static std::shared_ptr<Layers> layerMap(const nlohmann::json& id);

    void setX(float value) override;
    void setAlpha(float value) override;

    // Hooks; empty in the base unless said otherwise.
    virtual void init() {}
    virtual void showHideComplete(bool show) { isShown = show; }
    virtual void apiLoadComplete(CustomEvent&) {}
    virtual void apiLoadError(CustomEvent&) {}
    virtual void rollOn(const engine::Touch* = nullptr) {}
    virtual void rollOff(const engine::Touch* = nullptr) {}
    virtual void click(const engine::Touch* = nullptr) {}
    virtual void press(const engine::Touch&) {}
    virtual void move(const engine::Touch&) {}
    virtual void setRollState(bool over) { isOver = over; }
    virtual void paletteChanged(const nlohmann::json&) {}
    // Base tear-down; subclasses that drew into shared layers remove those parts first, then call it.
    virtual void destroy();

    void defineDefaults(const nlohmann::json& defaults);
    // An item kept for reuse stays built when it leaves the stage, and so does every item inside
    // it: shown again, it is filled anew instead of built. release() ends it and them for good.
    void keepWhenRemoved(bool kept = true) { m_kept = kept; }
    void release();
    std::shared_ptr<engine::Container> addLayer(const std::string& id, float x, float y, bool touchable = false,
                                                engine::Container* holder = nullptr,
                                                std::optional<engine::Rectangle> clip = std::nullopt);
    void addTouchEvents(const std::shared_ptr<engine::DisplayObject>& target);
    void registerForPaletteEvents();
    void addAPIListener();
    void addListener(const std::string& type, std::function<void(CustomEvent&)> handler, Services::Bus::Reads reads = Services::Bus::Reads::Params);
    void dropListeners();
    void groupSetX(const std::vector<GroupEntry>& items, float x);

    std::shared_ptr<engine::DisplayObject> touchTarget() const { return m_touchTarget.lock(); }

protected:
    // The configuration record as the constructor makes it from the given one, before any
    // defaults of the subclass; the shared layers it names are taken.
    void takeConfig(nlohmann::json given);
    // Stands at x, y as a new item would, base position too.
    void place(float x, float y);
    // The shared layer of that name, or the item itself when its page gave none: then the parts
    // stay inside the item and stand relative to it.
    engine::Container& layer(const std::string& name);
    // Where the item's own position lies in that layer.
    float originX(const std::string& name);
    float originY(const std::string& name);
    bool inSharedLayer(const engine::DisplayObject* part) const { return part && part->parent() != this; }
    bool inSharedLayer(const std::shared_ptr<engine::DisplayObject>& part) const { return inSharedLayer(part.get()); }
    using Parts = std::vector<std::shared_ptr<engine::DisplayObject>>;
    // Parts drawn into shared layers follow the item's x and y from their base positions; parts
    // inside the item move with it already.
    void partsFollowPosition(const Parts& parts);
    // Parts take the item's alpha times their own factor (1 unless dimmed); inside the item they take
    // the factor alone, as the item's alpha reaches them already.
    void partsFollowAlpha(const Parts& parts, const std::function<float(const engine::DisplayObject&)>& dimmed = {});

public:
    bool isBuilt() const { return m_built; }
    bool isTornDown() const { return m_tornDown; }
    std::size_t listenerCount() const { return m_listeners.size(); }

private:
    static void disposeTree(engine::DisplayObject& object);
    static void collectItems(engine::DisplayObject& object, std::vector<std::shared_ptr<ViewItem>>& items);
    void initSequence();
    void tearDown();
    // Whether this item or one it stands in is kept for reuse.
    bool keptByTree() const;
    void handleTouch(engine::TouchEvent& event);
    // The touch listener's lambda holds this item: it must leave a target that outlives the item.
    void dropTouchListener();
    void rollState(bool over);

    std::weak_ptr<engine::DisplayObject> m_touchTarget;
    engine::DisplayObject::ListenerId m_touchListener = 0;
    std::vector<Services::Bus::SubscriptionId> m_listeners;
    engine::DisplayObject::ListenerId m_addedListener = 0;
    engine::DisplayObject::ListenerId m_removedListener = 0;
    int m_itemId = 0;
    mutable int m_layersId = 0;
    bool m_built = false;
    bool m_tornDown = false;
    bool m_kept = false;
};

} // namespace glimmet
