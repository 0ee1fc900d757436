#pragma once
// A plain layer: a node the size of the visible screen whose position places its lower-left
// corner, while it scales and turns about its centre.
#include "engine/base/Node.h"

namespace eng {

class Layer : public Node {
public:
    Layer();
    static Ptr<Layer> create() { return make<Layer>(); }
};

}  // namespace eng
