// The toolkit's page: the page template with the toolkit's footer buttons, drag list, alert window and error panel.
#pragma once

#include "game/templates/Page.hpp"

namespace glimmet {

class StockPage : public Page {
public:
    StockPage(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The toolkit's makers of the parts the page template places.
    static Page::Makers makers();
};

} // namespace glimmet
