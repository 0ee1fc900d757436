#pragma once
// Tells the window loop that the picture may have changed since it was last drawn. Anything
// that can change what a frame shows marks it (a node property, a child added or removed, an
// action step, an input event, a scene switch); a window frame with no mark since the last
// drawing keeps the picture it shows instead of drawing the same one again. When in doubt,
// mark: a mark too many costs one frame's drawing, a mark too few leaves a stale picture.
#include <cstdint>

namespace eng {

class Redraw {
public:
    static void mark() { ++counter(); }
    // Changes with every mark; equal revisions, nothing marked in between.
    static uint64_t revision() { return counter(); }

private:
    static uint64_t& counter() {
        static uint64_t marks = 0;
        return marks;
    }
};

}  // namespace eng
