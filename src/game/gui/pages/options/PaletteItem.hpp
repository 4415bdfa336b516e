// A palette row of the options page: one half tile per colour of its palette, the first one marked
// while that palette is the current one.
#pragma once

#include "game/gui/pages/options/OptionsItem.hpp"

namespace glimmet {

class PaletteItem : public OptionsItem {
public:
    // Settings besides a row's: info (the palette record {name, colours, id}); the row's id is the
    // palette's id and its type "palette".
    PaletteItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void paletteChanged(const nlohmann::json& palette) override;

protected:
    void addTiles() override;
};

} // namespace glimmet
