#pragma once
// A region of a texture shown by a sprite: a whole image or one frame of a sprite sheet.
//
// The rectangle is in texture pixels (top-left origin) and has the frame's upright size; a
// rotated frame lies in the sheet turned a quarter turn clockwise, so it covers rect.height by
// rect.width pixels there. A trimmed frame keeps the size of the untrimmed image (originalSize)
// and the offset of its centre from the untrimmed centre (points, y up).
#include <SDL.h>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    static Ptr<SpriteFrame> create(const Ptr<Texture>& texture, const Rect& rect, bool rotated = false,
                                   Vec2 offset = {}, Size originalSize = {});
    // The whole texture.
    static Ptr<SpriteFrame> createWithTexture(const Ptr<Texture>& texture);

    SpriteFrame(const Ptr<Texture>& texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Ptr<Texture>& getTexturePtr() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

    // The node-space rectangle the trimmed image covers inside the untrimmed size.
    const Rect& trimmedQuad() const { return quad_; }
    // The texture pixels that hold a part of the upright frame (pixels from the frame's
    // top-left corner); for a rotated frame the area is turned like the frame.
    SDL_Rect textureArea(const Rect& part) const;
    const SDL_Rect& textureArea() const { return area_; }  // the whole frame, worked out once

private:
    // What drawing reads first and together (few cache lines per sprite and frame).
    Ptr<Texture> texture_;
    Rect quad_;
    SDL_Rect area_{};
    bool rotated_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
