// PageOptions: the three sections side by side, the colours section on its strip below them, and
// the dictionary panel that a language row calls up.
#include "game/gui/pages/options/PageOptions.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"
#include "game/gui/pages/generic/SectionLabel.hpp"
#include "game/gui/pages/options/DictionaryOverlay.hpp"
#include "game/gui/pages/options/OptionsItem.hpp"
#include "game/gui/pages/options/PaletteItem.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Lays out the options page and keeps its language marks in step with the dictionary in use.
// init() fills three columns with setting, language and link rows, measures the longest, and
// passes the height below it to addPalettes(), which spreads the colour rows over one or more
// pages. A tapped language row comes back through pageEventHandle(), which opens the dictionary
// panel and blocks clicks. The panel's closing event returns the same way, removes it, and moves
// the mark to the language reported.
constexpr int PALETTE_COLUMNS = 4;
// Display order of the first column. Each id serves twice: as the profile field its row toggles
// and as the end of its title's word key, "options-item-" plus the id, so a new entry needs a word
// as well.
const char* const SETTINGS[] = {"sfx", "music", Constants::REVIEW_SWITCH, Constants::COLOUR_MARKS_SWITCH, Constants::PRACTICE_SWITCH};

std::string currentLanguage()
{
    const auto stored = services().cookie->getUserData("language");
    // A profile without a stored language gives a value that is not a string; the spelling
    // manager's current language is marked then.
    return stored.is_string() ? stored.get<std::string>() : services().spelling->getCurrentLanuage();
}

} // namespace

PageOptions::PaletteLayout PageOptions::paletteLayout(int count, float top, float availableHeight, float pitch,
                                                      float left, float columnPitch, float stageWidth)
{
    PaletteLayout layout;
    // A stage too short for one row still gets a column of one row each, not a division by zero.
    layout.rows = std::max(1, static_cast<int>(std::floor(availableHeight / pitch)));
    // Fills each column downwards, then the next column, then the next page. With 3 rows per
    // column, item 13 lands in column 4, row 1; at four columns to a page that is page 1, first
    // column, so its x is left plus one stage width and its y is top plus one pitch.
    for (int i = 0; i < count; ++i) {
        const int column = i / layout.rows;
        const int row = i - column * layout.rows;
        const int page = column / PALETTE_COLUMNS;
        layout.spots.push_back({left + static_cast<float>(column % PALETTE_COLUMNS) * columnPitch + static_cast<float>(page) * stageWidth,
                                top + static_cast<float>(row) * pitch});
        layout.pages = page + 1;
    }
    // True just when the last item falls beyond the first page's columns. With 3 rows, 12 items
    // end in column 3 and fit, while a 13th opens column 4 and needs the strip.
    layout.throughStrip = count > 0 && (count - 1) / layout.rows >= PALETTE_COLUMNS;
    return layout;
}

int PageOptions::offeredPalettes()
{
    int covered = 0;
    // A missing count reads as 0 and a negative one is treated as 0, so neither lowers the sum.
    // The total is capped by the palettes that exist: counts of 4 and 6 with 8 palettes give 8,
    // which keeps the indices used by addPalettes() in range.
    for (pugi::xml_node item : services().sections.paletteRestrictions.children("item"))
        covered += std::max(0, item.attribute("count").as_int());
    return std::min(covered, static_cast<int>(services().palettes->getPalettes().size()));
}

PageOptions::PageOptions(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, menuPageKeys(given, "header-options")))
{
}

std::shared_ptr<SectionLabel> PageOptions::addLabel(float x, float y, float width, const std::string& text, int colour)
{
    // The height is 40 at an atlas scale of 0.5 and grows in proportion, so a scale of 1 gives 80.
    const float height = std::round(40 * static_cast<float>(services().atlasScale) / 0.5f);
    auto label = std::make_shared<SectionLabel>(x, y, nlohmann::json{{"label", Helper::word(text, true)},
                                                                     {"delay", LABEL_DELAY},
                                                                     {"width", width},
                                                                     {"height", height},
                                                                     {"colour", colour},
                                                                     {"layers", layersId()}});
    (*layers)["items"]->addChild(label);
    m_labels.push_back(label);
    return label;
}

