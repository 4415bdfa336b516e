// WelcomeScreen: one "welcome" tab with the introduction, and the Go button that closes the panel.
#include "game/gui/pages/profiles/WelcomeScreen.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"

namespace glimmet {

// The panel template fills its own defaults first, so this panel's must be in place before it runs.
WelcomeScreen::WelcomeScreen(float x, float y, const nlohmann::json& given)
    : Panel(x, y, Record::withDefaults(given, {{"colour", 0}, {"showLogo", true}, {"delay", 0.3}}))
{
    tabs().add({{"id", "welcome"}, {"title", Helper::word("welcome-title", true)}});
    addButtonRecord({{"colour", config["colour"]}, {"label", Helper::word("welcome-button-go", true)},
                          {"action", "welcome-close"}, {"icon", Assets::iconFor("start")}, {"iconAlign", "right"}});
}

void WelcomeScreen::tabContentShow(const std::string& id, double delay)
{
    if (id == "welcome")
        m_intro.show("welcome-subtitle", "welcome-body", Assets::iconFor("welcome"), delay);
    Panel::tabContentShow(id, delay);
}

void WelcomeScreen::tabCleanup()
{
    if (currentTab() == "welcome")
        m_intro.remove();
    Panel::tabCleanup();
}

} // namespace glimmet
