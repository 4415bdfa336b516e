// GenericListItem: row parts in the owner's layers, faded in one after another and carried along
// when a drag list moves the row.
#include "game/gui/pages/generic/GenericListItem.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <type_traits>

namespace glimmet {

namespace {

constexpr double NUMBER_FADE_TIME = 0.8;
constexpr double GRAPHIC_FADE_TIME = 0.8;
constexpr float NUMBER_STRIDE = 0.53f;
constexpr float SUBLABEL_GAP = 0.08f;
constexpr float TEXT_INDENT = 1.14f;
constexpr float ITEM_RIGHT_MARGIN = 0.15f;
constexpr std::size_t NUMBER_MAX = 10;
constexpr std::size_t NUMBER_CUT = 7;
constexpr int GRAPHIC_BACK_FRAME = 5;
constexpr int GRAPHIC_FRONT_FRAME = 6;

const nlohmann::json& statisticStyle(const std::string& name)
{
    return services().styles->styleRecord("statistic", name);
}

// A text's record, faded in from nothing. The labels in the row's colour shrink a long text to fit
// their line; the right-hand one keeps its style's. Built key by key: nested initialiser lists copy
// every value, the style's whole record among them.
nlohmann::json textSettings(const std::string& style, float width, float height, std::optional<std::uint32_t> colour)
{
    nlohmann::json settings = nlohmann::json::object();
    settings["style"] = statisticStyle(style);
    settings["width"] = width;
    settings["height"] = height;
    settings["alpha"] = 0;
    if (colour) {
        settings["color"] = *colour;
        settings["autoScale"] = true;
    }
    return settings;
}

template <typename Part>
void drop(std::shared_ptr<Part>& part)
{
    if (!part)
        return;
    services().juggler.removeTweens(part);
    // An item ends as a removed one does, even one that was set aside off the stage.
    if constexpr (std::is_base_of_v<ViewItem, Part>)
        part->release();
    else
        part->removeFromParent();
    part.reset();
}

// The text given its new record and words, or a new one when there is none to reuse.
std::shared_ptr<QuickText> textFor(std::shared_ptr<QuickText> text, float x, float y, const std::string& words,
                                   const nlohmann::json& settings)
{
    if (!text)
        return std::make_shared<QuickText>(x, y, words, settings);
    services().juggler.removeTweens(text);
    text->configure(x, y, settings);
    text->setText(words);
    return text;
}

// A tile the row shows no more, kept built off the stage for a later fill: without its glyphs and
// badges, which live in the shared layer, it leaves the row whole.
void setAside(const std::shared_ptr<Tile>& tile)
{
    tile->reskin(-1, 1, tile->colourIndex());
    tile->keepWhenRemoved();
    tile->removeFromParent();
}

// A tile set aside, in use again: it goes as any of the row's parts goes.
std::shared_ptr<Tile> takeBack(std::shared_ptr<Tile> tile)
{
    tile->keepWhenRemoved(false);
    return tile;
}

// Whether the tile was built from settings of the same make: the same keys beside what a re-skin
// changes, and the grid's tile size it was sized by.
bool sameMake(const Tile& tile, const nlohmann::json& settings)
{
    // Compared in place: a key the tile's record lacks reads as null.
    for (const auto& [key, value] : settings.items()) {
        if (key == "letter" || key == "colour" || key == "multiplier" || key == "layers")
            continue;
        const auto held = tile.config.find(key);
        if (held == tile.config.end() ? !value.is_null() : *held != value)
            return false;
    }
    const auto full = static_cast<float>(Record::integer(services().gridInfo, "tileSize", 60));
    return tile.tileSize == (Record::text(settings, "size") == "half" ? full / 2 : full);
}

// The tile showing the settings' letter, multiplier and colour: the one given when it is of the
// same make, re-skinned and moved, or a new one.
std::shared_ptr<Tile> tileFor(std::shared_ptr<Tile> tile, float x, float y, const nlohmann::json& settings)
{
    if (tile && sameMake(*tile, settings)) {
        tile->reskin(Record::integer(settings, "letter", -1), Record::number(settings, "multiplier", 1),
                     Record::integer(settings, "colour"));
        tile->setX(x);
        tile->setY(y);
        tile->baseX = x;
        tile->baseY = y;
        return tile;
    }
    drop(tile);
    return std::make_shared<Tile>(x, y, settings);
}

} // namespace

GenericListItem::GenericListItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    takeDefaults();
}

