// PaletteItem: tiles fixed to their own palette's colours, and the mark that follows palette changes.
#include "game/gui/pages/options/PaletteItem.hpp"

#include "core/ColourVision.hpp"
#include "game/Assets.hpp"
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
    std::vector<std::uint32_t> rgb;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        addTile(static_cast<float>(k) * step, {{"letter", k == 0 ? RADIO_GLYPH : -1},
                                               {"colour", static_cast<int>(k)},
                                               {"palette", palette}});
        rgb.push_back(colours[k].is_number() ? colours[k].get<std::uint32_t>() & 0xFFFFFF : 0);
    }
    // Flushes score a bonus, so a palette whose tile colours run together for a colour-blind
    // player says so: colour marks are the way to play it.
    if (core::closestTileColours(rgb).distance < core::kSafeTileDistance)
        addTile(static_cast<float>(colours.size()) * step, {{"letter", Assets::iconFor("colour-unsafe")},
                                                            {"showBack", false},
                                                            {"iconColour", Helper::colour("grey")},
                                                            {"palette", palette}});
}

void PaletteItem::paletteChanged(const nlohmann::json& palette)
{
    setSelected(Record::integer(palette, "id", -1) == Record::integer(config, "id"));
}

} // namespace glimmet
