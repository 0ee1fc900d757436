#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Changes the node's opacity (0..255) from its opacity at the start.
class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, uint8_t opacity);
    static Ptr<FadeTo> create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t from_ = 255, to_;
};

}  // namespace eng
