#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the node out to opacity 0.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    static Ptr<FadeOut> create(float duration) { return make<FadeOut>(duration); }
};

}  // namespace eng
