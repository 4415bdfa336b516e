// PageModeSelect: the panel of each mode by its id, laid out page by page, and "play" for the one shown.
#include "game/gui/pages/modeSelect/PageModeSelect.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"
#include "game/gui/pages/modeSelect/GameModeInfo.hpp"
#include "game/gui/pages/modeSelect/GameModeInfoStory.hpp"
#include "game/gui/pages/modeSelect/GameModeInfoTimeTrial.hpp"
#include "game/gui/pages/modeSelect/GameModeInfoTournament.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {


// Turns the configured modes into panels one stage width apart and answers Play for the one in
// view. init() reads the list from modes(), lets makePanel() choose the class by id, and hands
// each panel to m_panels and to the paged strip in the same order. That shared order lets
// panelShown() use the strip's page number as an index into m_panels, and buttonClick() redirects
// by the mode of the panel it finds.
std::shared_ptr<GameModeInfo> makePanel(const std::string& id, float x, float y, const nlohmann::json& config)
{
    if (id == "story")
        return std::make_shared<GameModeInfoStory>(x, y, config);
    if (id == "timetrial")
        return std::make_shared<GameModeInfoTimeTrial>(x, y, config);
    if (id == "tournament")
        return std::make_shared<GameModeInfoTournament>(x, y, config);
    return std::make_shared<GameModeInfo>(x, y, config);
}

} // namespace

std::vector<PageModeSelect::Mode> PageModeSelect::modes()
{
    // The section may be kept as its items or as the one section element holding them.
    pugi::xml_node parent = services().sections.gameModes;
    // Without an item directly below, the first child is taken as the holder. If there is no child
    // at all, pugixml gives a null node with no children, and the list comes out empty.
    if (!parent.child("item"))
        parent = services().sections.gameModes.first_child();
    std::vector<Mode> found;
    // Document order is kept, since it becomes the page order. An item without an id is dropped;
    // only the exact text "1" makes a mode active, and an inactive one still gets its page.
    for (pugi::xml_node item : parent.children("item"))
        if (const std::string id = item.attribute("id").as_string(); !id.empty())
            found.push_back({id, std::string(item.attribute("active").as_string()) == "1"});
    return found;
}

PageModeSelect::PageModeSelect(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, menuPageKeys(given, "header-mode-select")))
{
    defineDefaults({{"autoScroll", 0}});
}

void PageModeSelect::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const int colour = Record::integer(config, "baseColour");
    const auto list = modes();

    addDraglist(std::max<int>(1, static_cast<int>(list.size())));
    auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList);
    if (strip)
        strip->config["startColour"] = colour;

    const float panelWidth = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * t;
    const float panelHeight = 6 * t;
    const float y = headerHeight + std::round((contentHeight - panelHeight) / 2);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& mode = list[i];
        const int number = static_cast<int>(i);
        // With a width of 800 and panels 400 wide, the panels start at 200, 1000 and 1800, one
        // centred on each page. The colour index moves on by one per panel and wraps at
        // ITEM_COLOURS.
        auto panel = makePanel(mode.id, std::round((width - panelWidth) / 2) + static_cast<float>(number) * width, y,
                               nlohmann::json{{"layers", layersId()},
                                              {"mode", mode.id},
                                              {"title", Helper::word("mode-title-" + mode.id, true)},
                                              {"titleTwo", Helper::word("mode-subtitle-" + mode.id, true)},
                                              {"width", panelWidth},
                                              {"height", panelHeight},
                                              {"delay", PANEL_DELAY},
                                              {"colour", (colour + number) % PaletteHandler::ITEM_COLOURS},
                                              {"enabled", mode.active}});
        layers->at("interface")->addChild(panel);
        m_panels.push_back(panel);
        if (strip)
            strip->addItem(panel);
    }

    // A single panel has nowhere to scroll, so the strip is left inactive. Page 0 needs no call to
    // showPage().
    if (strip && m_panels.size() > 1) {
        strip->activate();
        if (const int scroll = Record::integer(config, "autoScroll"); scroll > 0)
            strip->showPage(scroll);
    }
}

std::shared_ptr<GameModeInfo> PageModeSelect::panelShown() const
{
    if (m_panels.empty())
        return nullptr;
    const auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList);
    const int page = strip ? strip->getCurrentPage() : 0;
    // The empty list has to return earlier: with no panels the upper bound here would be -1, below
    // the lower one, which std::clamp does not allow.
    return m_panels[static_cast<std::size_t>(std::clamp(page, 0, static_cast<int>(m_panels.size()) - 1))];
}

void PageModeSelect::buttonClick(const std::string& action)
{
    if (action != "play")
        return;
    // The story panel gives "play-story".
    if (const auto panel = panelShown())
        redirect("play-" + panel->mode());
}

} // namespace glimmet
