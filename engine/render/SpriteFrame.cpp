/*
 * Works out where a possibly trimmed or rotated sheet frame sits in its node and which texture
 * pixels hold it. Both whole-frame rectangles are computed once at construction, so drawing only
 * reads them; parts of a frame are mapped on request.
 */
#include "engine/render/SpriteFrame.h"

#include <cmath>

namespace eng {

Ptr<SpriteFrame> SpriteFrame::create(const Ptr<Texture>& texture, const Rect& rect, bool rotated, Vec2 offset,
                                     Size originalSize) {
    return make<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

Ptr<SpriteFrame> SpriteFrame::createWithTexture(const Ptr<Texture>& texture) {
    // A null texture gives a null frame, so callers must check the result.
    if (!texture) return {};
    Size s = texture->getContentSize();
    return create(texture, {0, 0, s.width, s.height});
}

SpriteFrame::SpriteFrame(const Ptr<Texture>& texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture),
      rotated_(rotated),
      rect_(rect),
      offset_(offset),
      originalSize_(originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size) {
    // Centres the trimmed image, then shifts it: 60 wide in 100 with offset 5 starts at 20 + 5 =
    // 25.
    float x = (originalSize_.width - rect_.size.width) / 2 + offset_.x;
    float y = (originalSize_.height - rect_.size.height) / 2 + offset_.y;
    quad_ = {x, y, rect_.size.width, rect_.size.height};
    area_ = textureArea({0, 0, rect_.size.width, rect_.size.height});
}


SDL_Rect SpriteFrame::textureArea(const Rect& part) const {
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    if (!rotated_)
        return {px(rect_.origin.x + part.origin.x), px(rect_.origin.y + part.origin.y), px(part.size.width),
                px(part.size.height)};
    // Turned a quarter clockwise: the frame's top edge lies along the area's right edge.
    float x = rect_.origin.x + (rect_.size.height - part.origin.y - part.size.height);
    // For a 30x50 frame at (10, 20), the top strip (0, 0, 30, 5) maps to x = 10 + 45 = 55, y = 20,
    // 5 wide and 30 high.
    float y = rect_.origin.y + part.origin.x;
    return {px(x), px(y), px(part.size.height), px(part.size.width)};
}

}  // namespace eng
