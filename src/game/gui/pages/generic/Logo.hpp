// The game's logo: two halves of the name and three stacked marks in the palette's colours.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <array>
#include <memory>

namespace glimmet {

class QuickImage;

class Logo : public ViewItem {
public:
    static constexpr int FRAME_FIRST = 0;
    static constexpr int FRAME_SECOND = 1;
    static constexpr std::array<int, 3> FRAME_MARKS = {18, 19, 20};

    // Settings: colour1 and colour2, RGB tints of the two halves; -1 (the default) takes the
    // current palette's colours 0 and 3. Parts are the logo's own children.
    Logo(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;

    std::shared_ptr<QuickImage> first() const { return m_first; }
    std::shared_ptr<QuickImage> second() const { return m_second; }
    const std::array<std::shared_ptr<QuickImage>, 3>& marks() const { return m_marks; }

private:
    std::shared_ptr<QuickImage> m_first;
    std::shared_ptr<QuickImage> m_second;
    std::array<std::shared_ptr<QuickImage>, 3> m_marks;
};

} // namespace glimmet
