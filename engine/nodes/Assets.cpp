/*
 * Looks up RenderServices::current() anew on every call and passes requests to its caches, so
 * nothing here holds state or needs setting up. Before the services exist the loaders give null,
 * the path is empty and the scale is 1.
 */
#include "engine/nodes/Assets.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

bool Assets::available() { return RenderServices::current() != nullptr; }

Ptr<Texture> Assets::texture(const std::string& file) {
    // An empty name means no image was asked for, so it is turned away before the check that
    // prints.
    if (file.empty()) return {};
    if (!available()) {
        Diagnostics::print("cannot load image " + file + " before the renderer starts");
        return {};
    }
    return RenderServices::current()->textures().addImage(file);
}

// A failed load reaches createWithTexture as a null texture.
Ptr<SpriteFrame> Assets::imageFrame(const std::string& file) { return SpriteFrame::createWithTexture(texture(file)); }

Ptr<SpriteFrame> Assets::sheetFrame(const std::string& name) {
    if (name.empty()) return {};
    if (!available()) {
        Diagnostics::print("cannot load sprite frame " + name + " before the renderer starts");
        return {};
    }
    return RenderServices::current()->spriteFrames().getSpriteFrameByName(name);
}

Ptr<SpriteFrame> Assets::frame(const std::string& name, TextureResType type) {
    return type == TextureResType::Plist ? sheetFrame(name) : imageFrame(name);
}

std::string Assets::fullPath(const std::string& name) {
    if (!available()) return {};
    return RenderServices::current()->textures().resolve(name);
}

FontCache* Assets::fonts() { return available() ? &RenderServices::current()->fonts() : nullptr; }

// Falling back to 1 keeps sizes computed as points * scale, or divided by it, valid without a
// renderer.
float Assets::pointsToPixels() { return available() ? RenderServices::current()->renderer().pointsToPixels() : 1.f; }

}  // namespace eng
