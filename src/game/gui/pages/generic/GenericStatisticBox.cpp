// GenericStatisticBox: tiles, texts and border lines in the owner's layers, moved and faded as one,
// and the wordings that turn rule values and goal records into a row's label.
#include "game/gui/pages/generic/GenericStatisticBox.hpp"

#include "core/Text.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

constexpr double BOX_FADE_TIME = 0.5;
// These fractions are of the tile size. With 60 pixel tiles a step is 32, the label gap 35, the
// right margin 10 and the least step 18, while a small tile is 30 wide, so neighbours normally
// stand 2 apart.
constexpr float TILE_STEP = 0.53f;
constexpr float LABEL_GAP = 0.58f;
constexpr float RIGHT_MARGIN = 0.16f;
// Tiles closed up for a long word still show this much of each.
constexpr float MIN_STEP = 0.3f;

} // namespace

GenericStatisticBox::GenericStatisticBox(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"value", "100"},
                    {"label", ""},
                    {"labelRight", ""},
                    {"labelMiddle", ""},
                    {"labelStyle", "statistic-label"},
                    {"type", "standard"},
                    {"colour", 0},
                    {"colours", nlohmann::json::array()},
                    {"multipliers", nlohmann::json::array()},
                    {"layout", "left"},
                    {"border", true},
                    {"width", 100},
                    {"height", 50},
                    {"delay", 0}});
}

// Splits by whole characters rather than bytes, so an accented letter stays one entry and gets one
// tile. The position advances by characterSize, which must therefore be at least 1.
// GenericListItem counts its length limit in these same entries.
std::vector<std::string> GenericStatisticBox::characters(const std::string& text)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = core::Text::characterSize(text, i);
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

// Fills the "XXX" in the setting's wording. Numbers are tested apart from booleans because a JSON
// 1 does not equal true: 1 and true both read as "on", 0 and false as "off", and another value,
// such as 2 or a string, goes in as its own text.
std::string GenericStatisticBox::settingWording(const std::string& name, const nlohmann::json& value)
{
    std::string text = Helper::word("game-settings-" + name, true);
    std::string replacement;
    if (value == true || (value.is_number() && value.get<double>() == 1))
        replacement = Helper::word("game-settings-on", true);
    else if (value == false || (value.is_number() && value.get<double>() == 0))
        replacement = Helper::word("game-settings-off", true);
    else
        replacement = Record::asText(value);
    Helper::replaceAll(text, "XXX", replacement);
    return text;
}

// Builds a goal's label in a fixed order: choose the wording, collect the values, fill the curly
// marks, then tidy the punctuation of the filled text. A goal that is not an object gives an empty
// label.
std::string GenericStatisticBox::goalWording(const nlohmann::json& goal)
{
    if (!goal.is_object())
        return "";
    const std::string type = Record::text(goal, "type");
    const nlohmann::json value = goal.contains("value") ? goal["value"] : nlohmann::json();
    // A goal of a type and value with a wording of its own takes it; any other takes its type's.
    const std::string specific = "game-level-goal-" + type + "-" + Record::asText(value);
    std::string form = Helper::word(services().dictionary->hasWord(specific) ? specific : "game-level-goal-" + type, true);

    nlohmann::json values = nlohmann::json::object();
    // Every field of the goal can be named by the wording; one that holds exactly "{username}" is
    // replaced by the player's name first.
    for (const auto& [key, field] : goal.items())
        values[key] = field == "{username}" ? nlohmann::json(services().cookie->getUserName(true, true)) : field;
    const std::string unitsMark = "{UNITS-";
    // Adds one value for each units mark: "{UNITS-POINTS}" has its name from the 7th index up to
    // the brace, which gives the key "units-points". The form itself is not changed here, so
    // searching on from at + 1 always advances, and a mark without a closing brace ends the scan.
    for (auto at = form.find(unitsMark); at != std::string::npos; at = form.find(unitsMark, at + 1)) {
        const auto end = form.find('}', at);
        if (end == std::string::npos)
            break;
        const std::string units = Helper::toLower(form.substr(at + unitsMark.size(), end - at - unitsMark.size()));
        values["units-" + units] = Helper::getUnits(value, units, true);
    }

    nlohmann::json filled = form;
    Helper::parseCurlies(filled, values);
    std::string text = filled.get<std::string>();
    // These replacements run after the filling, so they also reach text that came from the goal's
    // values.
    Helper::replaceAll(text, " X ", " x ");
    Helper::replaceAll(text, "|", ",");
    // The bars are commas by now, and the last comma gives way to the dictionary's "or": "A|B|C"
    // becomes "A,B,C" and then "A,B or C". A set of a single letter brings no comma and needs no
    // joining word.
    if (type == "letterset" && !Record::asText(value).empty()) {
        const auto last = text.rfind(',');
        const std::string alternative = Helper::word("or", true);
        if (last != std::string::npos)
            text.replace(last, 1, " " + alternative + " ");
    }
    return text;
}

