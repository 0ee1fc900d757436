#pragma once
// An image, or a frame of a sprite sheet. Its content size is the frame's untrimmed size and
// its anchor point the centre. A missing image or frame gives an empty sprite (one line on
// standard error), which draws nothing.
#include <string>

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    Sprite();

    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    // A part of an image (texture pixels, top-left origin).
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ptr<Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture>& texture);

    // The whole image; the content size follows it.
    void setTexture(const std::string& file);
    void setTexture(const Ptr<Texture>& texture);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(const Ptr<SpriteFrame>& frame);
    const Ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    // Shows another part of the current texture.
    void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmedSize = {});
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect{}; }

    void setFlippedX(bool on) { flippedX_ = on, markChanged(); }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool on) { flippedY_ = on, markChanged(); }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode, markChanged(); }
    BlendMode getBlendMode() const { return blend_; }

    // The image file (relative to the assets) or the frame name the sprite shows.
    const std::string& getImageName() const { return image_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    bool coversFrame(const Renderer& renderer, const AffineTransform& world) const override;
    void describe(nlohmann::json& out) const override;

private:
    void showFrame(const Ptr<SpriteFrame>& frame, const std::string& name);
    void takeFrame(const Ptr<SpriteFrame>& frame);

    // What drawing reads of the frame, copied when the frame changes (a frame never changes
    // itself), and what else drawing reads first and together: drawing a sprite then reads
    // few cache lines.
    struct Drawn {
        Texture* texture = nullptr;  // held by frame_
        SDL_Rect area{};
        Rect quad;
        bool rotated = false;
    };
    Drawn drawn_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    Renderer::PixelQuad quad_;  // where the sprite was drawn, kept while it stands still
    Ptr<SpriteFrame> frame_;
    std::string image_;
};

}  // namespace eng
