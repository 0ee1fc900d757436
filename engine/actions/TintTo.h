#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace eng {

// Changes the node's colour from its colour at the start.
class TintTo : public ActionInterval {
public:
    TintTo(float duration, Color3B color);
    static Ptr<TintTo> create(float duration, Color3B color) { return make<TintTo>(duration, color); }
    static Ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return make<TintTo>(duration, Color3B{r, g, b});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B from_, to_;
};

}  // namespace eng
