// What the error panel of a page that asks the tournament service says and offers.
#pragma once

#include "game/templates/Page.hpp"

#include <string>

namespace glimmet::testing {

// The error panel's body text id; "" without an error panel.
inline std::string errorBody(const Page& page)
{
    return page.error ? page.error->config["errorBody"].get<std::string>() : std::string();
}

inline bool offersRetry(const Page& page)
{
    if (!page.error)
        return false;
    for (const auto& button : page.error->config["buttons"])
        if (button.value("action", "") == "retry-api-call")
            return true;
    return false;
}

} // namespace glimmet::testing
