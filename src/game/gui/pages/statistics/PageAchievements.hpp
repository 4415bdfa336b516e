// The awards page: the awards of one game mode, or of all modes, each shown earned or locked, with
// what a secret award hides kept hidden until it is earned.
#pragma once

#include "game/gui/pages/statistics/ModeListPage.hpp"

#include <string>
#include <vector>

namespace glimmet {

class PageAchievements : public ModeListPage {
public:
    static constexpr int LOCK_GLYPH = 41;
    static constexpr const char* HIDDEN = "???";

    // The row settings of one award: label, tiles, sub-label and look, earned or not. `colour` is
    // the row's colour once earned.
    static nlohmann::json look(const nlohmann::json& award, bool earned, int colour);

    PageAchievements(float x, float y, const nlohmann::json& config = nlohmann::json::object());

protected:
    std::optional<std::string> emptyMessage(const std::string& gameType) const override;
    std::vector<nlohmann::json> rows(const std::string& gameType) const override;
};

} // namespace glimmet
