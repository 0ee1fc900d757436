#pragma once
// The picture a still node keeps of itself and all below it (see Node::setStillPicture): the
// whole frame as the node's drawing leaves it over the clear colour, opaque. It stands in for
// the node's drawing for as long as nothing in it changes and it stands where it stood: copied
// without blending where nothing lies under the node yet, and where something does, the node
// is drawn over it as usual (clipped to what lies under it). A node that changed is drawn as
// usual on that frame and painted again on the first frame after that finds it unchanged, so a
// node that changes every frame (one that fades, say) costs no painting.
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Node;
class Renderer;
class Texture;
struct DrawState;

class StillPicture {
public:
    StillPicture();
    ~StillPicture();
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // Draws node (whose state is given) by way of the picture and answers true, or answers false
    // for the node to draw itself. changed: whether anything in it changed since its last draw.
    bool draw(Renderer& renderer, const DrawState& state, Node& node, bool changed);
    bool holdsPicture() const { return valid_; }

private:
    // What the picture was painted for: where the node stands and how it is shown, and the
    // frame under it.
    struct Key {
        AffineTransform world;
        float opacity = 0;
        Color3B color;
        Color4B under;
        int width = 0, height = 0;
        float scale = 0;
        bool operator==(const Key& o) const;
    };
    Key keyOf(const Renderer& renderer, const DrawState& state) const;
    bool paint(Renderer& renderer, const DrawState& state, Node& node);

    Ptr<Texture> picture_;
    Key key_;
    bool valid_ = false;
};

}  // namespace eng
