/*
 * Draws an image as three by three slices stretched to the node's content size. draw works out the
 * slice edges each time from the frame, the cap insets and the current size, so setCapInsets may
 * come before or after the image; setInsets needs the image first, because it measures from its
 * size.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace eng {

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<Scale9Sprite> Scale9Sprite::create() { return make<Scale9Sprite>(); }

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto s = create();
    s->setCapInsets(capInsets);
    s->setImage(file, TextureResType::Local);
    return s;
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    auto s = create();
    s->setCapInsets(capInsets);
    s->setImage(name, TextureResType::Plist);
    return s;
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame, const Rect& capInsets) {
    auto s = create();
    s->setCapInsets(capInsets);
    s->setSpriteFrame(frame);
    return s;
}

void Scale9Sprite::setImage(const std::string& name, TextureResType type) {
    setSpriteFrame(Assets::frame(name, type), name);
}

void Scale9Sprite::setSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    markChanged();
    // Read before frame_ is replaced, since the size is adopted only for a first image or when it
    // is still zero.
    bool hadImage = frame_ != nullptr;
    frame_ = frame;
    image_ = name;
    if (!hadImage || getContentSize() == Size{}) setContentSize(getOriginalSize());
}

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    markChanged();
    Size o = getOriginalSize();
    // Margins become a centre rectangle: 10 on every side of a 30 x 30 image gives {10, 10, 10,
    // 10}. It is not recomputed for a later image.
    capInsets_ = {left, top, o.width - left - right, o.height - top - bottom};
}

Rect Scale9Sprite::effectiveCentre() const {
    Size o = getOriginalSize();
    const Rect& c = capInsets_;
    // Insets that are empty or reach outside the image are ignored as a whole, not trimmed.
    bool given = c.size.width > 0 && c.size.height > 0 && c.getMinX() >= 0 && c.getMinY() >= 0 &&
                 c.getMaxX() <= o.width && c.getMaxY() <= o.height;
    if (given) return c;
    return {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
}

namespace {
// Splits a length into the two caps and the stretched middle; caps shrink when they do not fit.
void split(float target, float lowCap, float highCap, float out[4]) {
    float caps = lowCap + highCap;
    // With target 30 and caps 40 and 20, k is 0.5 and the edges are 0, 20, 20, 30: the middle is
    // empty and draw skips it.
    float k = caps > target && caps > 0 ? target / caps : 1.f;
    out[0] = 0;
    out[1] = lowCap * k;
    out[2] = target - highCap * k;
    out[3] = target;
}
}  // namespace

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_ || !frame_->getTexture()) return;
    Size o = getOriginalSize(), s = getContentSize();
    Rect c = effectiveCentre();
    // Source edges from the image's top-left; destination edges in node space, y up.
    float srcX[4] = {0, c.getMinX(), c.getMaxX(), o.width};
    float srcY[4] = {0, c.getMinY(), c.getMaxY(), o.height};
    float dstX[4], dstY[4];
    split(s.width, c.getMinX(), o.width - c.getMaxX(), dstX);
    split(s.height, o.height - c.getMaxY(), c.getMinY(), dstY);  // bottom cap first
    Color4B mod = state.modulation();
    Texture& tex = *frame_->getTexture();
    for (int row = 0; row < 3; ++row) {      // row 0 is the image's top
        for (int col = 0; col < 3; ++col) {
            Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            // Source rows run down and destination rows run up, so image row 0 goes to destination
            // row 2.
            int dr = 2 - row;
            Rect dst{dstX[col], dstY[dr], dstX[col + 1] - dstX[col], dstY[dr + 1] - dstY[dr]};
            if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0) continue;
            renderer.drawTextureRegion(tex, frame_->textureArea(src), frame_->isRotated(), state.world, dst, mod);
        }
    }
}

void Scale9Sprite::describe(nlohmann::json& out) const {
    if (!image_.empty()) out["image"] = image_;
}

}  // namespace eng
