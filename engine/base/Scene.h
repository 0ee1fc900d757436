#pragma once
#include "engine/base/Node.h"

namespace eng {

// The root of one screen. It covers the visible area of the design resolution.
class Scene : public Node {
public:
    Scene();
    static Ptr<Scene> create() { return make<Scene>(); }

    // A transition takes over the outgoing scene instead of letting the Director drop it.
    virtual bool takesOutgoingScene() const { return false; }
    virtual void setOutgoingScene(const Ptr<Scene>&) {}
};

}  // namespace eng
