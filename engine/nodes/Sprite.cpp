/*
 * Shows one image frame, mirrored on either axis when asked. The texture and frame setters end in
 * showFrame, which records the frame, its name and its untrimmed size; setTextureRect goes
 * straight to takeFrame and so keeps the name. takeFrame resolves the frame into drawn_, where
 * draw and coversFrame find the image, so frame_ must not be changed without it.
 */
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

void Sprite::takeFrame(const Ptr<SpriteFrame>& frame) {
    markChanged();
    frame_ = frame;
    // Cleared first, so a null frame or one without a texture leaves drawn_.texture null and draw
    // shows nothing.
    drawn_ = {};
    if (frame_ && frame_->getTexture())
        drawn_ = {frame_->getTexture(), frame_->textureArea(), frame_->trimmedQuad(), frame_->isRotated()};
}

void Sprite::showFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    takeFrame(frame);
    image_ = name;
    // Runs for every new image, replacing a size set earlier; a null frame gives size zero.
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
    takeFrame(SpriteFrame::create(frame_->getTexturePtr(), rect, rotated, {}, untrimmedSize));
    // Read after takeFrame, so this is the new frame's size.
    setContentSize(frame_->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!drawn_.texture) return;
    if (!flippedX_ && !flippedY_)
        return renderer.drawTextureRegion(*drawn_.texture, drawn_.area, drawn_.rotated, state.world, state.worldId,
                                          drawn_.quad, state.modulation(), blend_, quad_);
    Size s = getContentSize();
    // Mirroring about the origin would move the image out of the node, so the size is added back:
    // with width 100, x 10 lands on 90.
    AffineTransform flip{flippedX_ ? -1.f : 1.f, 0, 0, flippedY_ ? -1.f : 1.f, flippedX_ ? s.width : 0,
                         flippedY_ ? s.height : 0};
    renderer.drawTextureRegion(*drawn_.texture, drawn_.area, drawn_.rotated, state.world.concat(flip), drawn_.quad,
                               state.modulation(), blend_);
}

bool Sprite::coversFrame(const Renderer& renderer, const AffineTransform& world) const {
    // An opaque image at full opacity is copied without blending (a mirrored one too).
    return drawn_.texture && drawn_.texture->isOpaque() && !drawn_.rotated && blend_ == BlendMode::Normal &&
           getDisplayedOpacity() == 255 && renderer.coversFrame(world, drawn_.quad);
}

void Sprite::describe(nlohmann::json& out) const {
    if (!image_.empty()) out["image"] = image_;
}

}  // namespace eng
