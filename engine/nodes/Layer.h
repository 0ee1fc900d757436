#pragma once
// A plain layer: a node the size of the visible screen whose position places its lower-left
// corner, while it scales and turns about its centre. A layer meant to stand by its anchor point
// (centred on a point, say) switches that off with setIgnoreAnchorPointForPosition(false); an
// anchor alone only moves the centre of scaling and turning.
#include "engine/base/Node.h"

namespace eng {

class Layer : public Node {
public:
    Layer();
    static Ptr<Layer> create() { return make<Layer>(); }
};

}  // namespace eng
