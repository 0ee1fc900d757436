#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace eng {

// Adds an amount (which may be negative) to each channel of the node's colour at the start.
class TintBy : public ActionInterval {
public:
    TintBy(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    static Ptr<TintBy> create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
        return make<TintBy>(duration, deltaR, deltaG, deltaB);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t dr_, dg_, db_;
    Color3B from_;
};

}  // namespace eng