void PageOptions::addRow(float x, float y, float width, int index, nlohmann::json settings)
{
    const float t = static_cast<float>(Helper::tileSize());
    // These three keys replace whatever the caller put in settings, which is a copy. The delay
    // grows with the index, so a column fades in from the top down.
    settings["width"] = width;
    settings["height"] = std::round(ROW_HEIGHT * t);
    settings["delay"] = ROW_DELAY + ROW_STEP * index;
    auto row = std::make_shared<OptionsItem>(std::round(x), std::round(y), settings);
    // Rows hold their own touch areas, and only the page's interface layer takes touches.
    (*layers)["interface"]->addChild(row);
    // Holds setting, language and link rows together; dictionaryChanged() tells them apart by
    // type. Palette rows are kept in a list of their own.
    m_rows.push_back(row);
}

void PageOptions::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const int base = Record::integer(config, "baseColour");
    const float top = borderY + headerHeight;
    const float width = Record::real(grids["3column"], "width");
    // Three neighbouring palette colours after the page's own, wrapped at ITEM_COLOURS; the
    // colours section below takes the fourth.
    const int colours[] = {(base + 1) % PaletteHandler::ITEM_COLOURS, (base + 2) % PaletteHandler::ITEM_COLOURS, (base + 3) % PaletteHandler::ITEM_COLOURS};

    const char* const titles[] = {"options-options", "options-dictionaries", "options-links"};
    for (int c = 0; c < 3; ++c)
        addLabel(columnPosition(3, c), top, width, titles[c], colours[c]);

    int index = 0;
    for (const char* id : SETTINGS) {
        // The extra tile below top leaves room for the column's label, and rows then follow one
        // tile apart. The other two columns use the same formula and also count from 0, so the
        // three fade in side by side.
        addRow(columnPosition(3, 0), top + t + static_cast<float>(index) * t, width, index,
               {{"type", "toggle"}, {"cookieID", id}, {"letter", OptionsItem::RADIO_GLYPH}, {"colour", colours[0]},
                {"title", Helper::word(std::string("options-item-") + id, true)}, {"selected", services().cookie->switchedOn(id)}});
        ++index;
    }
    const std::string language = currentLanguage();
    for (std::size_t i = 0; i < services().languages.size(); ++i) {
        const auto& entry = services().languages[i];
        addRow(columnPosition(3, 1), top + t + static_cast<float>(i) * t, width, static_cast<int>(i),
               {{"type", "language"}, {"id", entry.id}, {"letter", OptionsItem::RADIO_GLYPH}, {"colour", colours[1]},
                {"title", Helper::toUpper(entry.name)}, {"selected", entry.id == language}});
    }
    for (std::size_t i = 0; i < services().links.size(); ++i) {
        const auto& entry = services().links[i];
        // The address goes with the row, so that a plain link opens in the browser.
        addRow(columnPosition(3, 2), top + t + static_cast<float>(i) * t, width, static_cast<int>(i),
               {{"type", entry.id}, {"link", entry.link}, {"letter", Assets::iconFor(entry.icon)}, {"colour", colours[2]},
                {"title", Helper::toUpper(entry.title)}});
    }

    const auto most = static_cast<float>(std::max({std::size(SETTINGS), services().languages.size(), services().links.size()}));
    // Rows stand a tile apart but the colours section was placed by row heights, which runs it into
    // the last rows of a long column: it goes at least one pitch below the longest column.
    const float labelTop = std::max(borderY + t + (most + 1) * std::round(ROW_HEIGHT * t) + headerHeight,
                                    top + t + most * t);
    addLabel(borderX, labelTop, Record::real(grids["1column"], "width"), "options-colours", (base + 4) % PaletteHandler::ITEM_COLOURS);
    addPalettes(labelTop);
}

