#include "engine/nodes/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/Assets.h"
#include "engine/render/Renderer.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<Sprite> Sprite::create() { return make<Sprite>(); }

Ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = create();
    s->setTexture(file);
    return s;
}

Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = create(file);
    if (s->frame_) s->setTextureRect(rect);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = create();
    s->setSpriteFrame(name);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    auto s = create();
    s->setSpriteFrame(frame);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture>& texture) {
    auto s = create();
    s->setTexture(texture);
    return s;
}

void Sprite::showFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    frame_ = frame;
    image_ = name;
    setContentSize(frame_ ? frame_->getOriginalSize() : Size{});
}

void Sprite::setTexture(const std::string& file) { showFrame(Assets::imageFrame(file), file); }

void Sprite::setTexture(const Ptr<Texture>& texture) {
    showFrame(SpriteFrame::createWithTexture(texture), texture ? texture->getPath() : std::string());
}

void Sprite::setSpriteFrame(const std::string& name) { showFrame(Assets::sheetFrame(name), name); }

void Sprite::setSpriteFrame(const Ptr<SpriteFrame>& frame) {
    showFrame(frame, frame && frame->getTexture() ? frame->getTexture()->getPath() : std::string());
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    if (!frame_ || !frame_->getTexture()) return;
    frame_ = SpriteFrame::create(frame_->getTexturePtr(), rect, rotated, {}, untrimmedSize);
    setContentSize(frame_->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_ || !frame_->getTexture()) return;
    if (!flippedX_ && !flippedY_)
        return renderer.drawTextureRegion(*frame_->getTexture(), frame_->textureArea(), frame_->isRotated(),
                                          state.world, state.worldId, frame_->trimmedQuad(), state.modulation(),
                                          blend_, quad_);
    Size s = getContentSize();
    AffineTransform flip{flippedX_ ? -1.f : 1.f, 0, 0, flippedY_ ? -1.f : 1.f, flippedX_ ? s.width : 0,
                         flippedY_ ? s.height : 0};
    renderer.drawTextureRegion(*frame_->getTexture(), frame_->textureArea(), frame_->isRotated(),
                               state.world.concat(flip), frame_->trimmedQuad(), state.modulation(), blend_);
}

void Sprite::describe(nlohmann::json& out) const {
    if (!image_.empty()) out["image"] = image_;
}

}  // namespace eng