// Leaves out the parts that do not exist, so callers never meet a null and may run before init or
// after destroy. A new kind of part has to be listed here, or it will not move, fade or leave the
// stage with the box.
std::vector<std::shared_ptr<engine::DisplayObject>> GenericStatisticBox::parts() const
{
    std::vector<std::shared_ptr<engine::DisplayObject>> all(m_tiles.begin(), m_tiles.end());
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_label, m_labelRight, m_labelMiddle, m_border.right,
                                                                        m_border.bottom})
        if (part)
            all.push_back(part);
    return all;
}

std::uint32_t GenericStatisticBox::textColour() const
{
    return services().palettes->rgb(static_cast<int>(QuickQuad::colourOf(config["colour"], 0)));
}

// Negative widths become 0, since a caller's subtraction can go below it. In a row 90 high with 60
// pixel tiles the field starts 15 down; in a row 50 high it starts 5 above the row, still centred.
std::shared_ptr<QuickText> GenericStatisticBox::makeText(float x, float width, const std::string& text,
                                                          const std::string& style)
{
    const float tileSize = static_cast<float>(Helper::tileSize());
    const float height = Record::real(config, "height", 50);
    // The box is one tile high and centred in the row; centring inside it lines up all three texts.
    auto field = std::make_shared<QuickText>(
        x, originY("text") + std::round((height - tileSize) / 2), text,
        nlohmann::json{{"style", Helper::textStyle(style)}, {"width", std::max(0.0f, width)}, {"height", tileSize},
                       {"vAlign", "center"}, {"color", textColour()}});
    layer("text").addChild(field);
    return field;
}

// Lays the tiles from the left edge without regard to the layout; init shifts or closes them up
// afterwards. An empty value makes no tiles.
void GenericStatisticBox::makeTiles(float left, float top)
{
    const float tileSize = static_cast<float>(Helper::tileSize());
    const float step = std::ceil(TILE_STEP * tileSize);
    const std::string value = Record::asText(config["value"]);
    const nlohmann::json layerId = layersId();
    const auto add = [&](float x, int glyph, const nlohmann::json& colour, int multiplier) {
        auto tile = std::make_shared<Tile>(x, top, nlohmann::json{{"letter", glyph}, {"colour", colour}, {"size", "half"},
                                                                   {"multiplier", multiplier}, {"layers", layerId}});
        layer("quads").addChild(tile);
        m_tiles.push_back(tile);
    };
    const auto iconAt = value.find("icon-");
    // An icon value makes a single tile and is not spelt out: "icon-star" looks up "star". It
    // takes the box's colour, and the per-character lists are not read.
    if (iconAt != std::string::npos) {
        add(left, Assets::iconFor(value.size() > 5 ? value.substr(5) : ""), config["colour"], 1);
        return;
    }
    const auto& colours = config["colours"];
    const auto& multipliers = config["multipliers"];
    const auto glyphs = characters(value);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The lists go by character index. Where one is too short or its entry is not a number,
        // the tile takes the box's colour, and a multiplier that is not an integer counts as 1.
        const bool own = colours.is_array() && i < colours.size() && colours[i].is_number();
        const bool multiplied = multipliers.is_array() && i < multipliers.size() && multipliers[i].is_number_integer();
        add(left + static_cast<float>(i) * step, Assets::glyphFor(glyphs[i]), own ? colours[i] : config["colour"],
            multiplied ? multipliers[i].get<int>() : 1);
    }
}

