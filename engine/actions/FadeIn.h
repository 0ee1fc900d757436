#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the node to full opacity.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    static Ptr<FadeIn> create(float duration) { return make<FadeIn>(duration); }
};

}  // namespace eng
