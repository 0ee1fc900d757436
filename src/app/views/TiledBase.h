#pragma once
// The dark base with its tile grid that lies under the menu and every game: one layer with the
// grid on it, kept as a still picture (it stands still nearly all the time).
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class LayerColor;
}

class TiledBase {
public:
    static constexpr eng::Color4B kBase{43, 62, 77, 225};
    static constexpr uint8_t kGridOpacity = 150;

    // The base, named baseName, over the whole screen, with the grid on it named gridName.
    static eng::Ptr<eng::LayerColor> create(eng::Size screen, const std::string& baseName, const std::string& gridName);
};
