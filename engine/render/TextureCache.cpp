/*
 * Turns image names and surfaces into textures and keeps them in a map by name. addImage tries the
 * map, then resolves and loads the file and passes the surface to addSurface, which uploads,
 * classifies and stores it.
 */
#include "engine/render/TextureCache.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/TextExcerpt.h"

#include <SDL_image.h>

#include <filesystem>

namespace eng {

// Without a resolver the name itself is used as the path, and an empty string means not found.
std::string TextureCache::resolve(const std::string& name) const {
    if (resolver_) return resolver_(name);
    return std::filesystem::exists(name) ? name : std::string();
}

Ptr<Texture> TextureCache::get(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Ptr<Texture>() : it->second;
}

Ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto t = get(name)) return t;
    std::string path = resolve(name);
    SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!surface) {
        // insert reports whether the name is new, so the message appears once, though each later
        // call tries the file again.
        if (reportedMissing_.insert(name).second) Diagnostics::print("missing image: " + TextExcerpt::of(name));
        return {};
    }
    Ptr<Texture> tex = addSurface(surface, name);
    SDL_FreeSurface(surface);
    return tex;
}

Ptr<Texture> TextureCache::addSurface(SDL_Surface* surface, const std::string& key) {
    if (!surface || !renderer_) return {};
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!sdl) {
        Diagnostics::print("cannot make a texture for " + key + ": " + SDL_GetError());
        return {};
    }
    auto tex = make<Texture>(sdl, surface->w, surface->h, key);
    Texture::Alpha alpha = Texture::surfaceAlpha(surface);
    tex->setOpaque(alpha == Texture::Alpha::Opaque);
    tex->setInvisible(alpha == Texture::Alpha::Invisible);
    // An empty key leaves the texture out of the map, so the caller's pointer is the one to keep.
    if (!key.empty()) textures_[key] = tex;
    return tex;
}

}  // namespace eng
