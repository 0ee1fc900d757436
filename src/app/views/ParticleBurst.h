#pragma once
// A one-shot particle effect on a board: spread over a width at a point, removed when it ends.
#include <optional>
#include <string>

#include "engine/core/Types.h"

namespace eng {
class Node;
}

void addParticleBurst(eng::Node& parent, int z, const std::string& file, eng::Vec2 at, float width,
                      std::optional<int> count = std::nullopt, bool additive = false,
                      std::optional<float> angle = std::nullopt);