void GenericListItem::takeDefaults()
{
    static const nlohmann::json defaults = {{"label", "Item"},
                                            {"labelRight", ""},
                                            {"labelSub", ""},
                                            {"displayNumber", ""},
                                            {"colour", 3},
                                            {"tileLetter", -1},
                                            {"hasBigTile", true},
                                            {"bigTileSize", "normal"},
                                            {"bigTileAlign", "left"},
                                            {"bigTileShowBack", true},
                                            {"bigTileIconColour", 0xFFFFFF},
                                            {"bigTileOffsetY", 0},
                                            {"border", true},
                                            {"delay", 0.5},
                                            {"speed", 0.8}};
    defineDefaults(defaults);
    if (!Record::has(config, "tileColour"))
        config["tileColour"] = config["colour"];
}

void GenericListItem::refill(float x, float y, nlohmann::json given)
{
    services().juggler.removeDelayedCalls(weak_from_this());
    takeConfig(std::move(given));
    takeDefaults();
    place(x, y);
    if (isBuilt() && !isTornDown())
        fill();
}

std::vector<std::string> GenericListItem::numberCharacters(const std::string& text)
{
    auto characters = GenericStatisticBox::characters(text);
    if (characters.size() > NUMBER_MAX) {
        characters.resize(NUMBER_CUT);
        characters.insert(characters.end(), 3, ".");
    }
    return characters;
}

std::vector<std::shared_ptr<engine::DisplayObject>> GenericListItem::parts() const
{
    std::vector<std::shared_ptr<engine::DisplayObject>> all;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_lineRight, m_lineBottom, m_bigTile, m_label,
                                                                        m_labelRight, m_labelSub, m_share})
        if (part)
            all.push_back(part);
    all.insert(all.end(), m_numberTiles.begin(), m_numberTiles.end());
    all.insert(all.end(), m_graphics.begin(), m_graphics.end());
    return all;
}

void GenericListItem::init()
{
    fill();
}

