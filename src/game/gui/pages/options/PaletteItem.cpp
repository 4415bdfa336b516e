// PaletteItem: tiles fixed to their own palette's colours, and the mark that follows palette changes.
#include "game/gui/pages/options/PaletteItem.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"

namespace glimmet {

PaletteItem::PaletteItem(float x, float y, const nlohmann::json& given)
    : OptionsItem(x, y, given)
{
    config["type"] = "palette";
    config["id"] = Record::integer(config["info"], "id");
}

void PaletteItem::addTiles()
{
    const float step = static_cast<float>(Helper::tileSize()) / 2;
    const auto& colours = config["info"].is_object() ? config["info"]["colours"] : nlohmann::json();
    if (!colours.is_array())
        return;
    const int palette = Record::integer(config, "id");
    for (std::size_t k = 0; k < colours.size(); ++k)
        addTile(static_cast<float>(k) * step, {{"letter", k == 0 ? RADIO_GLYPH : -1},
                                               {"colour", static_cast<int>(k)},
                                               {"palette", palette}});
}

void PaletteItem::paletteChanged(const nlohmann::json& palette)
{
    setSelected(Record::integer(palette, "id", -1) == Record::integer(config, "id"));
}

} // namespace glimmet