// Both lines lie inside the rectangle: with left 0 and width 100 the right-hand one stands at x
// 99.
GenericStatisticBox::Border GenericStatisticBox::makeBorder(engine::Container& layer, float left, float top, float width,
                                                            float height)
{
    const auto grey = static_cast<std::uint32_t>(Helper::colour("greyBorder"));
    Border border;
    border.right = std::make_shared<QuickQuad>(left + width - 1, top, nlohmann::json{{"width", 1}, {"height", height}, {"colour", grey}});
    border.bottom = std::make_shared<QuickQuad>(left, top + height - 1, nlohmann::json{{"width", width}, {"height", 1}, {"colour", grey}});
    layer.addChild(border.right);
    layer.addChild(border.bottom);
    return border;
}

// Compares addresses, so an empty border, whose pointers are null, holds nothing.
bool GenericStatisticBox::Border::holds(const engine::DisplayObject& part) const
{
    return &part == right.get() || &part == bottom.get();
}

void GenericStatisticBox::init()
{
    // The label arrives as a raw value or goal record and is overwritten with its wording. This
    // has to happen once and before any text is made: a goal's finished wording, put through
    // again, is no object and would come out empty.
    const std::string type = Record::text(config, "type");
    if (type.rfind("setting-", 0) == 0)
        config["label"] = settingWording(type.substr(8), config["label"]);
    else if (type == "goal")
        config["label"] = goalWording(config["label"]);

    const float tileSize = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", 100);
    const float height = Record::real(config, "height", 50);
    const float half = tileSize / 2;
    const float left = originX("quads");
    makeTiles(left, originY("quads") + std::round((height - half) / 2));

    if (!m_tiles.empty() && Record::text(config, "layout") == "right") {
        // Shifts the whole run so that the space after the last tile equals height minus half a
        // tile. With width 300, height 50 and three 30 pixel tiles at 0, 32 and 64, the run ends
        // at 94, the shift is 300 - (94 + 20) = 186, and the last tile ends at 280.
        const float lastRight = m_tiles.back()->x() + half;
        const float shift = width - (lastRight + (height - half) - left);
        for (const auto& tile : m_tiles) {
            tile->setX(tile->x() + shift);
            tile->baseX = tile->x();
        }
    }

    // Texts may sit in another layer than the tiles, so the label's start is taken relative to each.
    const float textLeft = originX("text");
    // Made before the tiles are closed up and before the label, because both are fitted to where
    // its text really begins.
    if (const auto right = Record::asText(config["labelRight"]); !right.empty())
        m_labelRight = makeText(textLeft, width - std::ceil(RIGHT_MARGIN * tileSize), right, "statistic-label-right");
    // At least two tiles are needed, for the step measured below and for the division by the
    // number of gaps.
    if (m_labelRight && m_tiles.size() > 1 && Record::text(config, "layout") != "right") {
        // A long word would run its tiles under the right-hand text (the points of a best word at
        // 800x480): the tiles close up to end a gap before it.
        const float room = m_labelRight->textBounds().x - std::ceil(RIGHT_MARGIN * tileSize) - half;
        // Tiles only ever close up, never spread. Ten 60-size half tiles before a text at 250 have
        // 210 of room, so the step falls from 32 to floor(210 / 9) = 23 and the last tile ends at
        // 237.
        const float step = m_tiles[1]->x() - m_tiles[0]->x();
        const float fitted = std::max(std::floor(MIN_STEP * tileSize), std::floor(room / static_cast<float>(m_tiles.size() - 1)));
        if (fitted < step)
            for (std::size_t i = 0; i < m_tiles.size(); ++i) {
                m_tiles[i]->setX(left + static_cast<float>(i) * fitted);
                m_tiles[i]->baseX = m_tiles[i]->x();
            }
    }
    float labelStart = textLeft;
    // Reads the last tile's final place, so it must follow the closing up. A last tile at 64 puts
    // the label at 99, just past the tile's end at 94; in the right-hand layout the label starts
    // at the left edge.
    if (!m_tiles.empty() && Record::text(config, "layout") != "right")
        labelStart = textLeft + (m_tiles.back()->x() - left) + std::ceil(LABEL_GAP * tileSize);
    m_label = makeText(labelStart, width - (labelStart - textLeft), Record::asText(config["label"]),
                       Record::text(config, "labelStyle", "statistic-label"));
    // A right-hand text with no visible width leaves the label its full width.
    if (m_labelRight && m_labelRight->textBounds().width > 0) {
        // A long label (a misspelt word's suggestions) shrinks to end before the right-hand text
        // instead of running under it.
        const float end = m_labelRight->textBounds().x - std::ceil(RIGHT_MARGIN * tileSize);
        m_label->setWidth(std::max(0.0f, end - (labelStart - textLeft)));
        m_label->setAutoScale(true);
    }
    if (const auto middle = Record::asText(config["labelMiddle"]); !middle.empty())
        m_labelMiddle = makeText(textLeft, width, middle, "statistic-label-middle");

    // Only an explicit false turns the lines off.
    if (!(config["border"] == false))
        m_border = makeBorder(layer("quads"), left, originY("quads"), width, height);

    // Done once all the parts exist, because the overrides pass the position on only to what
    // parts() finds.
    setX(x());
    setY(y());
    // The fade runs on the box alone; setAlpha carries it to the parts.
    Fade::in(shared_from_this(), BOX_FADE_TIME, Record::number(config, "delay"), 1, engine::Transitions::EASE_IN_CIRC);
}

