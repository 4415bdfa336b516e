// DraggableClip: drag with the finger, settle by throw speed or by the half-page line, dots that
// follow the page, and taps handed to the registered rows.
#include "game/gui/pages/generic/DraggableClip.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/generic/PaginationButton.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmet {

namespace {

constexpr float CLICK_THRESHOLD = 25;
// The dots' enlarged touch areas reach this share of a dot above them; the list's area stops short.
constexpr float DOT_HIT_OVERLAP = 0.35f;

} // namespace

DraggableClip::DraggableClip(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"pages", 3},
                    {"velocityMin", 20},
                    {"clickThreshold", CLICK_THRESHOLD * services().atlasScale},
                    {"pagination", true},
                    {"startColour", 0}});
    // The list judges where a release lands itself: a throw may end anywhere on the screen.
    config["threshold"] = -1;
}

int DraggableClip::pageCount() const
{
    return Record::integer(config, "pages", 3);
}

long long DraggableClip::now()
{
    // The frame clock, not the wall clock, so a headless run flicks the same way every time.
    return static_cast<long long>(std::floor(services().juggler.elapsedTime() * 1000));
}

void DraggableClip::init()
{
    // Subscribed once on the stage rather than at construction, where the list cannot yet be held
    // weakly; a list off the stage shows nothing to turn.
    addListener(events::PAGINATION, [this](CustomEvent& event) {
        if (event.method() != events::method::CHANGE || !Record::has(event.params, "page") || !event.params["page"].is_number())
            return;
        const int page = Record::integer(event.params, "page");
        // The event names no list; a page this list does not have is someone else's.
        if (page != m_currentPage && page >= 0 && page < pageCount())
            animateToPage(page);
    });
}

void DraggableClip::addItem(const std::shared_ptr<ViewItem>& row)
{
    if (row)
        m_rows.push_back(row);
}

void DraggableClip::activate(double delay, int pages, bool sendToBack)
{
    if (pages != -1)
        config["pages"] = pages;
    if (hit) {
        hit->removeFromParent();
        hit.reset();
    }
    removeDots();

    const int count = pageCount();
    if (count > 1) {
        const float width = Record::real(config, "width");
        float height = Record::real(config, "height");
        if (config["pagination"] != false) {
            const float size = DOT_SIZE * static_cast<float>(services().atlasScale);
            const float row = static_cast<float>(count) * size * DOT_SPACING - size * (DOT_SPACING - 1);
            auto found = layers->find("interface");
            engine::Container* holder = found != layers->end() && found->second ? found->second.get() : parent();
            const bool own = holder == nullptr;
            const float originX = own ? 0 : baseX;
            const float originY = own ? 0 : baseY;
            const int start = Record::integer(config, "startColour");
            for (int i = 0; i < count; ++i) {
                auto dot = std::make_shared<PaginationButton>(
                    originX + std::round((width - row) / 2) + static_cast<float>(i) * size * DOT_SPACING,
                    originY + height - size,
                    nlohmann::json{{"page", i},
                                   {"hitAreaExpand", DOT_SPACING},
                                   {"selected", i == m_currentPage},
                                   {"delay", delay + 0.05 * i},
                                   {"colour", ((start + i) % 5 + 5) % 5}});
                (own ? static_cast<engine::Container&>(*this) : *holder).addChild(dot);
                m_dots.push_back(dot);
            }
            height -= size + DOT_HIT_OVERLAP * size;
        }
        // The first child, so it moves with the list over the pages; setX keeps it from reaching
        // left of the window, where the pages turned past lie over whatever stands beside the list.
        hit = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", static_cast<float>(count) * width},
                                                                {"height", std::max(0.0f, height)},
                                                                {"alpha", 0}});
        addChildAt(hit, 0);
        fitHit();
        addTouchEvents(hit);
    }
    if (sendToBack && parent())
        parent()->setChildIndex(this, 0);
}

void DraggableClip::removeDots()
{
    for (const auto& dot : m_dots)
        dot->removeFromParent();
    m_dots.clear();
}

void DraggableClip::reset()
{
    services().juggler.removeTweens(weak_from_this());
    if (hit) {
        hit->removeFromParent();
        hit.reset();
    }
    m_rows.clear();
    m_dragging = false;
    m_currentPage = 0;
    setX(baseX);
    removeDots();
}

void DraggableClip::destroy()
{
    services().juggler.removeTweens(weak_from_this());
    removeDots();
    m_rows.clear();
    hit.reset();
    ViewItem::destroy();
}

