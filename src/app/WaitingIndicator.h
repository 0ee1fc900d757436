#pragma once
// The waiting spinner: at most one held at a time. It is held through a weak handle, so a
// spinner whose layer went away (the player left the screen) counts as no longer held.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class WaitingIndicator {
public:
    inline static const std::string kImage = "common/ic_wait_indicator.png";
    static constexpr int kZOrder = 5000;

    // Puts a new spinner at the display's centre of `layer` and holds it in place of any other;
    // an earlier one keeps turning on its layer.
    void start(eng::Node& layer);
    // Shrinks and fades the held spinner, which goes 0.1 s later. Nothing when none is held.
    void stop();

    // The spinner held, or null.
    eng::Ptr<eng::Sprite> held() const;

private:
    std::shared_ptr<eng::Weak<eng::Sprite>> held_ = std::make_shared<eng::Weak<eng::Sprite>>();
};