void GenericListItem::fill()
{
    // What a row of other settings had that this one builds anew, or has not at all.
    drop(m_lineRight);
    drop(m_lineBottom);
    drop(m_share);
    // The pictures shown stay where this fill shows the same ones again.
    std::move(m_graphics.begin(), m_graphics.end(), std::back_inserter(m_spareGraphics));
    m_graphics.clear();
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const float margin = std::ceil(ITEM_RIGHT_MARGIN * t);
    const double delay = Record::number(config, "delay", 0.5);
    const double speed = Record::number(config, "speed", 0.8);
    const std::uint32_t colour = services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(config["colour"], 0)));
    const nlohmann::json layerId = layersId();
    const auto characters = numberCharacters(Record::asText(config["displayNumber"]));
    const std::string labelSub = Record::asText(config["labelSub"]);
    // Offset of the texts from the row's left edge; each part adds its own layer's origin.
    float textStart = 0;

    if (config["border"] != false) {
        const auto grey = static_cast<std::uint32_t>(Helper::colour("greyBorder"));
        m_lineRight = std::make_shared<QuickQuad>(originX("quads") + width - 1, originY("quads"),
                                                  nlohmann::json{{"width", 1}, {"height", height}, {"colour", grey}, {"alpha", 0}});
        m_lineBottom = std::make_shared<QuickQuad>(originX("quads"), originY("quads") + height - 1,
                                                   nlohmann::json{{"width", width}, {"height", 1}, {"colour", grey}, {"alpha", 0}});
        layer("quads").addChild(m_lineRight);
        layer("quads").addChild(m_lineBottom);
    }

    if (config["hasBigTile"] != false) {
        if (!m_bigTile && m_spareBigTile)
            m_bigTile = takeBack(std::move(m_spareBigTile));
        nlohmann::json tile = nlohmann::json::object();
        tile["letter"] = config["tileLetter"];
        tile["colour"] = config["tileColour"];
        tile["showBack"] = config["bigTileShowBack"];
        tile["iconColour"] = config["bigTileIconColour"];
        tile["size"] = Record::text(config, "bigTileSize") == "half" ? "half" : "full";
        tile["layers"] = layerId;
        m_bigTile = tileFor(std::move(m_bigTile), originX("quads"), originY("quads") + Record::real(config, "bigTileOffsetY"), tile);
        if (Record::text(config, "bigTileAlign") == "right") {
            const float tileX = originX("quads") + width - std::round(m_bigTile->tileSize) - margin;
            m_bigTile->setX(tileX);
            m_bigTile->baseX = tileX;
        } else {
            textStart += std::ceil(TEXT_INDENT * t);
        }
        m_bigTile->setAlpha(0);
        layer("quads").addChild(m_bigTile);
    } else if (m_bigTile) {
        setAside(m_bigTile);
        m_spareBigTile = std::move(m_bigTile);
    }

    const bool middle = labelSub.empty() && characters.empty();
    // A long name shrinks to fit its line rather than running out of the row.
    m_label = textFor(std::move(m_label), originX("text") + textStart, originY("text"), Record::asText(config["label"]),
                      textSettings(middle ? "title-middle" : "title", std::max(0.0f, width - margin - textStart), t, colour));
    layer("text").addChild(m_label);
    if (const auto right = Record::asText(config["labelRight"]); !right.empty()) {
        m_labelRight = textFor(std::move(m_labelRight), originX("text") + textStart, originY("text"), right,
                               textSettings("title-right", std::max(0.0f, width - margin - textStart), t, std::nullopt));
        layer("text").addChild(m_labelRight);
    } else {
        drop(m_labelRight);
    }

    const auto& colours = config.contains("colours") ? config["colours"] : nlohmann::json();
    const auto& multipliers = config.contains("multipliers") ? config["multipliers"] : nlohmann::json();
    const float stride = std::ceil(NUMBER_STRIDE * t);
    // One record for the row's small tiles, each taking its own letter, colour and multiplier in turn.
    nlohmann::json numberSettings = nlohmann::json::object();
    numberSettings["size"] = "half";
    numberSettings["layers"] = layerId;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool own = colours.is_array() && i < colours.size() && colours[i].is_number();
        const bool multiplied = multipliers.is_array() && i < multipliers.size() && multipliers[i].is_number();
        std::shared_ptr<Tile> reused;
        if (i < m_numberTiles.size()) {
            reused = std::move(m_numberTiles[i]);
        } else if (!m_spareTiles.empty()) {
            reused = takeBack(std::move(m_spareTiles.back()));
            m_spareTiles.pop_back();
        }
        numberSettings["letter"] = Assets::glyphFor(characters[i]);
        numberSettings["colour"] = own ? colours[i] : config["colour"];
        numberSettings["multiplier"] = multiplied ? multipliers[i] : nlohmann::json(1);
        auto tile = tileFor(std::move(reused), originX("quads") + textStart, originY("quads") + t / 2, numberSettings);
        layer("quads").addChild(tile);
        Fade::in(tile, NUMBER_FADE_TIME, delay + 0.1);
        if (i < m_numberTiles.size())
            m_numberTiles[i] = std::move(tile);
        else
            m_numberTiles.push_back(std::move(tile));
        textStart += stride;
    }
    // Tiles a longer text had wait, built, for the next one.
    for (std::size_t i = characters.size(); i < m_numberTiles.size(); ++i) {
        setAside(m_numberTiles[i]);
        m_spareTiles.push_back(std::move(m_numberTiles[i]));
    }
    m_numberTiles.resize(characters.size());

    if (!labelSub.empty()) {
        if (!m_numberTiles.empty())
            textStart += std::ceil(SUBLABEL_GAP * t);
        const std::uint32_t subColour = Record::has(config, "sublabelColour") ? services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(config["sublabelColour"], 0))) : colour;
        // The sub-line has the width left after the label's start and the tiles, not the row's.
        m_labelSub = textFor(std::move(m_labelSub), originX("text") + textStart, originY("text") + t / 2, labelSub,
                             textSettings("body", std::max(0.0f, width - margin - textStart), t / 2, subColour));
        layer("text").addChild(m_labelSub);
    } else {
        drop(m_labelSub);
    }

    if (Record::has(config, "shareData")) {
        m_share = std::make_shared<GenericButton>(
            originX("interface") + width - (t + margin), originY("interface"),
            nlohmann::json{{"width", t},
                           {"height", t},
                           {"icon", Assets::iconFor("twitter")},
                           {"label", ""},
                           {"colour", config["colour"]},
                           {"event", events::SOCIAL},
                           {"actions", {{"method", events::method::TWITTER}, {"info", config["shareData"]}}},
                           {"layers", layerId}});
        m_share->setAlpha(0);
        layer("interface").addChild(m_share);
    }

    if (m_bigTile && (Record::has(config, "graphic") || Record::has(config, "graphicColour")))
        makeGraphic(m_bigTile->x(), m_bigTile->y(), m_bigTile->tileSize, delay);
    for (const auto& spare : m_spareGraphics) {
        services().juggler.removeTweens(spare);
        spare->removeFromParent();
    }

    Fade::in(m_lineRight, speed, delay);
    Fade::in(m_lineBottom, speed, delay);
    Fade::in(m_bigTile, speed, delay + 0.05);
    Fade::in(m_label, speed, delay + 0.1);
    Fade::in(m_labelRight, speed, delay + 0.1);
    Fade::in(m_labelSub, speed, delay + 0.15);
    Fade::in(m_share, speed, delay + 0.15);

    const double shown = delay + speed + 0.1;
    if (shown <= 0) {
        showHideComplete(true);
    } else {
        std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
        services().juggler.delayCall([weak] {
            if (auto row = weak.lock())
                row->showHideComplete(true);
        }, shown, weak);
    }
    setX(x());
}

