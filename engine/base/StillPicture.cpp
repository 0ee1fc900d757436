/*
 * Shows a node that has stopped changing from a stored texture. Each draw builds a key from the
 * renderer and the draw state and compares it with the last one. A mismatch makes the picture
 * invalid and leaves the node to draw itself; a match paints the picture if it is not valid, then
 * shows it.
 */
#include "engine/base/StillPicture.h"

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

StillPicture::StillPicture() = default;
StillPicture::~StillPicture() = default;

bool StillPicture::Key::operator==(const Key& o) const {
    const AffineTransform &a = world, &b = o.world;
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty &&
           opacity == o.opacity && color == o.color && under == o.under && width == o.width && height == o.height &&
           scale == o.scale;
}

StillPicture::Key StillPicture::keyOf(const Renderer& renderer, const DrawState& state) const {
    return {state.world,           state.opacity,          state.color, renderer.clearColor(),
            renderer.frameWidth(), renderer.frameHeight(), renderer.pointsToPixels()};
}

bool StillPicture::draw(Renderer& renderer, const DrawState& state, Node& node, bool changed) {
    Key key = keyOf(renderer, state);
    bool same = !changed && key == key_;
    // The key is stored though nothing is painted, so the next frame compares with this one: frame
    // 1 changes, frame 2 matches and paints, frame 3 reuses the picture.
    if (!same) valid_ = false, key_ = key;
    if (!same) return false;  // drawn as usual while it changes
    if (!valid_ && !paint(renderer, state, node)) return false;
    renderer.drawPicture(*picture_, [&] { node.drawWithChildren(renderer, state); });
    return true;
}

bool StillPicture::paint(Renderer& renderer, const DrawState& state, Node& node) {
    if (!picture_ || picture_->getPixelsWide() != renderer.frameWidth() ||
        picture_->getPixelsHigh() != renderer.frameHeight())
        picture_ = renderer.makePicture();
    // valid_ is still false here, so the next unchanged draw tries again.
    if (!picture_) return false;
    valid_ = renderer.paint(*picture_, [&] { node.drawWithChildren(renderer, state); });
    return valid_;
}

}  // namespace eng