void DraggableClip::setX(float value)
{
    ViewItem::setX(value);
    fitHit();
    for (const auto& weak : m_rows)
        if (auto row = weak.lock())
            row->setX(row->baseX + (value - baseX));
}

void DraggableClip::fitHit()
{
    if (!hit)
        return;
    const float full = static_cast<float>(pageCount()) * Record::real(config, "width");
    const float passed = std::clamp(baseX - x(), 0.0f, full);
    hit->setX(passed);
    hit->setSize(full - passed, hit->quadHeight());
}

float DraggableClip::touchX(const engine::Touch& touch) const
{
    // The list itself moves under the finger, so positions are read in its parent's space.
    return touch.getLocation(parent()).x;
}

void DraggableClip::press(const engine::Touch& touch)
{
    services().juggler.removeTweens(weak_from_this());
    m_pressX = touchX(touch);
    m_pressListX = x();
    m_older = m_newer = Sample{m_pressX, now()};
    m_dragging = true;
}

void DraggableClip::move(const engine::Touch& touch)
{
    m_older = m_newer;
    m_newer = Sample{touchX(touch), now()};
    setX(m_pressListX + (m_newer.x - m_pressX));
}

void DraggableClip::click(const engine::Touch* touch)
{
    if (!m_dragging)
        return;
    // A row's tap may tear down the page that holds this list.
    auto self = shared_from_this();
    const float releaseX = touch ? touchX(*touch) : m_newer.x;
    const float travel = releaseX - m_older.x;
    const long long elapsed = now() - m_older.time;
    // In the same millisecond a throw is infinitely fast; without travel there is no speed and the
    // half-page rule alone decides (every comparison with NaN is false).
    double speed = std::numeric_limits<double>::quiet_NaN();
    if (elapsed > 0)
        speed = travel / (static_cast<double>(elapsed) / 1000);
    else if (travel != 0)
        speed = travel > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();

    const double velocityMin = Record::number(config, "velocityMin", 20);
    const float width = Record::real(config, "width");
    const float page = static_cast<float>(m_currentPage);
    int target = m_currentPage;
    if (m_currentPage > 0 && (speed > velocityMin || x() > baseX - (page - 0.5f) * width))
        target = m_currentPage - 1;
    else if (m_currentPage < pageCount() - 1 && (speed < -velocityMin || x() < baseX - (page + 0.5f) * width))
        target = m_currentPage + 1;
    m_dragging = false;

    if (touch && std::fabs(releaseX - m_pressX) < Record::number(config, "clickThreshold", CLICK_THRESHOLD) &&
        deliverTap(*touch))
        return;
    animateToPage(target);
}

bool DraggableClip::deliverTap(const engine::Touch& touch)
{
    // A snapshot: the row's click may reset this list and replace its rows.
    const auto rows = m_rows;
    for (const auto& weak : rows) {
        auto row = weak.lock();
        auto* target = dynamic_cast<SimulatedClickTarget*>(row.get());
        if (!target || !row->parent())
            continue;
        const auto at = touch.getLocation(row->parent());
        const engine::Rectangle area{row->x(), row->y(), Record::real(row->config, "width"),
                                     Record::real(row->config, "height")};
        if (area.contains(at.x, at.y)) {
            target->simulatedClick(&touch);
            return true;
        }
    }
    return false;
}

void DraggableClip::scrollTo(int page)
{
    animateToPage(std::clamp(page, 0, std::max(0, pageCount() - 1)));
}

void DraggableClip::showPage(int page)
{
    setX(settleOn(std::clamp(page, 0, std::max(0, pageCount() - 1))));
}

float DraggableClip::settleOn(int page)
{
    m_currentPage = page;
    services().juggler.removeTweens(weak_from_this());
    for (std::size_t i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setSelected(static_cast<int>(i) == page);
    return baseX - static_cast<float>(page) * Record::real(config, "width");
}

void DraggableClip::animateToPage(int page)
{
    const float to = settleOn(page);
    auto self = std::static_pointer_cast<DraggableClip>(weak_from_this().lock());
    if (!self) {
        setX(to);
        return;
    }
    auto tween = services().juggler.tween(self, PAGE_TIME, engine::Transitions::EASE_OUT_STRONG);
    tween->animate(self, &DraggableClip::x, [](DraggableClip& list, float value) { list.setX(value); }, to);
}

} // namespace glimmet
