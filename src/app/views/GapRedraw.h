#pragma once
// The one fixed redraw of a gap column that repeats the gap of the row before it: 1 becomes 2 to
// 4, 2 becomes 1, 3 becomes 4, 4 becomes 1 to 3. It is not tested again.
namespace eng {
class Random;
}

namespace play {

int redrawRepeatedGap(int gap, eng::Random& random);

}  // namespace play
