// The panel shown while the options page loads another language's dictionary; it reports when the
// game judges words in the new language, or that the dictionary could not be read.
#pragma once

#include "game/gui/pages/generic/PreloadPanel.hpp"

#include <string>

namespace glimmet {

class DictionaryOverlay : public PreloadPanel {
public:
    static constexpr double END_WAIT = 0.8;
    // Long enough to read the failure before the panel goes.
    static constexpr double ERROR_WAIT = 2.5;

    // Settings besides a panel's: language (the id to load). Once shown it loads that language; when
    // done it sends "pageEvent" "dictionaryChangeComplete" with the language now in use, which is
    // the old one when the new dictionary could not be read.
    DictionaryOverlay(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void showHideComplete(bool show) override;
    void destroy() override;

private:
    void finish(const std::string& subtitle, double wait);

    bool m_started = false;
};

} // namespace glimmet
