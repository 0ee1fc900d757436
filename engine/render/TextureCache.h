#pragma once
// Loads images once and hands out shared textures.
#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    using Resolver = std::function<std::string(const std::string&)>;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Maps a name relative to the assets to a full path; empty when there is no such file.
    void setResolver(Resolver r) { resolver_ = std::move(r); }
    // Null (and one line on standard error) when the image is missing or unreadable.
    Ptr<Texture> addImage(const std::string& name);
    // A texture made by the program (text, generated shapes); the surface stays the caller's.
    Ptr<Texture> addSurface(SDL_Surface* surface, const std::string& key = "");
    Ptr<Texture> get(const std::string& name) const;
    void removeAll() { textures_.clear(); }
    SDL_Renderer* renderer() const { return renderer_; }
    // The full path of an asset (images, fonts, sheets, particle files); empty when missing.
    std::string resolve(const std::string& name) const;

private:

    SDL_Renderer* renderer_;
    Resolver resolver_;
    std::map<std::string, Ptr<Texture>> textures_;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
