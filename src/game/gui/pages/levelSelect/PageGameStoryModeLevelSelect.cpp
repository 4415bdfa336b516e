// PageGameStoryModeLevelSelect: open and closed challenges, the two-column layout of each page, and the list.
#include "game/gui/pages/levelSelect/PageGameStoryModeLevelSelect.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"
#include "game/gui/pages/levelSelect/LevelButton.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Creates one button per challenge and spreads them over pages that lie side by side, each one
// stage width across. init() reads the scores, lets openChallenges() decide which rows are open,
// then combines slot() for the place with LevelButton::configFor() for the content. The buttons go
// into the interface layer and, if there is a drag list, into that too. The list is activated only
// when there is more than one page.
constexpr int PREVIEWS = 2;

nlohmann::json scoresRecord()
{
    return services().cookie->getUserGameData("story", "scores");
}

} // namespace

PageGameStoryModeLevelSelect::Slot PageGameStoryModeLevelSelect::slot(int i, float stageWidth, float stageHeight, float t)
{
    float columnGap = std::round(0.6f * t);
    // An even gap keeps the halved column width whole when the rest is even: a tile of 55 gives
    // 33, raised to 34.
    if (static_cast<long long>(columnGap) % 2 != 0)
        columnGap += 1;
    const float rowGap = std::round(0.4f * t);
    const float content = stageHeight - 1.6f * t;
    Slot at;
    // One tile stays free at each side. With a stage of 1000 and a tile of 50 the gap is 30 and
    // each column 435, so the second starts at 515 and ends at 950.
    at.width = std::floor((stageWidth - 2 * t - columnGap) / 2);
    // Rows start 1.6 tiles down and this leaves about 1.2 tiles below the last one. Rounding down
    // keeps the column from growing past that.
    at.height = std::floor((content - 1.2f * t - (PER_COLUMN - 1) * rowGap) / PER_COLUMN);
    const int onPage = i % PER_PAGE;
    at.x = t + static_cast<float>(onPage / PER_COLUMN) * (columnGap + at.width) + stageWidth * static_cast<float>(i / PER_PAGE);
    // The page's top border below a header one tile high.
    at.y = 0.6f * t + t + static_cast<float>(i % PER_COLUMN) * (rowGap + at.height);
    return at;
}

std::vector<bool> PageGameStoryModeLevelSelect::openChallenges(const nlohmann::json& scores, int count)
{
    std::vector<bool> open;
    int previews = 0;
    for (int n = 1; n <= count; ++n) {
        bool available = services().levels->availabilityCheck(scores, n);
        // The first two challenges that fail the check are opened as previews. If only 1 to 3 are
        // available, 4 and 5 open too and 6 stays closed.
        if (!available && previews < PREVIEWS) {
            ++previews;
            available = true;
        }
        open.push_back(available);
    }
    return open;
}

PageGameStoryModeLevelSelect::PageGameStoryModeLevelSelect(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, menuPageKeys(given, "header-level-select", "play", nlohmann::json{{"autoScroll", Helper::gameModeLookup("story")}})))
{
    defineDefaults({{"autoScroll", 0}});
}

void PageGameStoryModeLevelSelect::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float height = Record::real(config, "height", static_cast<float>(services().stageHeight));
    const int count = services().levels->getLevelCount();
    // Rounds up so a partly filled last page counts, and an empty list still has one page.
    const int pages = std::max(1, (count + PER_PAGE - 1) / PER_PAGE);
    const auto scores = scoresRecord();
    const auto open = openChallenges(scores, count);

    addDraglist(pages);
    auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList);
    for (int n = 1; n <= count; ++n) {
        const Slot at = slot(n - 1, width, height, t);
        // Scores are indexed by the challenge number itself, while open and slot() count from 0. A
        // missing entry becomes null, which configFor() shows as no game played yet.
        const nlohmann::json entry = scores.is_array() && static_cast<std::size_t>(n) < scores.size() ? scores[static_cast<std::size_t>(n)]
                                                                                                      : nlohmann::json();
        nlohmann::json settings = LevelButton::configFor(n, open[static_cast<std::size_t>(n - 1)], entry);
        settings["width"] = at.width;
        settings["height"] = at.height;
        settings["layers"] = layersId();
        // A list of one page passes on no taps, so its buttons take their own.
        settings["touchArea"] = pages == 1;
        auto button = std::make_shared<LevelButton>(at.x, at.y, settings);
        layers->at("interface")->addChild(button);
        m_buttons.push_back(button);
        if (strip)
            strip->addItem(button);
    }

    if (strip && pages > 1) {
        // Done after the loop, when the list holds all its buttons. An autoScroll of 0, the
        // default, leaves it where it starts.
        strip->activate();
        if (const int scroll = Record::integer(config, "autoScroll"); scroll > 0)
            strip->showPage(scroll);
    }
}

} // namespace glimmet
