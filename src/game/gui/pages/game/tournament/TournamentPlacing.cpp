// TournamentPlacing: a score counted against the ranking's scores, and the ranking read from an answer.
#include "game/gui/pages/game/tournament/TournamentPlacing.hpp"

#include "game/Helper.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"
#include "game/gui/pages/game/tournament/results/TournamentResults.hpp"

#include <cstdlib>

namespace glimmet {

TournamentPlacing TournamentPlacing::place(long long score, const std::vector<Standing>& ranking)
{
    TournamentPlacing placing;
    for (const Standing& standing : ranking) {
        if (standing.score > score)
            placing.rank += standing.entries;
        else if (standing.score == score)
            placing.tied = true;
        placing.of += standing.entries;
    }
    return placing;
}

std::optional<std::vector<TournamentPlacing::Standing>> TournamentPlacing::readRanking(const nlohmann::json& ranking)
{
    if (!ranking.is_array())
        return std::nullopt;
    std::vector<Standing> standings;
    long long counted = 0;
    for (const auto& record : ranking) {
        const auto score = TournamentAnswer::wholeNumber(record, "score");
        const auto entries = TournamentAnswer::wholeNumber(record, "entries");
        if (!score || !entries || *entries < 1 || std::abs(*score) > TournamentResults::COUNT_MAX)
            return std::nullopt;
        // Best first, each score once: anything else would place a score by a ranking it is not.
        if (!standings.empty() && *score >= standings.back().score)
            return std::nullopt;
        counted += *entries;
        if (counted > TournamentResults::COUNT_MAX)
            return std::nullopt;
        standings.push_back({*score, *entries});
    }
    return standings;
}

std::string TournamentPlacing::ordinal() const
{
    return Helper::getPlacingSuffix(static_cast<long>(rank)) + (tied ? "=" : "");
}

} // namespace glimmet
