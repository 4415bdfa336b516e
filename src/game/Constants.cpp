// Values of the constants that are not fixed at compile time.
#include "game/Constants.hpp"

namespace glimmet {


nlohmann::json Constants::COOKIE_DEFAULTS()
{
    return {{"users", nlohmann::json::array()}, {"userID", "0"}, {"tutorial", "0"}};
}

} // namespace glimmet
