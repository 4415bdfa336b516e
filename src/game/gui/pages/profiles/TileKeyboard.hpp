// The on-screen keyboard of letter tiles that names are typed on.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class TileKeyboardKey;

class TileKeyboard : public ViewItem {
public:
    // The key names of each row, top to bottom.
    static const std::vector<std::vector<std::string>>& rows();

    // Settings: startColour (0: palette index of the top row), delay (0 s before the first key
    // fades in), keySize ("full" or "half").
    TileKeyboard(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    float keySize() const { return m_keySize; }
    float gap() const { return m_gap; }
    // rows × (key size + gap) − gap.
    float keyboardHeight() const;
    const std::vector<std::shared_ptr<TileKeyboardKey>>& keys() const { return m_keys; }
    std::shared_ptr<TileKeyboardKey> key(const std::string& name) const;

private:
    float m_keySize = 0;
    float m_gap = 0;
    std::vector<std::shared_ptr<TileKeyboardKey>> m_keys;
};

} // namespace glimmet
