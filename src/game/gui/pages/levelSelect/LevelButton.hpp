// The button of one story challenge on the challenge select page: a list row with its name, star
// rating, best score and attempts, or a lock while the challenge is closed.
#pragma once

#include "game/gui/pages/generic/GenericListItem.hpp"

namespace glimmet {

class LevelButton : public GenericListItem {
public:
    static constexpr int GLYPH_LOCK = 41;
    static constexpr int GLYPH_NO_STAR = 42;

    // Settings besides the row's: level (the challenge number, from 1), page (its page of the list),
    // open (false: the row shows a lock and ignores presses), touchArea (false: presses come from the
    // list; true: the row takes them itself, for a list of one page, which passes on no taps).
    LevelButton(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The row's settings for challenge n at position i = n - 1: label, colours, big tile glyph,
    // number, sub-label and right label from its scores entry ({score, attempts}; none before the
    // first game), level, page and the fade-in delay.
    static nlohmann::json configFor(int n, bool open, const nlohmann::json& scoresEntry);

    void init() override;
    void destroy() override;
    void click(const engine::Touch* touch = nullptr) override;

    int level() const;
    int page() const;
    bool isOpen() const;
};

} // namespace glimmet
