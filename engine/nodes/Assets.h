#pragma once
// The nodes' way to the Director's caches: textures, sprite frames, fonts and asset paths.
// Without an initialised Director nothing can be loaded, and the node stays empty.
#include <string>

#include "engine/render/SpriteFrame.h"

namespace eng {

class FontCache;

// Where a widget's image names point: image files, or frames of a loaded sprite sheet.
enum class TextureResType { Local, Plist };

class Assets {
public:
    static bool available();
    // Null (with one line on standard error) when the image is missing.
    static Ptr<Texture> texture(const std::string& file);
    // The whole image as a frame.
    static Ptr<SpriteFrame> imageFrame(const std::string& file);
    // Null (with one line on standard error) for an unknown frame name.
    static Ptr<SpriteFrame> sheetFrame(const std::string& name);
    static Ptr<SpriteFrame> frame(const std::string& name, TextureResType type);
    // "" when the asset does not exist.
    static std::string fullPath(const std::string& name);
    static FontCache* fonts();
    static float pointsToPixels();
};

}  // namespace eng
