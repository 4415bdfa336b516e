// ViewItem: construction order, defaults, build and tear-down on stage notices, touch rules.
#include "game/templates/ViewItem.hpp"

#include "engine/display/TouchEvent.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"

#include <utility>

namespace glimmet {

namespace {

std::map<int, ViewItem*>& liveItems()
{
    static std::map<int, ViewItem*> items;
    return items;
}

std::map<int, std::weak_ptr<ViewItem::Layers>>& layerMaps()
{
    static std::map<int, std::weak_ptr<ViewItem::Layers>> maps;
    return maps;
}

// What every item's record has unless it says otherwise.
const nlohmann::json& baseDefaults()
{
    static const nlohmann::json defaults = {{"threshold", 10}, {"disposeOnRemove", true}};
    return defaults;
}

int nextId()
{
    static int last = 0;
    return ++last;
}

} // namespace

ViewItem::ViewItem(float x, float y, const nlohmann::json& given)
    : m_itemId(nextId())
{
    liveItems()[m_itemId] = this;
    takeConfig(given);
    if (!layers)
        layers = std::make_shared<Layers>();
    place(x, y);

    m_addedListener = onAddedToStage([this] {
        if (m_built)
            return;
        removeStageListener(m_addedListener);
        initSequence();
    });
    m_removedListener = onRemovedFromStage([this] {
        if (!m_tornDown && !keptByTree())
            tearDown();
    });
}

ViewItem::~ViewItem()
{
    dropListeners();
    dropTouchListener();
    liveItems().erase(m_itemId);
    // The number is shared by every item that holds the map: it goes only with the map's last holder.
    if (m_layersId && layers.use_count() == 1)
        layerMaps().erase(m_layersId);
}

int ViewItem::layersId() const
{
    if (!m_layersId) {
        // Maps handed on by number are found again while any item still holds them.
        for (auto it = layerMaps().begin(); it != layerMaps().end();)
            it = it->second.expired() ? layerMaps().erase(it) : std::next(it);
        for (const auto& [id, map] : layerMaps())
            if (map.lock() == layers)
                return m_layersId = id;
        m_layersId = nextId();
        layerMaps()[m_layersId] = layers;
    }
    return m_layersId;
}

std::shared_ptr<ViewItem> ViewItem::byId(int id)
{
    auto found = liveItems().find(id);
    if (found == liveItems().end())
        return nullptr;
    return std::dynamic_pointer_cast<ViewItem>(found->second->weak_from_this().lock());
}

std::shared_ptr<ViewItem::Layers> ViewItem::layerMap(const nlohmann::json& id)
{
    if (!id.is_number_integer())
        return nullptr;
    auto found = layerMaps().find(id.get<int>());
    return found == layerMaps().end() ? nullptr : found->second.lock();
}

void ViewItem::takeConfig(nlohmann::json given)
{
    // The given record is taken whole, its values moved rather than copied one by one.
    config = given.is_object() ? std::move(given) : nlohmann::json::object();
    for (const auto& [key, value] : baseDefaults().items())
        if (!config.contains(key))
            config[key] = value;
    if (config.contains("layers"))
        if (auto shared = layerMap(config["layers"]))
            layers = std::move(shared);
}

void ViewItem::place(float x, float y)
{
    Container::setX(x);
    baseX = x;
    Container::setY(y);
    baseY = y;
}

void ViewItem::defineDefaults(const nlohmann::json& defaults)
{
    config = Record::withDefaults(Record::withDefaults(std::move(config), defaults), baseDefaults());
    if (!config.contains("layers") || config["layers"].is_null())
        return;
    if (auto shared = layerMap(config["layers"]); shared && shared != layers)
        layers = shared;
}

void ViewItem::initSequence()
{
    m_built = true;
    // Read here rather than in the constructor, so a subclass constructor may still switch them on.
    if (Record::isTrue(config, "actOnPaletteChange"))
        registerForPaletteEvents();
    if (Record::isTrue(config, "apiListen"))
        addAPIListener();
    init();
}

void ViewItem::tearDown()
{
    m_tornDown = true;
    removeStageListener(m_removedListener);
    destroy();
}

bool ViewItem::keptByTree() const
{
    for (const engine::DisplayObject* at = this; at; at = at->parent())
        if (const auto* item = dynamic_cast<const ViewItem*>(at); item && item->m_kept)
            return true;
    return false;
}

void ViewItem::collectItems(engine::DisplayObject& object, std::vector<std::shared_ptr<ViewItem>>& items)
{
    if (auto* item = dynamic_cast<ViewItem*>(&object))
        items.push_back(std::static_pointer_cast<ViewItem>(item->shared_from_this()));
    if (auto* container = dynamic_cast<engine::Container*>(&object))
        for (const auto& child : container->children())
            collectItems(*child, items);
}

void ViewItem::release()
{
    m_kept = false;
    // On the stage the items go as any removed item does; off it, in the same order by hand.
    const bool onStage = stage() != nullptr;
    removeFromParent();
    if (onStage)
        return;
    std::vector<std::shared_ptr<ViewItem>> items;
    collectItems(*this, items);
    for (const auto& item : items)
        if (!item->m_tornDown && !item->keptByTree())
            item->tearDown();
}

// Disposing takes a child's whole subtree apart, so nothing the child held stays linked to it
// after the item has gone; the items in it have torn themselves down on leaving the stage.
void ViewItem::disposeTree(engine::DisplayObject& object)
{
    auto* container = dynamic_cast<engine::Container*>(&object);
    if (!container)
        return;
    const auto children = container->children();
    container->removeChildren();
    for (const auto& child : children)
        disposeTree(*child);
}

void ViewItem::destroy()
{
    dropListeners();
    dropTouchListener();
    const auto children = this->children();
    removeChildren();
    if (Record::isTrue(config, "disposeOnRemove"))
        for (const auto& child : children)
            disposeTree(*child);
    // The shared map owns the layers that own the items holding the map: every item lets go of it
    // here, or a page and its items would keep each other alive. A fresh map keeps late readers safe.
    layers = std::make_shared<Layers>();
    // The number still names the shared map for the items that hold it.
    m_layersId = 0;
}

void ViewItem::setX(float value)
{
    Container::setX(value);
    if (hit && !(numChildren() > 0 && getChildAt(0) == hit))
        groupSetX({GroupEntry(std::static_pointer_cast<engine::DisplayObject>(hit))}, value);
}

void ViewItem::setAlpha(float value)
{
    Container::setAlpha(value);
}

std::shared_ptr<engine::Container> ViewItem::addLayer(const std::string& id, float x, float y, bool touchable,
                                                      engine::Container* holder, std::optional<engine::Rectangle> clip)
{
    auto layer = std::make_shared<engine::Container>();
    if (clip)
        layer->setClipRect(clip);
    (holder ? holder : this)->addChild(layer);
    layer->setPosition(x, y);
    layer->setTouchable(touchable);
    (*layers)[id] = layer;
    return layer;
}

void ViewItem::addTouchEvents(const std::shared_ptr<engine::DisplayObject>& target)
{
    if (!target)
        return;
    dropTouchListener();
    m_touchTarget = target;
    m_touchListener = target->addTouchListener([this](engine::TouchEvent& event) { handleTouch(event); });
}

void ViewItem::dropTouchListener()
{
    if (auto target = m_touchTarget.lock(); target && m_touchListener)
        target->removeTouchListener(m_touchListener);
    m_touchListener = 0;
}

void ViewItem::handleTouch(engine::TouchEvent& event)
{
    // A click may change the page, and the page's tear-down may let go of this item while its
    // hooks still run: the item stays alive until the touch is handled.
    const auto keepAlive = weak_from_this().lock();
    auto target = m_touchTarget.lock();
    if (!target)
        return;
    using engine::TouchPhase;
    if (const auto* touch = event.getTouch(target.get(), TouchPhase::Began)) {
        press(*touch);
        rollState(true);
    } else if (const auto* ended = event.getTouch(target.get(), TouchPhase::Ended)) {
        bool passes = Record::number(config, "threshold", 10) == -1;
        if (!passes) {
            const auto* space = target->parent() ? static_cast<const engine::DisplayObject*>(target->parent()) : target.get();
            const auto at = ended->getLocation(space);
            passes = target->getBounds(space).contains(at.x, at.y);
        }
        if (passes)
            click(ended);
        rollState(false);
    } else if (const auto* moved = event.getTouch(target.get(), TouchPhase::Moved)) {
        move(*moved);
        rollState(true);
    } else if (event.getTouch(target.get(), TouchPhase::Hover)) {
        rollState(true);
    } else {
        rollState(false);
    }
}

void ViewItem::rollState(bool over)
{
    if (over && !isOver)
        setRollState(true);
    else if (!over && isOver)
        setRollState(false);
}

void ViewItem::registerForPaletteEvents()
{
    addListener(events::PALETTE, [this](CustomEvent& event) {
        if (event.method() == events::method::CHANGE)
            paletteChanged(Record::has(event.params, "palette") ? event.params["palette"] : nlohmann::json::object());
    });
}

void ViewItem::addAPIListener()
{
    addListener(events::API, [this](CustomEvent& event) {
        if (event.method() == events::method::COMPLETE)
            apiLoadComplete(event);
        else if (event.method() == events::method::ERROR)
            apiLoadError(event);
    });
}

void ViewItem::addListener(const std::string& type, std::function<void(CustomEvent&)> handler, Services::Bus::Reads reads)
{
    // The subscription holds the item weakly: a handler never runs on an item that is gone.
    m_listeners.push_back(services().bus.subscribe(type, std::move(handler), weak_from_this(), reads));
}

void ViewItem::dropListeners()
{
    for (auto id : m_listeners)
        services().bus.unsubscribe(id);
    m_listeners.clear();
}

void ViewItem::groupSetX(const std::vector<GroupEntry>& items, float x)
{
    for (const auto& entry : items) {
        if (!entry.list.empty()) {
            groupSetX(entry.list, x);
            continue;
        }
        if (!entry.object)
            continue;
        if (auto* based = dynamic_cast<BasePosition*>(entry.object.get()))
            entry.object->setX(based->baseX + (x - baseX));
    }
}

void ViewItem::partsFollowPosition(const Parts& parts)
{
    for (const auto& part : parts)
        if (auto* based = dynamic_cast<BasePosition*>(part.get()); based && inSharedLayer(part.get()))
            part->setPosition(based->baseX + (x() - baseX), based->baseY + (y() - baseY));
}

void ViewItem::partsFollowAlpha(const Parts& parts, const std::function<float(const engine::DisplayObject&)>& dimmed)
{
    for (const auto& part : parts) {
        const float factor = dimmed ? dimmed(*part) : 1.0f;
        part->setAlpha(inSharedLayer(part.get()) ? factor * alpha() : factor);
    }
}

engine::Container& ViewItem::layer(const std::string& name)
{
    auto found = layers->find(name);
    return found != layers->end() && found->second ? *found->second : static_cast<engine::Container&>(*this);
}

float ViewItem::originX(const std::string& name)
{
    return &layer(name) == this ? 0 : baseX;
}

float ViewItem::originY(const std::string& name)
{
    return &layer(name) == this ? 0 : baseY;
}

} // namespace glimmet
