// A display object that holds an ordered list of children, drawn back to front, optionally clipped.
#include "engine/display/Container.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>

namespace glimmet::engine {

Container::~Container()
{
    for (const auto& child : m_children)
        child->m_parent = nullptr;
}

bool Container::insertChild(const std::shared_ptr<DisplayObject>& child, int index)
{
    if (!child)
        return false;
    for (const DisplayObject* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child.get())
            return false;
    }
    if (child->m_parent == this) {
        setChildIndex(child.get(), index);
        return true;
    }
    if (child->m_parent) {
        child->removeFromParent();
        // A removal callback that parked the child somewhere else wins; we do not steal it back.
        if (child->m_parent)
            return false;
    }
    const int at = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + at, child);
    child->m_parent = this;
    // Drawn in a new place, under a new parent: nothing kept of it applies.
    child->redraw();
    if (stage())
        broadcastStageChange(child, true);
    return true;
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child)
{
    const int index = childIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    auto child = m_children[static_cast<std::size_t>(index)];
    m_children.erase(m_children.begin() + index);
    child->m_parent = nullptr;
    redrawContent();
    // Removed first, notified after: a callback sees the child already gone and may re-add it.
    if (child->m_onStage)
        broadcastStageChange(child, false);
    return child;
}

void Container::removeChildren(int begin, int end)
{
    if (end < 0 || end >= numChildren())
        end = numChildren() - 1;
    begin = std::max(begin, 0);
    if (begin > end)
        return;
    // Callbacks of one removal may reshuffle the rest, so remove by identity, not by index.
    const std::vector<std::shared_ptr<DisplayObject>> doomed(m_children.begin() + begin,
                                                             m_children.begin() + end + 1);
    for (const auto& child : doomed)
        removeChild(child.get());
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const
{
    if (index < 0)
        index += numChildren();
    if (index < 0 || index >= numChildren())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> Container::getChildByName(const std::string& name) const
{
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

int Container::childIndex(const DisplayObject* child) const
{
    // From the top down: the child looked for is most often one added lately (a chain's link on a full
    // grid layer), and a child is listed only once, so the direction changes nothing else.
    for (std::size_t i = m_children.size(); i-- > 0;) {
        if (m_children[i].get() == child)
            return static_cast<int>(i);
    }
    return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index)
{
    const int from = childIndex(child);
    if (from < 0)
        return;
    const int to = std::clamp(index, 0, numChildren() - 1);
    if (to == from)
        return;
    auto moved = m_children[static_cast<std::size_t>(from)];
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + to, std::move(moved));
    redrawOrder();
}

namespace {

// Marks of the raised children in 256 bits, by the bits of their addresses that tell heap objects apart:
// with a word's tiles or parts marked, few of the others share a mark.
class AddressFilter {
public:
    void mark(const DisplayObject* object)
    {
        const std::size_t bit = bitOf(object);
        m_words[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
    bool marked(const DisplayObject* object) const
    {
        const std::size_t bit = bitOf(object);
        return (m_words[bit >> 6] >> (bit & 63) & 1) != 0;
    }
    bool empty() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) == 0; }

private:
    static std::size_t bitOf(const DisplayObject* object)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        return (address >> 4 ^ address >> 12) & 255;
    }
    std::uint64_t m_words[4] = {};
};

} // namespace

void Container::raiseChildren(const std::vector<std::shared_ptr<DisplayObject>>& inOrder)
{
    // The children are told apart by their address alone, through the filter and then the list: a
    // raise goes over a whole layer of tiles or their parts, and reads none of those that stay.
    AddressFilter filter;
    for (const auto& object : inOrder)
        if (object && object->m_parent == this)
            filter.mark(object.get());
    if (filter.empty())
        return;
    const auto raised = [&](const DisplayObject* child) {
        return filter.marked(child)
               && std::any_of(inOrder.begin(), inOrder.end(), [child](const auto& object) { return object.get() == child; });
    };
    std::size_t first = 0;
    while (first < m_children.size() && !raised(m_children[first].get()))
        ++first;
    if (first == m_children.size())
        return;
    redrawOrder();
    // The raised ones gather in one block that rolls up the list: each child that stays is swapped
    // below it.
    std::size_t block = first;
    for (std::size_t i = first + 1; i < m_children.size(); ++i)
        if (!raised(m_children[i].get()))
            std::swap(m_children[block++], m_children[i]);
    // The block, now the top of the list, takes the order of the children's last places in the list.
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        const DisplayObject* object = inOrder[i].get();
        const auto later = inOrder.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        if (!object || object->m_parent != this
            || std::any_of(later, inOrder.end(), [object](const auto& next) { return next.get() == object; }))
            continue;
        const auto at = std::find_if(m_children.begin() + static_cast<std::ptrdiff_t>(block), m_children.end(),
                                     [object](const auto& child) { return child.get() == object; });
        std::swap(m_children[block++], *at);
    }
}

