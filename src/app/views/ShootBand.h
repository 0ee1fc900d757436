#pragma once
// The shooting band of a play field: four column buttons over the whole height that fire on
// the press, the dividers between the columns and the death line along the band's top. The
// fields keep the parts; the intro grows the dividers and widens the death line, then calls on.
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng
class DeathLine;

class ShootBand {
public:
    static constexpr float kHeight = 200;

    struct Parts {
        eng::Ptr<eng::Layer> bottomLayer;
        std::array<eng::Ptr<eng::Node>, 4> dividers;
        eng::Ptr<DeathLine> deathLine;
    };

    // Builds the band on the field; press(i) runs on the touch-down of button i (0 leftmost).
    static Parts build(eng::Layer& field, eng::Size screen, const std::function<void(int)>& press);
    static void runIntro(const std::array<eng::Ptr<eng::Node>, 4>& dividers, DeathLine& deathLine,
                         std::function<void()> done);
};