// The tween goes first, so that it cannot act on a box being taken apart. Parts in shared layers
// are not the box's children and must be removed one by one.
void GenericStatisticBox::destroy()
{
    services().juggler.removeTweens(weak_from_this());
    for (const auto& part : parts())
        part->removeFromParent();
    m_tiles.clear();
    m_label.reset();
    m_labelRight.reset();
    m_labelMiddle.reset();
    m_border = {};
    ViewItem::destroy();
}

void GenericStatisticBox::setX(float value)
{
    // The base comes first: the parts are placed from the box's own position, which has to be the
    // new one by then.
    ViewItem::setX(value);
    partsFollowPosition(parts());
}

void GenericStatisticBox::setY(float value)
{
    ViewItem::setY(value);
    partsFollowPosition(parts());
}

void GenericStatisticBox::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // The border lines have a level of their own, so they stay at BORDER_ALPHA's strength while
    // tiles and texts reach 1.
    partsFollowAlpha(parts(), [this](const engine::DisplayObject& part) {
        return m_border.holds(part) ? BORDER_ALPHA : 1.0f;
    });
}

// Recolours the existing texts without rebuilding them. The colour comes from the palette's own
// list when that holds a number at the box's index, and otherwise from the palette handler by the
// palette's id.
void GenericStatisticBox::paletteChanged(const nlohmann::json& palette)
{
    const int index = static_cast<int>(QuickQuad::colourOf(config["colour"], 0));
    const auto& colours = palette.is_object() && palette.contains("colours") ? palette["colours"] : nlohmann::json();
    std::uint32_t colour = 0;
    // The sign is tested before the cast, as a negative index would turn into a huge one. The mask
    // keeps the red, green and blue bits: 0xFF336699 gives 0x336699.
    if (colours.is_array() && index >= 0 && static_cast<std::size_t>(index) < colours.size() && colours[index].is_number())
        colour = colours[index].get<std::uint32_t>() & 0xFFFFFF;
    else
        colour = services().palettes->rgb(index, Record::integer(palette, "id", -1));
    for (const auto& text : {m_label, m_labelRight})
        if (text)
            text->setColour(colour);
}

} // namespace glimmet
