#pragma once
// Draws in design points (origin bottom-left, y up) on an SDL_Renderer whose output is the
// emulated phone screen in pixels.
#include <SDL.h>

#include <vector>

#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r) : sdl_(r) {}

    SDL_Renderer* sdl() const { return sdl_; }

    // pointsToPixels: frame width / design width; frameHeight in pixels.
    void setViewport(float pointsToPixels, int frameWidth, int frameHeight);
    float pointsToPixels() const { return scale_; }
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }
    SDL_FPoint toPixels(Vec2 design) const { return {design.x * scale_, frameH_ - design.y * scale_}; }
    Vec2 toDesign(float px, float py) const { return {px / scale_, (frameH_ - py) / scale_}; }

    void clear(Color4B c);
    void present() { SDL_RenderPresent(sdl_); }

    // Draws the texture region src (texture pixels, top-left origin) over the node-space rectangle
    // (0,0)-(quad.width, quad.height) placed by world.
    void drawTexture(Texture& tex, const SDL_Rect& src, const AffineTransform& world, Size quad, Color4B mod,
                     BlendMode blend = BlendMode::Normal);
    // Draws the texture area src (texture pixels, top-left origin) over the node-space rectangle
    // local. A rotated area holds its image turned a quarter turn clockwise, as sprite sheets
    // store rotated frames; it is drawn upright.
    void drawTextureRegion(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                           const Rect& local, Color4B mod, BlendMode blend = BlendMode::Normal);
    // A node-space rectangle filled with one colour.
    void fillRect(const AffineTransform& world, const Rect& local, Color4B color);
    // Triangles with per-vertex colours; positions in node space. texture may be null. mod
    // multiplies every vertex colour (a node's displayed colour and opacity).
    void drawTriangles(Texture* tex, const AffineTransform& world, const std::vector<SDL_Vertex>& verts,
                       const std::vector<int>& indices, BlendMode blend = BlendMode::Normal,
                       Color4B mod = {255, 255, 255, 255});

    // Clipping to a design-space rectangle; nested clips intersect.
    void pushClip(const Rect& design);
    void popClip();
    bool isClipEmpty() const;

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    void applyClip();
    SDL_FRect toPixelRect(const AffineTransform& world, const Rect& local) const;

    SDL_Renderer* sdl_;
    float scale_ = 1;
    int frameW_ = 0, frameH_ = 0;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> scratch_;  // reused by drawTriangles
    int drawCalls_ = 0;
};

}  // namespace eng
