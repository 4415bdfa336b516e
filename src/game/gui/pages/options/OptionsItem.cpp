// OptionsItem: border lines, the half tile and the title, the fade-in that opens the row to taps, and
// what a tap does for each kind of row.
#include "game/gui/pages/options/OptionsItem.hpp"

#include "engine/platform/UrlOpener.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <cmath>

namespace glimmet {

// Builds one row of the options page and carries out its tap. init() lays down lines, tiles, title
// and touch area, then starts a fade whose progress arrives through setAlpha(), which in turn
// decides whether click() responds. The selected state lives in config, where setSelected() writes
// it and selected() reads it. Toggle and palette rows act on the services directly, while a
// language row only sends a page event and leaves its mark to whoever handles that.
OptionsItem::OptionsItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"selected", false}, {"letter", -1},      {"colour", 0},  {"type", "link"},
                    {"title", ""},       {"link", ""},        {"canClick", true}, {"flip", false},
                    {"cookieID", ""},    {"id", ""},          {"width", 240}, {"height", 45},
                    {"delay", 0.0},      {"actOnPaletteChange", true}});
}

bool OptionsItem::hasMark() const
{
    const std::string type = Record::text(config, "type");
    return type == "toggle" || type == "language" || type == "palette";
}

void OptionsItem::init()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const float t = static_cast<float>(Helper::tileSize());
    const auto grey = static_cast<std::uint32_t>(Helper::colour("greyBorder"));

    m_lineRight = std::make_shared<QuickQuad>(width - 1, 0, nlohmann::json{{"width", 1}, {"height", height}, {"colour", grey}});
    m_lineBottom = std::make_shared<QuickQuad>(0, height - 1, nlohmann::json{{"width", width}, {"height", 1}, {"colour", grey}});
    addChild(m_lineRight);
    addChild(m_lineBottom);

    addTiles();
    // Must follow addTiles(): the mark is a glyph of the first tile, and without a tile
    // setSelected() would only store the value.
    setSelected(selected());

    const std::string title = Record::text(config, "title");
    if (!title.empty()) {
        const bool flip = config["flip"] == true;
        const float indent = std::round(TITLE_INDENT * t);
        const nlohmann::json style = services().styles->styleRecord("statistic", "body");
        // The title gives up the indent in width on either side, so it leaves room for the tile at
        // the left or, when flipped, at the right. With a tile size of 60 and a width of 240 the
        // indent is 37 and the title 203 wide.
        m_title = std::make_shared<QuickText>(flip ? 0 : indent, 0, title,
                                              nlohmann::json{{"style", style},
                                                             {"width", std::max(1.0f, width - indent)},
                                                             {"height", height},
                                                             {"colour", services().palettes->rgb(Record::integer(config, "colour"))}});
        // Centred on the half tile by the glyphs, which is what the eye lines up.
        const auto bounds = m_title->textBounds();
        // With a tile size of 80, glyphs 20 high that begin 6 below the text's top give (40 - 20)
        // / 2 - 6 = 4, so they run from 10 to 30 within the half tile's 40.
        m_title->setY(std::round((t / 2 - bounds.height) / 2 - bounds.y));
        addChild(m_title);
    }

    if (config["canClick"] != false) {
        // An invisible quad over the full row, so that the gaps between tile and title take taps
        // too.
        hit = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", width}, {"height", height}, {"alpha", 0}});
        addChild(hit);
        addTouchEvents(hit);
    }

    // Goes through the override below, which also closes the row to taps until the fade reaches 1.
    setAlpha(0);
    Fade::in(shared_from_this(), FADE_TIME, Record::number(config, "delay"), 1, engine::Transitions::EASE_IN_QUAD);
}

void OptionsItem::addTiles()
{
    const float t = static_cast<float>(Helper::tileSize());
    // A flipped row of width 240 with a tile size of 60 puts its half tile at 210.
    const float x = config["flip"] == true ? Record::real(config, "width") - t / 2 : 0;
    addTile(x, {{"letter", config["letter"]}, {"colour", config["colour"]}});
}

void OptionsItem::addTile(float x, const nlohmann::json& settings)
{
    nlohmann::json record = settings;
    // Set after copying the settings, so a size given by the caller is overridden.
    record["size"] = "half";
    auto tile = std::make_shared<Tile>(x, 0, record);
    addChild(tile);
    m_tiles.push_back(tile);
}

void OptionsItem::setSelected(bool value)
{
    config["selected"] = value;
    // A link row keeps its glyph whatever the value, because there it is an icon and not a mark.
    if (!m_tiles.empty() && hasMark())
        m_tiles.front()->toggleLetter(value);
}

void OptionsItem::destroy()
{
    // The fade is stopped before the parts it would go on fading are released.
    services().juggler.removeTweens(weak_from_this());
    m_tiles.clear();
    m_lineRight.reset();
    m_lineBottom.reset();
    m_title.reset();
    hit.reset();
    ViewItem::destroy();
}

void OptionsItem::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // Only full opacity counts, so any later fade away from 1 closes the row to taps again.
    isShown = value == 1.0f;
}

void OptionsItem::click(const engine::Touch*)
{
    // A row answers only once it has faded in.
    if (!isShown)
        return;
    const std::string type = Record::text(config, "type");
    if (type == "toggle") {
        toggle();
    } else if (type == "language") {
        // The row does not mark itself: the load can fail, and the page sets the marks from the
        // language in use afterwards. Tapping the language already marked does nothing.
        if (!selected())
            Helper::stageEvent(events::PAGE, {{"method", events::method::DICTIONARY_CHANGE}, {"language", config["id"]}});
    } else if (type == "palette") {
        if (!selected()) {
            // The choice is applied first and then written out; a palette already selected causes
            // neither.
            services().palettes->setPalette(Record::integer(config, "id"), true);
            services().cookie->save();
        }
    } else if (type == "link") {
        if (const std::string link = Record::text(config, "link"); !link.empty())
            engine::UrlOpener::open(link);
    }
}

void OptionsItem::toggle()
{
    const std::string field = Record::text(config, "cookieID");
    const bool on = !selected();
    // The new value is stored before music or sound is touched, so whatever reads the setting from
    // here on finds the new one.
    services().cookie->saveUserData(field, on ? "1" : "0");
    services().cookie->save();
    setSelected(on);
    if (field == "music") {
        if (on)
            Helper::stageEvent(events::PAGE, {{"method", events::method::MUSIC_CHECK}});
        else
            services().sounds->stopMusic();
    }
    services().sounds->playSound("Button", 0);
}

void OptionsItem::paletteChanged(const nlohmann::json&)
{
    if (m_title)
        m_title->setColour(services().palettes->rgb(Record::integer(config, "colour")));
}

} // namespace glimmet
