// The page shown while lost graphics are rebuilt: a wait message, then on to the page it names.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

namespace glimmet {

class QuickText;

class PageContextRecovery : public StockPage {
public:
    static constexpr double MESSAGE_DELAY = 0.3;
    static constexpr double REDIRECT_DELAY = 0.5;

    // Settings: redirectPage ("home"), redirectParams (empty).
    PageContextRecovery(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;

    std::shared_ptr<QuickText> messageText() const { return m_text; }

private:
    void showText(const std::string& id);
    void texturesRestored();

    std::shared_ptr<QuickText> m_text;
    bool m_restored = false;
};

} // namespace glimmet
