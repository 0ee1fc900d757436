#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace eng {

// Moves the node to a position; the start is where it stands when the action starts.
class MoveTo : public ActionInterval {
public:
    MoveTo(float duration, Vec2 position);
    static Ptr<MoveTo> create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, end_;
};

}  // namespace eng
