// Goal checks of a story game: the rules themselves live in core, shared with the tournament service.
#include "game/data/LevelGoalChecker.hpp"

#include "core/GoalCheck.hpp"
#include "game/Assets.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

namespace glimmet {

void LevelGoalChecker::setGoalStats(nlohmann::json stats)
{
    m_stats = std::move(stats);
}

bool LevelGoalChecker::goalCheck(const nlohmann::json& goal) const
{
    const std::string firstName = services().cookie->getUserName(false, true);
    return core::GoalCheck::check(goal, m_stats, firstName);
}

} // namespace glimmet
