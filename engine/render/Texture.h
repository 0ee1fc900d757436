#pragma once
// A texture on the renderer. It remembers the modulation last set on it, so that sprites that
// share a texture are drawn without state changes.
#include <SDL.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

enum class BlendMode { Normal, Additive };

class Texture : public Ref {
public:
    Texture(SDL_Texture* tex, int width, int height, std::string path);
    ~Texture() override;

    SDL_Texture* sdl() const { return tex_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& getPath() const { return path_; }

    // Sets colour, alpha and blend mode when they differ from what the texture holds.
    void applyModulation(Color4B mod, BlendMode blend);

private:
    SDL_Texture* tex_;
    int width_, height_;
    std::string path_;
    Color4B mod_{255, 255, 255, 255};
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
