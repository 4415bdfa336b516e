// Feeds arbitrary bytes, read as the "response" of a tournament answer, to the readers of the
// tournament game's three steps and of a practice game's grid: none may throw, and what they pass
// must be what the page reads.
#include "core/GridData.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"
#include "game/gui/pages/game/tournament/TournamentPlacing.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using glimmet::TournamentAnswer;
    const auto response = nlohmann::json::parse(data, data + size, nullptr, false);
    if (response.is_discarded())
        return 0;
    const TournamentAnswer::GridShape shape{15, 10};
    if (TournamentAnswer::readInfo(response, shape).ok()) {
        const auto& tournament = TournamentAnswer::tournament(response);
        const auto grid = glimmet::core::GridData::parse(tournament["grid"].get<std::string>());
        if (!grid.ok() || grid.columns.size() != 15 || grid.columns.front().size() < 10 || !tournament["params"].is_string())
            __builtin_trap();
    }
    if (TournamentAnswer::readInit(response, 7).ok() && TournamentAnswer::wholeNumber(TournamentAnswer::tournament(response), "entry-id") < 1)
        __builtin_trap();
    if (TournamentAnswer::readEnter(response).ok()) {
        const auto& entry = TournamentAnswer::tournament(response)["entry"];
        if (TournamentAnswer::wholeNumber(entry, "position") < 1 || !entry["suffix"].is_string())
            __builtin_trap();
    }
    if (TournamentAnswer::readGrid(response, shape, 7).ok()) {
        const auto& tournament = TournamentAnswer::tournament(response);
        const auto ranking = glimmet::TournamentPlacing::readRanking(tournament["ranking"]);
        if (!ranking || !glimmet::core::GridData::parse(tournament["grid"].get<std::string>()).ok())
            __builtin_trap();
        // However the ranking stands, a place lies within it.
        const auto placing = glimmet::TournamentPlacing::place(0, *ranking);
        if (placing.rank < 1 || placing.rank > placing.of)
            __builtin_trap();
    }
    return 0;
}
