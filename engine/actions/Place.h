#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace eng {

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    explicit Place(Vec2 position) : position_(position) {}
    static Ptr<Place> create(Vec2 position) { return make<Place>(position); }
    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace eng
