#pragma once
// The transparent tap area that both menu button widgets lay over their labels: a press plays
// the drum and may light the title white, a release darkens it again, and a click calls the
// widget's listener.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

eng::Ptr<eng::Button> makeMenuTapArea(eng::Size size, eng::Label& title, bool lightTitleOnPress,
                                      std::function<void()> listener);