bool Container::contains(const DisplayObject* object) const
{
    for (; object; object = object->parent()) {
        if (object == this)
            return true;
    }
    return false;
}

Rectangle Container::getBounds(const DisplayObject* targetSpace) const
{
    Rectangle result;
    if (m_children.empty()) {
        const Point origin = getTransformationMatrix(targetSpace).transform({0.0f, 0.0f});
        result = {origin.x, origin.y, 0.0f, 0.0f};
    } else {
        // Children without extent still count as points, so an empty layer keeps its position.
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
        bool first = true;
        for (const auto& child : m_children) {
            const Rectangle r = child->getBounds(targetSpace);
            minX = first ? r.x : std::min(minX, r.x);
            minY = first ? r.y : std::min(minY, r.y);
            maxX = first ? r.right() : std::max(maxX, r.right());
            maxY = first ? r.bottom() : std::max(maxY, r.bottom());
            first = false;
        }
        result = {minX, minY, maxX - minX, maxY - minY};
    }
    if (m_clipRect)
        result = result.intersection(getTransformationMatrix(targetSpace).transformBounds(*m_clipRect));
    return result;
}

DisplayObject* Container::hitTestLocal(Point localPoint)
{
    if (!visible() || !touchable())
        return nullptr;
    if (m_clipRect && !m_clipRect->contains(localPoint.x, localPoint.y))
        return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const Point childPoint = (*it)->transformationMatrix().inverted().transform(localPoint);
        if (DisplayObject* hit = (*it)->hitTestLocal(childPoint))
            return hit;
    }
    return nullptr;
}

void Container::setClipRect(std::optional<Rectangle> rect)
{
    const bool same = rect.has_value() == m_clipRect.has_value()
                      && (!rect || (rect->x == m_clipRect->x && rect->y == m_clipRect->y && rect->width == m_clipRect->width
                                    && rect->height == m_clipRect->height));
    if (same)
        return;
    m_clipRect = rect;
    // Its children are cut differently: none of them can be copied.
    redraw();
}

bool Container::drawable(const DisplayObject& child, float& alpha)
{
    if (!child.visible() || child.alpha() <= 0.0f || child.scaleX() == 0.0f || child.scaleY() == 0.0f)
        return false;
    // Alphas only shrink down the tree: once they round to nothing, nothing below can draw.
    alpha *= child.alpha();
    return !Renderer::invisible(alpha);
}

void Container::render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const
{
    draw(renderer, toStage, alpha, blend, nullptr);
}

