// The options page: sound and music switches, the dictionary's language, links, and the colour
// palettes on a strip below them.
#pragma once

#include "engine/display/Point.hpp"
#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class DictionaryOverlay;
class DraggableClip;
class OptionsItem;
class PaletteItem;
class SectionLabel;

class PageOptions : public StockPage {
public:
    static constexpr double LABEL_DELAY = 0.3;
    static constexpr double ROW_DELAY = 0.3;
    static constexpr double ROW_STEP = 0.05;
    static constexpr float ROW_HEIGHT = 0.75f;
    static constexpr float DICTIONARY_HEIGHT = 1.35f;

    // Where the palette rows go: rows per column, strip pages, whether taps reach the rows through
    // the strip, and each row's top-left corner in page space.
    struct PaletteLayout {
        int rows = 1;
        int pages = 1;
        bool throughStrip = false;
        std::vector<engine::Point> spots;
    };
    // top: the first row's top; left: the first column's left edge; columnPitch: the 4-column
    // grid's pitch; a page of the strip is stageWidth wide.
    static PaletteLayout paletteLayout(int count, float top, float availableHeight, float pitch, float left,
                                       float columnPitch, float stageWidth);
    // How many palettes the options offer: those the configuration's "palettes" items cover, from
    // the first, and never more than there are.
    static int offeredPalettes();

    PageOptions(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void pageEventHandle(const nlohmann::json& params) override;
    void destroy() override;

    const std::vector<std::shared_ptr<OptionsItem>>& rows() const { return m_rows; }
    const std::vector<std::shared_ptr<PaletteItem>>& paletteRows() const { return m_paletteRows; }
    std::shared_ptr<DraggableClip> strip() const { return m_strip; }
    std::shared_ptr<DictionaryOverlay> dictionaryPanel() const { return m_dictionary; }

private:
    std::shared_ptr<SectionLabel> addLabel(float x, float y, float width, const std::string& text, int colour);
    void addRow(float x, float y, float width, int index, nlohmann::json settings);
    void addPalettes(float labelTop);
    void showDictionaryPanel(const std::string& language);
    void dictionaryChanged(const std::string& language);

    std::vector<std::shared_ptr<SectionLabel>> m_labels;
    std::vector<std::shared_ptr<OptionsItem>> m_rows;
    std::vector<std::shared_ptr<PaletteItem>> m_paletteRows;
    std::shared_ptr<DraggableClip> m_strip;
    std::shared_ptr<DictionaryOverlay> m_dictionary;
};

} // namespace glimmet
