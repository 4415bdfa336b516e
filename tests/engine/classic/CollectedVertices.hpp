// Every triangle a CPU display list draws, its batches run together, for tests that look at them.
#pragma once

#include "engine/classic/ClassicObject.hpp"

#include <vector>

namespace glimmet::testing {

inline std::vector<SDL_Vertex> collectedVertices(const engine::ClassicObject& object)
{
    std::vector<engine::ClassicBatch> batches;
    object.collect({}, batches);
    std::vector<SDL_Vertex> out;
    for (const auto& batch : batches)
        out.insert(out.end(), batch.vertices.begin(), batch.vertices.end());
    return out;
}

} // namespace glimmet::testing
