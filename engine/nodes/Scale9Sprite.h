#pragma once
// A nine-slice image: the corners keep their size, the edges stretch along one axis and the
// centre along both. The cap insets are the centre rectangle in image pixels (top-left origin);
// without them each side keeps a third of the image. When the size is smaller than the two
// corners together, the corners shrink to fit.
#include <string>

#include "engine/base/Node.h"
#include "engine/nodes/Assets.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    Scale9Sprite();

    static Ptr<Scale9Sprite> create();
    static Ptr<Scale9Sprite> create(const std::string& file, const Rect& capInsets = {});
    static Ptr<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    static Ptr<Scale9Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame, const Rect& capInsets = {});

    // Another image; the size stays unless the sprite had no image before.
    void setImage(const std::string& name, TextureResType type = TextureResType::Local);
    void setSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name = "");
    const Ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }

    void setCapInsets(const Rect& centre) { capInsets_ = centre, markChanged(); }
    Rect getCapInsets() const { return capInsets_; }
    void setInsets(float left, float top, float right, float bottom);

    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    // The image's own size.
    Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size{}; }
    const std::string& getImageName() const { return image_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    void describe(nlohmann::json& out) const override;

private:
    // The centre rectangle actually used: the insets given, or the middle third.
    Rect effectiveCentre() const;

    Ptr<SpriteFrame> frame_;
    std::string image_;
    Rect capInsets_;
};

}  // namespace eng
