// StatisticList: statistic boxes from settings, from paged records and from a profile's game records, and paged rows.
#include "game/gui/pages/generic/StatisticList.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/Panel.hpp"

#include <algorithm>

namespace glimmet {

// Fills a panel with boxes or rows, each placed at the panel's content cursor, which then moves
// down. Every item passes through keep, so the panel moves it and clear can dispose of it later.
// addPages and addRows also hand rows to the drag list, break the pages and activate the list at
// the end, while add and addBlock only place boxes. The panel is held by reference and must
// outlive this object.
StatisticList::StatisticList(Panel& panel)
    : m_panel(panel)
{
}

void StatisticList::add(int number, int colour, const std::string& value, const std::string& label,
                        const std::string& labelRight, double delay, const nlohmann::json& options)
{
    keep(makeBox(number, colour, value, label, labelRight, delay, options, m_panel.xPos(), m_panel.yPos()));
    m_panel.moveContentDown(m_panel.itemSpaceY());
}

std::shared_ptr<ViewItem> StatisticList::makeBox(int number, int colour, const std::string& value, const std::string& label,
                                                 const std::string& labelRight, double delay, const nlohmann::json& options,
                                                 float x, float y) const
{
    // The double remainder keeps the colour within 0 to 4 even for negative input: 7 gives 2 and
    // -1 gives 4.
    nlohmann::json settings = {{"colour", ((colour % 5) + 5) % 5},
                               {"width", m_panel.itemWidth()},
                               {"height", m_panel.itemHeight()},
                               {"value", value},
                               {"label", label},
                               {"labelRight", labelRight},
                               {"layers", m_panel.layersId()},
                               {"delay", delay + 0.05 * number},
                               {"actOnPaletteChange", Record::isTrue(m_panel.config, "actOnPaletteChange")}};
    // Options are copied last and so win over the arguments, including the staggered delay, which
    // is 0.55 for box 3 with a delay of 0.4.
    if (options.is_object())
        for (const auto& [key, entry] : options.items())
            settings[key] = entry;
    return std::make_shared<GenericStatisticBox>(x, y, settings);
}

void StatisticList::keep(const std::shared_ptr<ViewItem>& item)
{
    m_panel.addChild(item);
    m_panel.carry(item);
    m_items.push_back(item);
}

void StatisticList::addPages(const nlohmann::json& boxes, int perPage, double delay)
{
    if (!boxes.is_array())
        return;
    // The row maker below divides by this value, so it is limited here as well as in addRows,
    // which limits only its own copy.
    perPage = std::max(1, perPage);
    const int colour = Record::integer(m_panel.config, "colour");
    addRows(static_cast<int>(boxes.size()), perPage, m_panel.itemSpaceY(), delay, [&](int i, float x, float y) {
        const auto& box = boxes[static_cast<std::size_t>(i)];
        // The colours start again on each page. With a panel colour of 1 and four to a page they
        // run 2, 3, 4, 0, then 2 again. The record itself serves as the options, so its other keys
        // reach the box.
        return makeBox(i, (i % perPage + colour + 1) % 5, Record::text(box, "value"), Record::text(box, "label"),
                       Record::text(box, "labelRight"), delay, box, x, y);
    });
}

void StatisticList::addRows(int count, int perPage, float rowSpace, double delay, const RowMaker& make)
{
    perPage = std::max(1, perPage);
    for (int i = 0; i < count; ++i) {
        // A maker may return null to leave a row out; its space and its place in the page count
        // remain.
        if (auto row = make(i, m_panel.xPos(), m_panel.yPos())) {
            keep(row);
            if (const auto list = m_panel.dragList())
                list->addItem(row);
        }
        m_panel.moveContentDown(rowSpace);
        // There is no break after the last row, so a full final page is not followed by an empty
        // one: six rows at three a page break once, seven break twice.
        if ((i + 1) % perPage == 0 && i + 1 < count)
            m_panel.pageBreak();
    }
    // Rounds the page count up: seven rows at three a page make (7 + 2) / 3 = 3 pages. No rows
    // give 0.
    m_panel.activateList(delay, (count + perPage - 1) / perPage);
}

void StatisticList::addBlock(const std::vector<std::string>& statIds, const nlohmann::json& records, int startColour,
                             int profile, double delay, const nlohmann::json& options)
{
    // Counts the boxes made, not the ids, so a skipped score leaves no gap in the colours or
    // delays.
    int k = 0;
    for (const auto& id : statIds) {
        std::string value;
        std::string label;
        std::string labelRight;
        if (id == "levels") {
            const int count = services().levels->getLevelCount();
            const int passed = services().levels->countPassedLevels(profile);
            // Integer division rounds down, so 299 of 300 levels show 99%. The check on count also
            // prevents a division by zero.
            value = passed > 0 && count > 0 ? std::to_string(passed * 100 / count) + "%" : "0%";
            label = Helper::word("stat-short-levels", true);
        } else if (id.find("score") != std::string::npos) {
            // The rank is the text after the first six characters, so "score-2" gives "2"; an id
            // of six characters or fewer gives an empty rank.
            const std::string n = id.size() > 6 ? id.substr(6) : "";
            const nlohmann::json scores = Record::has(records, "scores") ? records["scores"] : nlohmann::json();
            nlohmann::json entry;
            if (scores.is_object() && scores.contains(n)) {
                entry = scores[n];
            } else if (scores.is_array()) {
                // The store keeps best scores as a list indexed by rank.
                const auto rank = CookieManager::counterValue(n);
                if (rank && *rank >= 0 && static_cast<std::size_t>(*rank) < scores.size())
                    entry = scores[static_cast<std::size_t>(*rank)];
            }
            // Scores are counters: stores written as text still count when the text is a number.
            const auto score = Record::has(entry, "score") ? CookieManager::counterValue(entry["score"]) : std::nullopt;
            // A score that is missing, not a number or not above zero gets no box.
            if (!score || *score <= 0)
                continue;
            const auto format = Assets::getConfig("date-display-timetrial");
            value = std::to_string(*score);
            label = Helper::getUnits(*score, "score");
            labelRight = Helper::convertDate(Record::text(entry, "date"), format.is_string() ? format.get<std::string>() : "");
        } else {
            // Unlike a score, a missing record still gets a box, showing 0.
            const nlohmann::json entry = Record::has(records, id) ? records[id] : nlohmann::json(0);
            value = Record::asText(entry);
            label = Helper::getUnits(entry, id);
        }
        add(k, startColour + k, value, label, labelRight, delay, options);
        ++k;
    }
}

void StatisticList::clear()
{
    // The content cursor stays where it is; the panel's restartContent sets it back before the
    // column is filled again.
    for (auto& item : m_items)
        m_panel.dispose(item);
    m_items.clear();
}

} // namespace glimmet
