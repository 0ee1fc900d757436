#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace eng {

// Moves the node by an offset. Moves made meanwhile by others (another MoveBy, the game's own
// frame step) add to it instead of being undone.
class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, Vec2 delta);
    static Ptr<MoveBy> create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_, start_, previous_;
};

}  // namespace eng