void PageOptions::addPalettes(float labelTop)
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float bottom = headerHeight + contentHeight;
    const int count = offeredPalettes();
    // The palette rows start one tile below the section's label, so that tile is taken from the
    // height as well as added to the top.
    const PaletteLayout layout = paletteLayout(count, labelTop + t, bottom - (labelTop + t), t, borderX,
                                               Record::real(grids["4column"], "space"), width);

    // The strip spans from the label down to the end of the content. Its height is held at 0 or
    // more, since a long column can push labelTop past the bottom.
    m_strip = std::make_shared<DraggableClip>(0, labelTop, nlohmann::json{{"layers", layersId()},
                                                                          {"width", width},
                                                                          {"height", std::max(0.0f, bottom - labelTop)},
                                                                          {"pages", layout.pages},
                                                                          {"startColour", Record::integer(config, "baseColour")}});

    const int current = services().palettes->getCurrentPalette();
    for (int i = 0; i < count; ++i) {
        const auto palette = services().palettes->getPalette(i);
        // A row takes its own taps only while all the palettes fit on one page. Otherwise the
        // strip lies over the rows and passes taps on, and a row with its own touch area would
        // compete with dragging.
        auto row = std::make_shared<PaletteItem>(
            layout.spots[i].x, layout.spots[i].y,
            nlohmann::json{{"info", palette.toJson()},
                           {"width", Record::real(grids["4column"], "width")},
                           {"height", std::round(ROW_HEIGHT * t)},
                           {"delay", ROW_DELAY + ROW_STEP * i},
                           {"selected", palette.id == current},
                           {"canClick", !layout.throughStrip}});
        (*layers)["interface"]->addChild(row);
        m_strip->addItem(row);
        m_paletteRows.push_back(row);
    }
    // Above the rows, so that its touch area, when it has one, takes the taps it passes on to them.
    (*layers)["interface"]->addChild(m_strip);
    // For a count above 0 this agrees with throughStrip: both turn true at the first item past the
    // fourth column. The strip is therefore active exactly when the rows have given up their own
    // taps.
    if (layout.pages > 1)
        m_strip->activate(ROW_DELAY, layout.pages);
}

void PageOptions::pageEventHandle(const nlohmann::json& params)
{
    const std::string method = Record::text(params, "method");
    // The first event comes from a tapped language row, the second from the dictionary panel when
    // its wait is over. Anything else belongs to the base page.
    if (method == events::method::DICTIONARY_CHANGE)
        showDictionaryPanel(Record::text(params, "language"));
    else if (method == events::method::DICTIONARY_CHANGE_COMPLETE)
        dictionaryChanged(Record::text(params, "language"));
    else
        StockPage::pageEventHandle(params);
}

void PageOptions::showDictionaryPanel(const std::string& language)
{
    // One load at a time: a request made while a panel is up is dropped, not queued.
    if (m_dictionary)
        return;
    // Blocks the page under the panel until dictionaryChanged() lifts it, so each path that opens
    // the panel must end in that event.
    clickBlocker(true);
    const float t = static_cast<float>(Helper::tileSize());
    const float width = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * t;
    const float height = std::round(DICTIONARY_HEIGHT * t);
    const float stageW = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float stageH = Record::real(config, "height", static_cast<float>(services().stageHeight));
    m_dictionary = std::make_shared<DictionaryOverlay>(std::round((stageW - width) / 2), std::round((stageH - height) / 2),
                                                       nlohmann::json{{"layers", layersId()},
                                                                      {"language", language},
                                                                      {"width", width},
                                                                      {"height", height},
                                                                      // The full-size title runs into the subtitle in a panel this low.
                                                                      {"titleStyle", "title-small"},
                                                                      {"title", Helper::word("preloader-title", true)},
                                                                      {"titleTwo", Helper::word("options-dictionary-change-start", true)}});
    (*layers)["interface"]->addChild(m_dictionary);
}

void PageOptions::dictionaryChanged(const std::string& language)
{
    if (m_dictionary) {
        m_dictionary->removeFromParent();
        // Clearing the pointer is what allows the next language change, as showDictionaryPanel()
        // returns early while it is set.
        m_dictionary.reset();
    }
    clickBlocker(false);
    // Marks are set from the reported language, not from the row that was tapped. After a failed
    // load that is the old language, so the old row stays marked. Toggle rows are skipped, or they
    // would lose their state here.
    for (const auto& row : m_rows)
        if (Record::text(row->config, "type") == "language")
            row->setSelected(Record::text(row->config, "id") == language);
}

void PageOptions::destroy()
{
    // The page's own references to labels, rows, strip and panel are given up before the base
    // class tears down the rest.
    m_labels.clear();
    m_rows.clear();
    m_paletteRows.clear();
    m_strip.reset();
    m_dictionary.reset();
    StockPage::destroy();
}

} // namespace glimmet
