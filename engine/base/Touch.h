#pragma once
#include "engine/core/Types.h"

namespace eng {

// One finger (the mouse is touch 0). Locations are in design points, origin bottom-left.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace eng
