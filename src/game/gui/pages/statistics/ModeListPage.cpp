// ModeListPage: the row layout, showing and clearing a list, the footer colours, the header title and the history.
#include "game/gui/pages/statistics/ModeListPage.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Shows one list of rows at a time and switches between lists by footer button or back key. Both
// routes end in showList, which clears the old content, recolours the footer, asks the subclass
// for a message or for rows, and sends the new title to the header. The history ends with the list
// on show, so a button click adds to it while a step back shortens it. Subclasses supply the
// content through prepare, emptyMessage and rows.
constexpr const char* LIST_ACTION = "list-";

nlohmann::json withModeNav(nlohmann::json config, const std::vector<std::string>& groups)
{
    Page::addGameModeNav(config, groups);
    return config;
}

std::vector<std::string> withoutAll(std::vector<std::string> groups)
{
    std::erase(groups, "all");
    return groups;
}

} // namespace

// The base is built before the members, so withModeNav still reads the full groups; they are moved
// into m_groups only afterwards.
ModeListPage::ModeListPage(float x, float y, const nlohmann::json& given, std::string headerTitle, std::vector<std::string> groups)
    : StockPage(x, y, withModeNav(given, groups))
    , m_headerTitle(std::move(headerTitle))
    , m_groups(withoutAll(std::move(groups)))
{
}

std::string ModeListPage::modeText(const std::string& id, const std::string& gameType)
{
    std::string text = Helper::word(id, true);
    // The space goes with the placeholder so that no double space is left; a text that begins with
    // XXX would keep it for "all".
    if (gameType == "all")
        Helper::replaceAll(text, " XXX", "");
    else
        Helper::replaceAll(text, "XXX", Helper::word("mode-title-" + gameType, true));
    return text;
}

std::string ModeListPage::titleFor(const std::string& gameType) const
{
    return Helper::word(m_headerTitle, true) + ": " + Helper::word("mode-title-" + gameType, true);
}

// Row 13 is place 5 on screen 1, which is the second column and second row, shifted right by one
// full page width. The integer divisions must happen before the casts to float.
ModeListPage::Slot ModeListPage::slot(int i) const
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    float columnGap = std::round(0.6f * t);
    // An odd gap is raised to the next even number, 37 to 38 for example.
    if (static_cast<long long>(columnGap) % 2 != 0)
        columnGap += 1;
    const float rowGap = std::round(0.4f * t);
    Slot at;
    // Rounding down keeps both columns, the gap and the borders within the page width.
    at.width = std::floor((width - (2 * borderX + columnGap)) / 2);
    at.height = calculateItemHeight(PER_COLUMN, rowGap);
    const int onScreen = i % PER_SCREEN;
    at.x = borderX + static_cast<float>(onScreen / PER_COLUMN) * (at.width + columnGap) + width * static_cast<float>(i / PER_SCREEN);
    at.y = headerHeight + borderY + static_cast<float>(onScreen % PER_COLUMN) * (at.height + rowGap);
    return at;
}

int ModeListPage::rowColour(int i) const
{
    // Rows start one colour past the page's own and wrap after five: a baseColour of 3 gives 4, 0,
    // 1 and so on.
    return (Record::integer(config, "baseColour") + 1 + i) % 5;
}

void ModeListPage::init()
{
    // The drag list and the subclass's prepared data must exist before showList uses them.
    addDraglist(1);
    prepare();
    showList("all", FIRST_LIST_DELAY, true);
}

void ModeListPage::destroy()
{
    m_items.clear();
    StockPage::destroy();
}

void ModeListPage::buttonClick(const std::string& action)
{
    if (action.rfind(LIST_ACTION, 0) != 0)
        return;
    const std::string gameType = action.substr(std::char_traits<char>::length(LIST_ACTION));
    // Clicking the list already on show does nothing, so it is neither rebuilt nor entered in the
    // history twice.
    if (gameType != m_current)
        showList(gameType, 0, true);
}

bool ModeListPage::backButtonHandle()
{
    if (history.size() < 2)
        return false;
    // A copy is needed here, since the history is changed before the name is used.
    const auto before = history[history.size() - 2].get<std::string>();
    if (before == m_current)
        return false;
    // Dropping the current entry leaves the earlier list last, so it is shown without being
    // remembered again. From "all", A, B a step back shows A and leaves "all", A.
    history.erase(history.size() - 1);
    showList(before, 0, false);
    return true;
}

void ModeListPage::clearList()
{
    if (auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList))
        strip->reset();
    // Each item is removed from whatever parent it has now, and one already detached is skipped.
    for (const auto& item : m_items)
        if (item->parent())
            item->parent()->removeChild(item.get());
    m_items.clear();
    simpleMessageRemove();
}

void ModeListPage::showList(const std::string& gameType, double delay, bool remember)
{
    m_current = gameType;
    clearList();

    const int pageColour = Record::integer(config, "baseColour");
    const int grey = Helper::colour("grey");
    for (const auto& button : footerButtons)
        if (auto footer = std::dynamic_pointer_cast<GenericButton>(button))
            footer->setBackColour(Record::text(footer->config, "id") == gameType ? pageColour : grey);

    if (const auto text = emptyMessage(gameType)) {
        simpleMessageDisplay(*text, 1, delay);
    } else {
        const auto settingsOfRows = rows(gameType);
        auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList);
        for (std::size_t i = 0; i < settingsOfRows.size(); ++i) {
            const Slot at = slot(static_cast<int>(i));
            // Place, size, layers and delay are set here last, so values a subclass gives for
            // these keys are overwritten.
            nlohmann::json settings = settingsOfRows[i];
            settings["width"] = at.width;
            settings["height"] = at.height;
            settings["layers"] = layersId();
            settings["delay"] = delay + ITEM_DELAY_STEP * static_cast<double>(i);
            auto item = std::make_shared<GenericListItem>(at.x, at.y, settings);
            layers->at("interface")->addChild(item);
            m_items.push_back(item);
            if (strip)
                strip->addItem(item);
        }
        // Rounds up to whole screens: 8 rows make 1 and 9 make 2. Dragging is switched on only
        // from the second screen.
        const int screens = static_cast<int>((m_items.size() + PER_SCREEN - 1) / PER_SCREEN);
        if (strip && screens > 1)
            strip->activate(0.6, screens);
    }

    if (remember)
        history.push_back(gameType);

    // The title and method go into a copy, leaving the page's own headerInfo as it was.
    nlohmann::json header = config["headerInfo"];
    header["title"] = titleFor(gameType);
    header["method"] = events::method::SETUP;
    Helper::stageEvent(events::HEADER, header);
}

} // namespace glimmet
