// A sprite sheet (the property lists of common/) as the frame cache loads it, formats 0 to 3,
// onto a fixed 1024 by 1024 texture. Loading either refuses the sheet or adds frames that each
// lie inside the texture; removing the sheet removes them all again.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PlistValue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

constexpr int kSide = 1024;
const std::string kSheet = "common/sheet.plist";
const std::string kImage = "common/sheet.png";

void check(bool promise) {
    if (!promise) std::abort();
}

struct Stage {
    std::string sheetPath;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    eng::TextureCache* textures = nullptr;
};

// A software renderer on an off-screen surface, and the sheet's image made once.
Stage makeStage() {
    Stage s;
    s.sheetPath = ScratchFolder::path("SpriteSheet") + "sheet.plist";
    s.target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    s.renderer = SDL_CreateSoftwareRenderer(s.target);
    s.textures = new eng::TextureCache(s.renderer);
    std::string sheetPath = s.sheetPath;
    s.textures->setResolver([sheetPath](const std::string& name) { return name == kSheet ? sheetPath : std::string(); });
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s.textures->addSurface(image, kImage)) std::abort();
    SDL_FreeSurface(image);
    return s;
}

void checkFrame(const eng::SpriteFrame& frame) {
    const eng::Rect& r = frame.getRect();
    float w = frame.isRotated() ? r.size.height : r.size.width;
    float h = frame.isRotated() ? r.size.width : r.size.height;
    check(r.origin.x >= 0 && r.origin.y >= 0 && w > 0 && h > 0);
    check(r.origin.x + w <= kSide && r.origin.y + h <= kSide);
    frame.textureArea();
}

// The frame names the sheet lists (aliases too); only a sheet that parses can have any.
std::vector<std::string> namesIn(const std::string& text) {
    std::vector<std::string> names;
    auto doc = eng::PlistValue::parse(text);
    const eng::PlistValue* frames = doc ? doc->find("frames") : nullptr;
    if (!frames) return names;
    for (const auto& [name, entry] : frames->entries()) {
        names.push_back(name);
        if (const eng::PlistValue* aliases = entry.find("aliases"))
            for (const auto& alias : aliases->items())
                if (auto a = alias.asString()) names.push_back(*a);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Stage stage = makeStage();
    std::string text(reinterpret_cast<const char*>(data), size);
    ScratchFolder::write(stage.sheetPath, text);

    eng::SpriteFrameCache frames(*stage.textures);
    bool loaded = frames.addSpriteFramesWithFile(kSheet, kImage);
    check(loaded == frames.isSpriteFramesWithFileLoaded(kSheet));
    std::vector<std::string> names = namesIn(text);
    for (const std::string& name : names)
        if (frames.hasSpriteFrame(name)) checkFrame(*frames.getSpriteFrameByName(name));
    frames.removeSpriteFramesFromFile(kSheet);
    for (const std::string& name : names) check(!frames.hasSpriteFrame(name));
    return 0;
}