void Container::draw(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend, const std::uint32_t* kept) const
{
    const std::uint64_t walk = Renderer::nextWalk();
    const std::uint64_t lastWalk = m_walk;
    const std::uint32_t start = renderer.quadCount();
    const std::uint32_t keptStart = kept ? *kept : 0;
    const bool reordered = kept && (m_redraw & REDRAW_ORDER) && !readsInOrder();
    if (reordered)
        renderer.beginReordered();
    if (m_clipRect)
        renderer.pushClip(toStage.transformBounds(*m_clipRect));
    // `at` is where the next child's quads start, counted from the container's first.
    std::uint32_t at = 0;
    const auto end = m_children.end();
    for (auto it = m_children.begin(); it != end; ++it) {
        if (kept) {
            // Children drawn last frame under what they are drawn under now, and unchanged since, are
            // drawn as they were: those whose quads lay one after the other are copied as one run, so
            // each of them costs a test of its marks.
            std::uint32_t runFirst = 0, runEnd = 0;
            for (; it != end; ++it) {
                const DisplayObject& child = **it;
                if (child.m_drawnIn != lastWalk || child.m_redraw != 0)
                    break;
                const std::uint32_t first = child.m_drawnFirst, count = child.m_drawnCount;
                if (first != runEnd && count != 0) {
                    if (runEnd != runFirst)
                        renderer.copyKept(keptStart + runFirst, runEnd - runFirst);
                    runFirst = runEnd = first;
                }
                runEnd += count;
                child.m_drawnIn = walk;
                child.m_drawnFirst = at;
                at += count;
            }
            if (runEnd != runFirst)
                renderer.copyKept(keptStart + runFirst, runEnd - runFirst);
            if (it == end)
                break;
        }
        const DisplayObject& child = **it;
        float childAlpha = alpha;
        if (!drawable(child, childAlpha))
            continue;
        const bool known = kept && child.m_drawnIn == lastWalk;
        const BlendMode childBlend = child.blendMode() == BlendMode::Auto ? blend : child.blendMode();
        const Matrix childToStage = child.transformationMatrix().then(toStage);
        // Only its contents changed: what it kept still shows where it was.
        const std::uint32_t childKept = known ? keptStart + child.m_drawnFirst : 0;
        const bool keeps = child.m_isContainer && known && !(child.m_redraw & REDRAW_OWN);
        const bool anew = renderer.beginAnew(keeps, childKept, known ? child.m_drawnCount : 0);
        if (child.m_isContainer)
            static_cast<const Container&>(child).draw(renderer, childToStage, childAlpha, childBlend, keeps ? &childKept : nullptr);
        else
            child.render(renderer, childToStage, childAlpha, childBlend);
        if (anew)
            renderer.endAnew();
        child.m_redraw = 0;
        const std::uint32_t drawn = renderer.quadCount() - start;
        child.m_drawnIn = walk;
        child.m_drawnFirst = at;
        child.m_drawnCount = drawn - at;
        at = drawn;
    }
    if (m_clipRect)
        renderer.popClip();
    if (reordered)
        renderer.endReordered();
    m_walk = walk;
}

bool Container::readsInOrder() const
{
    // Children drawn anew read nothing; those raised that way, as a grid's new tiles are, leave the
    // others in order.
    const std::uint64_t walk = m_walk;
    std::uint32_t end = 0;
    for (const auto& held : m_children) {
        const DisplayObject& child = *held;
        if (child.m_drawnIn != walk || child.m_drawnCount == 0)
            continue;
        if (child.m_redraw != 0 && !(child.m_isContainer && !(child.m_redraw & REDRAW_OWN)))
            continue;
        if (child.m_drawnFirst < end)
            return false;
        end = child.m_drawnFirst + child.m_drawnCount;
    }
    return true;
}

void Container::drawAfresh(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const
{
    if (m_clipRect)
        renderer.pushClip(toStage.transformBounds(*m_clipRect));
    for (const auto& child : m_children) {
        float childAlpha = alpha;
        if (!drawable(*child, childAlpha))
            continue;
        const BlendMode childBlend = child->blendMode() == BlendMode::Auto ? blend : child->blendMode();
        const Matrix childToStage = child->transformationMatrix().then(toStage);
        if (child->m_isContainer)
            static_cast<const Container&>(*child).drawAfresh(renderer, childToStage, childAlpha, childBlend);
        else
            child->render(renderer, childToStage, childAlpha, childBlend);
    }
    if (m_clipRect)
        renderer.popClip();
}

void Container::collectSubtree(const std::shared_ptr<DisplayObject>& object,
                               std::vector<std::shared_ptr<DisplayObject>>& out)
{
    out.push_back(object);
    if (object->m_isContainer) {
        for (const auto& child : static_cast<const Container&>(*object).m_children)
            collectSubtree(child, out);
    }
}

void Container::broadcastStageChange(const std::shared_ptr<DisplayObject>& object, bool added)
{
    // Most objects that come and go are single images: they are told without gathering a subtree.
    if (!object->m_isContainer) {
        object->notifyStage(added);
        return;
    }
    // One list for every notice, used as a stack: a notice that a callback starts gathers past the
    // end of this one's members and leaves them as they were, so a member held there outlives its
    // call, and the list is not built anew for each subtree that comes and goes.
    static std::vector<std::shared_ptr<DisplayObject>> members;
    const struct Gathered {
        std::size_t begin = members.size();
        ~Gathered() { members.resize(begin); }
    } gathered;
    collectSubtree(object, members);
    const std::size_t end = members.size();
    for (std::size_t i = gathered.begin; i < end; ++i)
        members[i]->notifyStage(added);
}

} // namespace glimmet::engine
