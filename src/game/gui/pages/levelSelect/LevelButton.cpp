// LevelButton: the row's texts and glyphs by the challenge's state, and the press that starts it.
#include "game/gui/pages/levelSelect/LevelButton.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/display/QuickQuad.hpp"

namespace glimmet {

namespace {

// Turns a challenge's number, open state and score into the settings of a list row, and a press on
// that row into a page change. configFor() runs before the button exists; its result comes back
// through the constructor, and level(), page() and isOpen() read it from config. init() adds a
// touch area only when the settings ask for one, and either way click() handles the press.
constexpr int PER_PAGE = 10;
constexpr double DELAY = 0.3;
constexpr double DELAY_STEP = 0.05;

} // namespace

LevelButton::LevelButton(float x, float y, const nlohmann::json& given)
    : GenericListItem(x, y, given)
{
    defineDefaults({{"level", 1}, {"page", 0}, {"open", false}, {"touchArea", false}});
}

nlohmann::json LevelButton::configFor(int n, bool open, const nlohmann::json& scoresEntry)
{
    // Counting from 0 makes the page and the stagger plain division: challenge 13 has i = 12, so
    // page 1 and a delay of 0.3 + 2 * 0.05 = 0.4. The stagger starts again on each page.
    const int i = n - 1;
    nlohmann::json settings = {{"level", n}, {"page", i / PER_PAGE}, {"open", open},
                               {"delay", DELAY + (i % PER_PAGE) * DELAY_STEP}};
    // A closed row leaves here without number, sub-label or attempts, so its scores entry is never
    // read.
    if (!open) {
        settings["label"] = Helper::word("level-select-locked", true);
        settings["colour"] = Helper::colour("grey");
        settings["tileLetter"] = GLYPH_LOCK;
        return settings;
    }
    settings["label"] = services().levels->getLevelName(n);
    settings["colour"] = i % PaletteHandler::ITEM_COLOURS;
    if (!scoresEntry.is_object()) {
        settings["tileLetter"] = GLYPH_NO_STAR;
        settings["displayNumber"] = "0";
        settings["labelSub"] = Helper::getUnits(0, "points");
        return settings;
    }
    // An entry without a usable best score counts as 0 points, but still gets its glyph from
    // getStarLevel().
    const long long best = LevelList::bestScore(scoresEntry).value_or(0);
    settings["tileLetter"] = services().levels->getStarLevel(n, best);
    settings["displayNumber"] = std::to_string(best);
    settings["labelSub"] = Helper::getUnits(best, "points");
    // The right label is set only when the attempts can be read as a counter.
    if (const auto attempts = Record::has(scoresEntry, "attempts") ? CookieManager::counterValue(scoresEntry["attempts"])
                                                                   : std::nullopt)
        settings["labelRight"] = std::to_string(*attempts) + " " + Helper::getUnits(*attempts, "attempts");
    return settings;
}

int LevelButton::level() const
{
    return Record::integer(config, "level", 1);
}

int LevelButton::page() const
{
    return Record::integer(config, "page");
}

bool LevelButton::isOpen() const
{
    return Record::isTrue(config, "open");
}

void LevelButton::init()
{
    GenericListItem::init();
    // Without a touch area hit stays empty, which destroy() allows for.
    if (!Record::isTrue(config, "touchArea"))
        return;
    hit = std::make_shared<QuickQuad>(originX("interface"), originY("interface"),
                                      nlohmann::json{{"width", Record::real(config, "width")},
                                                     {"height", Record::real(config, "height")}, {"alpha", 0}});
    layer("interface").addChild(hit);
    addTouchEvents(hit);
}

void LevelButton::destroy()
{
    if (hit)
        hit->removeFromParent();
    hit.reset();
    GenericListItem::destroy();
}

void LevelButton::click(const engine::Touch*)
{
    // A closed row returns before both the page change and the sound.
    if (!isOpen())
        return;
    // The row's own page travels along with the level as levelListAutoScroll.
    Helper::stageEvent(events::PAGE, {{"method", events::method::CHANGE},
                                     {"page", "play-story-game"},
                                     {"params", {{"level", level()}, {"levelListAutoScroll", page()}}}});
    services().sounds->playSound("Button", 0);
}

} // namespace glimmet
