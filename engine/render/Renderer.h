#pragma once
// Draws in design points (origin bottom-left, y up) on an SDL_Renderer whose output is the
// emulated phone screen in pixels.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawnArea.h"
#include "engine/render/ShapeCopies.h"
#include "engine/render/SoftwareBlitter.h"
#include "engine/render/Texture.h"

namespace eng {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);

    SDL_Renderer* sdl() const { return sdl_; }

    // pointsToPixels: frame width / design width; frameHeight in pixels.
    void setViewport(float pointsToPixels, int frameWidth, int frameHeight);
    float pointsToPixels() const { return scale_; }
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }
    SDL_FPoint toPixels(Vec2 design) const { return {design.x * scale_, frameH_ - design.y * scale_}; }
    Vec2 toDesign(float px, float py) const { return {px / scale_, (frameH_ - py) / scale_}; }

    // paint false: the frame is known to be painted over whole (see FrameCover), so only the
    // frame's state starts again.
    void clear(Color4B c, bool paint = true);
    void present() { SDL_RenderPresent(sdl_); }
    // The colour of the last clear (what a picture of the whole frame is painted over).
    Color4B clearColor() const { return clearColor_; }

    // Pictures of the whole frame (see StillPicture). makePicture() makes an opaque texture of
    // the frame's size; paint() draws into it, over the clear colour, what draw() draws, even
    // on a dry frame. drawPicture() puts what a picture shows into the frame as draw() would:
    // copied without blending where nothing has been drawn since the clear, and around what
    // has, with drawOver() clipped to it. Null or false unless pictures are kept.
    Ptr<Texture> makePicture();
    bool paint(Texture& picture, const std::function<void()>& draw);
    void drawPicture(Texture& picture, const std::function<void()>& drawOver);

    // A dry frame walks the drawing as a drawn one does and keeps every cache that drawing feeds
    // (the scaled copies, the frame count) as that would, but puts no pixel on the frame: a
    // frame no one looks at costs little, and the next drawn one is the same to the bit.
    void setDry(bool on) { dry_ = on; }
    bool isDry() const { return dry_; }

    // Draws the texture region src (texture pixels, top-left origin) over the node-space rectangle
    // (0,0)-(quad.width, quad.height) placed by world.
    void drawTexture(Texture& tex, const SDL_Rect& src, const AffineTransform& world, Size quad, Color4B mod,
                     BlendMode blend = BlendMode::Normal);
    // Draws the texture area src (texture pixels, top-left origin) over the node-space rectangle
    // local. A rotated area holds its image turned a quarter turn clockwise, as sprite sheets
    // store rotated frames; it is drawn upright.
    void drawTextureRegion(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                           const Rect& local, Color4B mod, BlendMode blend = BlendMode::Normal);
    // The pixel rectangle of a node-space rectangle, kept by its drawer from frame to frame.
    struct PixelQuad {
        uint64_t worldId = 0;
        uint64_t viewport = 0;
        Rect local;
        SDL_FRect dst{};
    };
    // drawTextureRegion for a node whose world is named by worldId (see DrawState): while the
    // world, local and the viewport stay the same, the pixel rectangle kept in quad is drawn
    // again without being worked out (most nodes stand still).
    void drawTextureRegion(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                           uint64_t worldId, const Rect& local, Color4B mod, BlendMode blend, PixelQuad& quad);
    // A node-space rectangle filled with one colour.
    void fillRect(const AffineTransform& world, const Rect& local, Color4B color);
    // Triangles with per-vertex colours; positions in node space. texture may be null. mod
    // multiplies every vertex colour (a node's displayed colour and opacity).
    void drawTriangles(Texture* tex, const AffineTransform& world, const std::vector<SDL_Vertex>& verts,
                       const std::vector<int>& indices, BlendMode blend = BlendMode::Normal,
                       Color4B mod = {255, 255, 255, 255});

    // One texture drawn whole over many node-space rectangles, each in its own colour (times
    // mod): particles that do not turn. Needs an axis-aligned world transform.
    struct ColoredRect {
        Rect local;
        Color4B color;
    };
    void drawTextureRects(Texture& tex, const AffineTransform& world, const std::vector<ColoredRect>& rects,
                          BlendMode blend = BlendMode::Normal, Color4B mod = {255, 255, 255, 255});
    // Squares of side size centred on center (node space), each turned clockwise by rotation
    // degrees and in its own colour (times mod), the texture drawn whole over each: particles.
    // tex may be null (plain colour).
    struct TurnedRect {
        Vec2 center;
        float size;
        float rotation;
        Color4B color;
    };
    void drawTurnedRects(Texture* tex, const AffineTransform& world, const std::vector<TurnedRect>& rects,
                         BlendMode blend = BlendMode::Normal, Color4B mod = {255, 255, 255, 255});
    static bool isAxisAligned(const AffineTransform& t) { return t.b == 0 && t.c == 0; }
    // Whether a node-space rectangle, placed by an unturned world, holds every pixel of the frame.
    bool coversFrame(const AffineTransform& world, const Rect& local) const {
        if (!isAxisAligned(world)) return false;
        SDL_FRect r = toPixelRect(world, local);
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= float(frameW_) && r.y + r.h >= float(frameH_);
    }
    // From coverUntil(node) on, drawing is dry until the visit of node (what it covers is walked
    // without a pixel); coverUntil(nullptr) ends it wherever it stands.
    void coverUntil(const void* node) {
        if (cover_) dry_ = dryUnderCover_;
        cover_ = node;
        if (node) dryUnderCover_ = dry_, dry_ = true;
    }
    void passCover(const void* node) {
        if (node == cover_ && node) coverUntil(nullptr);
    }

    // Whether copies beat textured triangles for unturned quads (true in software).
    bool prefersCopies() const { return prefersCopies_; }
    void setPrefersCopies(bool on) { prefersCopies_ = on; }

    // Clipping to a design-space rectangle; nested clips intersect.
    void pushClip(const Rect& design);
    void popClip();
    bool isClipEmpty() const;

    // Scaled copies of textures drawn at one size frame after frame (the software renderer's
    // scaling blit is slow); on by default where the renderer draws in software.
    void setScaledCopies(bool on) { scaledCopies_ = on; }
    bool scaledCopies() const { return scaledCopies_; }
    // Pictures painted once and copied after (still backdrops, plain-colour shapes held in one
    // shape); on wherever the renderer draws into textures. Even a GPU rasterizes in software
    // on many a machine without one, and a copy of the picture costs less than its drawing.
    void setKeptPictures(bool on) { keptPictures_ = on; }
    bool keptPictures() const { return keptPictures_; }
    uint64_t frame() const { return frame_; }

    // The frame in memory that a software renderer draws into (the headless frame), or null.
    // Where there is one, textures drawn as copies or turned squares (particles) are blitted
    // straight into it (see SoftwareBlitter), unless direct blits are turned off.
    void setFrameSurface(SDL_Surface* frame);
    void setDirectBlits(bool on) { directBlits_ = on; }
    bool directBlits() const { return directBlits_ && frameSurface_; }

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

    // From startRecording() on, every draw is also noted as the SDL calls it came to (see
    // DrawList) until takeRecording() hands the list over and stops. Off, it costs a test a draw.
    void startRecording() { recording_ = std::make_unique<DrawList>(); }
    bool isRecording() const { return recording_ != nullptr; }
    DrawList takeRecording();

