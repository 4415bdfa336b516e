// The list of profiles: one card per profile side by side in a paged list, to log in, edit or add one.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <vector>

namespace glimmet {

class ProfileInfo;

class PageProfileList : public StockPage {
public:
    // Settings: autoScroll (the card first shown; default the current profile).
    PageProfileList(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;

    const std::vector<std::shared_ptr<ProfileInfo>>& panels() const { return m_panels; }
    // The profile of the list's current page; -1 without profiles.
    int selectedProfile() const;
    // Config "profile-limit"; -1 when it is not a whole number of at least zero.
    static int profileLimit();

protected:
    void buttonClick(const std::string& action) override;

private:
    void login();
    void add();

    // Kept for the page's whole life, not only while it stands: a card's button may be inside
    // the click that closes the page.
    std::vector<std::shared_ptr<ProfileInfo>> m_panels;
};

} // namespace glimmet
