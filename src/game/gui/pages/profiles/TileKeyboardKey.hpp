// One key of the on-screen keyboard: a letter tile that types its character the moment it is touched.
#pragma once

#include "game/gui/pages/generic/Tile.hpp"

#include <memory>
#include <string>

namespace glimmet {

class QuickText;

class TileKeyboardKey : public Tile {
public:
    // Settings on top of Tile's: keyCode, keyCharacter (lower-case key name: "q", "backspace",
    // "space"), specialKey (false), width (the tile size), repeat (false), repeatSpeed (0.3 s),
    // label (none) and labelStyle (the style record of the label).
    TileKeyboardKey(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void press(const engine::Touch& touch) override;
    void setRollState(bool over) override;

    std::string keyCharacter() const;
    bool repeating() const { return m_repeat != nullptr; }
    std::shared_ptr<QuickText> label() const { return m_label; }

private:
    void sendKey();
    void scheduleRepeat();

    std::shared_ptr<QuickText> m_label;
    // Owner of the pending repeat; dropping it cancels the repeat.
    std::shared_ptr<int> m_repeat;
};

} // namespace glimmet