private:
    void applyClip();
    void copyPart(Texture& picture, const SDL_Rect& part);
    // Plain-colour triangles from their painted copy where one is kept (see ShapeCopies).
    bool drawShapeCopy(const AffineTransform& world, const std::vector<SDL_Vertex>& verts,
                       const std::vector<int>& indices, Color4B mod);
    void pushPixelClip(SDL_Rect r);
    bool isFar(const SDL_FPoint& p) const;
    bool reachesFar(const std::vector<SDL_Vertex>& verts) const;
    const std::vector<int>& nearTriangles(const std::vector<int>& indices);
    // The whole texture over dst (pixels), modulated by c.
    void copyWhole(Texture& tex, const SDL_FRect& dst, Color4B c, BlendMode blend);
    // A blitter onto the frame in memory with what SDL has queued drawn first, and the pixels
    // of tex; none where the frame or the pixels are not at hand or a target texture is set.
    std::optional<SoftwareBlitter> directBlitter(Texture* tex, const SDL_Surface*& pixels);
    bool fitsDirectCopy(const SDL_FRect& dst) const;
    Color4B times(Color4B c, Color4B mod) const {
        return {static_cast<Uint8>(c.r * mod.r / 255), static_cast<Uint8>(c.g * mod.g / 255),
                static_cast<Uint8>(c.b * mod.b / 255), static_cast<Uint8>(c.a * mod.a / 255)};
    }
    // Equal bits give the rectangle toPixelRect would give.
    static bool sameBits(const Rect& a, const Rect& b) {
        struct Bits {
            uint64_t low, high;
        };
        auto x = std::bit_cast<Bits>(a), y = std::bit_cast<Bits>(b);
        return x.low == y.low && x.high == y.high;
    }
    static bool drawsNothing(const Rect& local, Color4B mod) {
        return mod.a == 0 || local.size.width == 0 || local.size.height == 0;
    }
    SDL_FRect toPixelRect(const AffineTransform& world, const Rect& local) const;
    void noteCopy(SDL_Texture* drawn, const SDL_Rect* area, const SDL_FRect& dst, int flip);
    void noteTurned(Texture* tex, SDL_FPoint bottomLeft, SDL_FPoint topRight, SDL_FPoint topLeft, Color4B c,
                    BlendMode blend);
    const SDL_FRect& pixelRect(const AffineTransform& world, uint64_t worldId, const Rect& local, PixelQuad& quad) const;
    void keepPixelRect(const AffineTransform& world, uint64_t worldId, const Rect& local, PixelQuad& quad) const;
    // An unturned quad: one copy (flipped where world mirrors it).
    void copyRegion(Texture& tex, const SDL_Rect& src, const AffineTransform& world, const SDL_FRect& dst, Color4B mod,
                    BlendMode blend);
    void drawRegionAsTriangles(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                               const Rect& local, Color4B mod, BlendMode blend);

    SDL_Renderer* sdl_;
    float scale_ = 1;
    int frameW_ = 0, frameH_ = 0;
    uint64_t viewport_;  // changes with scale_ or frameH_, which pixel rectangles depend on
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> scratch_;  // reused by drawTriangles
    std::vector<int> nearIndices_;     // the triangles of scratch_ that are drawn, when some are not
    std::vector<SDL_Vertex> turnedVerts_;  // drawTurnedRects as geometry
    std::vector<int> turnedIndices_;
    SDL_Surface* frameSurface_ = nullptr;
    bool directBlits_ = true;
    int drawCalls_ = 0;
    bool scaledCopies_ = false;
    bool keptPictures_ = false;
    bool prefersCopies_ = false;
    bool dry_ = false;
    uint64_t frame_ = 0;
    Color4B clearColor_{0, 0, 0, 255};
    const void* cover_ = nullptr;  // see coverUntil
    bool dryUnderCover_ = false;
    DrawnArea drawn_;
    // What is drawn is noted only while a still picture may come in the frame (one came in the
    // frame before and none has yet in this one); otherwise only that something was.
    bool tracking_ = false, picturedLastFrame_ = false, drawnUntracked_ = false;
    void noteDrawn(const SDL_FRect& r) {
        if (!tracking_) {
            drawnUntracked_ = true;
            return;
        }
        if (clips_.empty()) return drawn_.add(r);
        const SDL_Rect& c = clips_.back();
        float x0 = std::max(r.x, float(c.x)), y0 = std::max(r.y, float(c.y));
        float x1 = std::min(r.x + r.w, float(c.x + c.w)), y1 = std::min(r.y + r.h, float(c.y + c.h));
        if (x1 > x0 && y1 > y0) drawn_.add({x0, y0, x1 - x0, y1 - y0});
    }
    // Whether a copy to dst lies wholly outside the clip (SDL would draw nothing of it).
    bool outsideClip(const SDL_FRect& dst) const {
        const SDL_Rect& c = clips_.back();
        return !(dst.x < float(c.x + c.w) && dst.x + dst.w > float(c.x) && dst.y < float(c.y + c.h) &&
                 dst.y + dst.h > float(c.y));
    }
    void noteDrawnEverywhere() { noteDrawn({0, 0, float(frameW_), float(frameH_)}); }
    void noteDrawn(const SDL_Vertex* v, size_t count);
    void noteDrawn(std::initializer_list<SDL_Vertex> v) { noteDrawn(v.begin(), v.size()); }
    std::unique_ptr<DrawList> recording_;  // null unless recording
    std::unique_ptr<ShapeCopies> shapes_;   // plain-colour triangles drawn in one shape (software only)
};

