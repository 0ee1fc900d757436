/*
 * Fills a rectangle with one image frame, one draw call per tile; setTexture supplies the frame,
 * and the size too while none is set.
 */
#include "engine/nodes/TiledSprite.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/nodes/Assets.h"
#include "engine/render/Renderer.h"

namespace eng {

TiledSprite::TiledSprite() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<TiledSprite> TiledSprite::create(const std::string& file, Size size) {
    auto s = make<TiledSprite>();
    s->setTexture(file);
    // Runs after setTexture, so it replaces the image's size; a size with either side at zero or
    // below is ignored.
    if (size.width > 0 && size.height > 0) s->setContentSize(size);
    return s;
}

void TiledSprite::setTexture(const std::string& file) {
    markChanged();
    frame_ = Assets::imageFrame(file);
    image_ = file;
    // A size set earlier survives a change of image.
    if (getContentSize() == Size{} && frame_) setContentSize(frame_->getRect().size);
}

void TiledSprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_ || !frame_->getTexture()) return;
    Size tile = frame_->getRect().size, s = getContentSize();
    if (tile.width <= 0 || tile.height <= 0) return;
    Color4B mod = state.modulation();
    // y points up, so rows step down from the top edge: with height 100 and tiles of 40, top is
    // 100, 60, 20, and the last row is 20 high at y 0.
    for (float top = s.height; top > 0; top -= tile.height) {
        float h = std::min(tile.height, top);
        for (float left = 0; left < s.width; left += tile.width) {
            float w = std::min(tile.width, s.width - left);
            // A cut tile shows its top-left part.
            renderer.drawTextureRegion(*frame_->getTexture(), frame_->textureArea({0, 0, w, h}), false, state.world,
                                       {left, top - h, w, h}, mod);
        }
    }
}

void TiledSprite::describe(nlohmann::json& out) const {
    if (!image_.empty()) out["image"] = image_;
}

}  // namespace eng
