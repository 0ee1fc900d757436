#pragma once
// An image repeated to fill the content size, tiles laid from the top-left corner; the tiles of
// the last row and column are cut. The size starts as the image's size.
#include <string>

#include "engine/base/Node.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class TiledSprite : public Node {
public:
    TiledSprite();

    // An empty size means one tile.
    static Ptr<TiledSprite> create(const std::string& file, Size size = {});

    void setTexture(const std::string& file);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    const std::string& getImageName() const { return image_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    void describe(nlohmann::json& out) const override;

private:
    Ptr<SpriteFrame> frame_;
    std::string image_;
};

}  // namespace eng
