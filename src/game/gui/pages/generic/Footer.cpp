// Footer: entries split from their neighbour on the same side, laid out from the outer ends
// inwards and faded in from the outer ends.
#include "game/gui/pages/generic/Footer.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/Fade.hpp"
#include "game/gui/pages/generic/FooterItem.hpp"

#include <cmath>

namespace glimmet {

// Turns the footer section into FooterItem children, sorts them into a left and a right list, then
// places and fades them in, all within init. Placement reads each entry's measured text width, so
// the entries have to be built before the two layout loops run. Both lists keep section order,
// which is why the right one is walked backwards for placing and fading.
Footer::Footer(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", services().stageWidth}, {"delay", 0}});
}

nlohmann::json Footer::entries()
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : services().sections.footer.children("item"))
        list.push_back({{"id", item.attribute("id").as_string()},
                        {"align", item.attribute("align").as_string()},
                        {"link", item.attribute("link").as_string()}});
    return list;
}

void Footer::init()
{
    // Entries place their parts in page coordinates; layers of the footer's own stand in for the
    // page's when none were handed down.
    for (const char* name : {"text", "interface"})
        if (!layers->count(name))
            addLayer(name, -x(), -y(), std::string(name) == "interface");

    const auto list = entries();
    std::string previousAlign;
    bool first = true;
    for (const auto& entry : list) {
        const std::string align = Record::text(entry, "align") == "right" ? "right" : "left";
        // The comparison is with the entry just before, whichever side it went to: left, left,
        // right, left gives a split only on the second.
        const bool split = !first && align == previousAlign;
        auto item = std::make_shared<FooterItem>(x(), y(), nlohmann::json{{"info", entry}, {"split", split},
                                                                          {"layers", layersId()}});
        addChild(item);
        (align == "right" ? m_right : m_left).push_back(item);
        previousAlign = align;
        first = false;
    }

    float running = x();
    for (const auto& item : m_left) {
        item->setX(running);
        running += std::round(item->getWidth());
    }
    // The last right entry ends at the right edge. With x 0, width 1000 and entries 80 and 120
    // wide, the second lands at 880 and the first at 800.
    running = x() + Record::real(config, "width");
    for (auto it = m_right.rbegin(); it != m_right.rend(); ++it) {
        running -= (*it)->getWidth();
        (*it)->setX(running);
    }

    const double delay = Record::number(config, "delay");
    // k counts from the outer end, so with no delay the third entry on either side starts at 0.1
    // seconds.
    const auto fadeIn = [delay](const std::shared_ptr<FooterItem>& item, std::size_t k) {
        Fade::to(item, 1.0f, FADE_TIME, delay + FADE_STEP * static_cast<double>(k), engine::Transitions::LINEAR);
    };
    for (std::size_t k = 0; k < m_left.size(); ++k)
        fadeIn(m_left[k], k);
    for (std::size_t k = 0; k < m_right.size(); ++k)
        fadeIn(m_right[m_right.size() - 1 - k], k);
}

void Footer::destroy()
{
    m_left.clear();
    m_right.clear();
    ViewItem::destroy();
}

} // namespace glimmet