// A sprite's drawing path, in the header so that it is inlined into the sprite's draw: it runs
// for every sprite of every frame.
inline void Renderer::drawTextureRegion(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                                        uint64_t worldId, const Rect& local, Color4B mod, BlendMode blend,
                                        PixelQuad& quad) {
    if (drawsNothing(local, mod) || tex.isInvisible()) return;
    ++drawCalls_;
    if (!rotated && isAxisAligned(world)) return copyRegion(tex, src, world, pixelRect(world, worldId, local, quad), mod, blend);
    drawRegionAsTriangles(tex, src, rotated, world, local, mod, blend);
}

inline const SDL_FRect& Renderer::pixelRect(const AffineTransform& world, uint64_t worldId, const Rect& local,
                                            PixelQuad& quad) const {
    bool same = worldId != 0 && quad.worldId == worldId && quad.viewport == viewport_ && sameBits(quad.local, local);
    if (!same) keepPixelRect(world, worldId, local, quad);
    return quad.dst;
}

inline void Renderer::copyRegion(Texture& tex, const SDL_Rect& src, const AffineTransform& world, const SDL_FRect& dst,
                                 Color4B mod, BlendMode blend) {
    SDL_Texture* drawn = nullptr;
    const SDL_Rect* area = &src;
    int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (scaledCopies_ && (w != src.w || h != src.h)) drawn = tex.scaledCopy(sdl_, src, w, h, frame_, mod, blend);
    if (drawn || (src.x == 0 && src.y == 0 && src.w == tex.getPixelsWide() && src.h == tex.getPixelsHigh())) {
        area = nullptr;  // the whole texture: SDL skips its source clipping
    }
    if (dry_) return;  // after the scaled copy, which is kept as on a drawn frame
    if (!clips_.empty() && outsideClip(dst)) return;
    noteDrawn(dst);
    if (!drawn) {
        tex.applyModulation(mod, blend);
        drawn = tex.sdl();
    }
    int flip = SDL_FLIP_NONE;
    if (world.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (world.d < 0) flip |= SDL_FLIP_VERTICAL;
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(sdl_, drawn, area, &dst);
    else
        SDL_RenderCopyExF(sdl_, drawn, area, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (recording_) noteCopy(drawn, area, dst, flip);
}

}  // namespace eng
