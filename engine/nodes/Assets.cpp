#include "engine/nodes/Assets.h"

#include <cstdio>

#include "engine/loop/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

bool Assets::available() { return Director::exists() && Director::getInstance().isInitialized(); }

Ptr<Texture> Assets::texture(const std::string& file) {
    if (file.empty()) return {};
    if (!available()) {
        std::fprintf(stderr, "cannot load image %s before the renderer starts\n", file.c_str());
        return {};
    }
    return Director::getInstance().getTextureCache().addImage(file);
}

Ptr<SpriteFrame> Assets::imageFrame(const std::string& file) { return SpriteFrame::createWithTexture(texture(file)); }

Ptr<SpriteFrame> Assets::sheetFrame(const std::string& name) {
    if (name.empty()) return {};
    if (!available()) {
        std::fprintf(stderr, "cannot load sprite frame %s before the renderer starts\n", name.c_str());
        return {};
    }
    return Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(name);
}

Ptr<SpriteFrame> Assets::frame(const std::string& name, TextureResType type) {
    return type == TextureResType::Plist ? sheetFrame(name) : imageFrame(name);
}

std::string Assets::fullPath(const std::string& name) {
    if (!available()) return {};
    return Director::getInstance().getTextureCache().resolve(name);
}

FontCache* Assets::fonts() { return available() ? &Director::getInstance().getFontCache() : nullptr; }

float Assets::pointsToPixels() { return available() ? Director::getInstance().getRenderer().pointsToPixels() : 1.f; }

}  // namespace eng
