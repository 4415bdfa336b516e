// The card of one profile: its name, when it was made, its statistics and the buttons to edit or log in.
#pragma once

#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/StatisticList.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class ProfileInfo : public Panel {
public:
    // Settings besides the panel's: isLoggedIn (false), userInfo (the profile record), userID (its
    // number). Cards are moved as pages of a list, so they draw without masked layers.
    ProfileInfo(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    bool isLoggedIn() const;
    int userID() const;
    // Swaps the buttons (on the next frame, fully shown) and the subtitle when the flag changes.
    void setLoggedIn(bool flag);

    // The subtitle for a profile record: current or other, with its creation date in the profile format.
    static std::string subtitleFor(const nlohmann::json& userInfo, bool loggedIn);

    const StatisticList& statistics() const { return m_stats; }

    void destroy() override;

protected:
    void tabContentShow(const std::string& id, double delay) override;
    void tabCleanup() override;

private:
    void fillButtonList();

    StatisticList m_stats{*this};
    // Buttons taken off the card while one of them may still be inside its own click.
    std::vector<std::shared_ptr<GenericButton>> m_retired;
};

} // namespace glimmet