void GenericListItem::makeGraphic(float tileX, float tileY, float tileWidth, double delay)
{
    // The tile stands in the "quads" layer; the graphic is centred on it in its own layer.
    const float shiftX = originX("graphics") - originX("quads");
    const float shiftY = originY("graphics") - originY("quads");
    const auto add = [&](int frame, std::optional<std::uint32_t> tint) {
        auto texture = Assets::getTexture("interface", frame);
        std::shared_ptr<QuickImage> image;
        // A picture of the same frame shown before is the one a new picture would be, once tinted.
        if (const auto spare = std::find_if(m_spareGraphics.begin(), m_spareGraphics.end(),
                                            [&](const auto& picture) { return picture->texture() == texture; });
            spare != m_spareGraphics.end()) {
            image = std::move(*spare);
            m_spareGraphics.erase(spare);
            services().juggler.removeTweens(image);
            image->setColour(tint.value_or(0xFFFFFF));
        } else {
            image = std::make_shared<QuickImage>(0, 0, std::move(texture));
            if (tint)
                image->setColour(*tint);
        }
        const float imageX = std::round(tileX + shiftX + (tileWidth - image->width()) / 2);
        const float imageY = std::round(tileY + shiftY + (tileWidth - image->height()) / 2);
        image->setPosition(imageX, imageY);
        image->baseX = imageX;
        image->baseY = imageY;
        layer("graphics").addChild(image);
        Fade::in(image, GRAPHIC_FADE_TIME, delay + 0.15);
        m_graphics.push_back(image);
    };
    const auto& tint = config.contains("graphicColour") ? config["graphicColour"] : nlohmann::json();
    if (Record::has(config, "graphic")) {
        std::optional<std::uint32_t> colour;
        if (tint.is_string())
            colour = static_cast<std::uint32_t>(Helper::colour(tint.get<std::string>()));
        add(Record::integer(config, "graphic"), colour);
        return;
    }
    const int palette = Record::has(config, "graphicPalette") ? Record::integer(config, "graphicPalette", -1) : -1;
    add(GRAPHIC_BACK_FRAME, services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(tint, 0)), palette));
    add(GRAPHIC_FRONT_FRAME, std::nullopt);
}

void GenericListItem::destroy()
{
    services().juggler.removeDelayedCalls(weak_from_this());
    for (const auto& part : parts()) {
        services().juggler.removeTweens(part);
        part->removeFromParent();
    }
    m_lineRight.reset();
    m_lineBottom.reset();
    m_bigTile.reset();
    m_numberTiles.clear();
    for (auto& spare : m_spareTiles)
        drop(spare);
    m_spareTiles.clear();
    drop(m_spareBigTile);
    m_label.reset();
    m_labelRight.reset();
    m_labelSub.reset();
    m_share.reset();
    m_graphics.clear();
    for (auto& spare : m_spareGraphics)
        drop(spare);
    m_spareGraphics.clear();
    ViewItem::destroy();
}

void GenericListItem::setX(float value)
{
    ViewItem::setX(value);
    // Parts kept inside the row follow it anyway; only those in shared layers need moving.
    std::vector<GroupEntry> moved;
    for (const auto& part : parts())
        if (inSharedLayer(part.get()))
            moved.emplace_back(part);
    groupSetX(moved, value);
}

void GenericListItem::simulatedClick(const engine::Touch* touch)
{
    click(touch);
}

} // namespace glimmet
