#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Rounds half up (std::round's answer for every value that is not a negative half) without a
// library call: it runs for every edge of every quad of every frame.
float roundEdge(float v) {
    // From 2^23 on every float is whole, and a cast of a far larger one (a point a file put far
    // off screen) would not fit; NaN stays NaN.
    if (!(std::fabs(v) < 8388608.f)) return v;
    float t = v + 0.5f;
    auto i = static_cast<long long>(t);
    return static_cast<float>(i - (t < static_cast<float>(i) ? 1 : 0));
}

// Viewports are named across renderers, so a pixel rectangle kept for one is never taken for
// another's.
uint64_t nextViewport() {
    static uint64_t counter = 0;
    return ++counter;
}

SDL_Color sdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

// The blend mode of a draw blitted past SDL, as SDL would have drawn it.
SDL_BlendMode directBlend(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_BlendMode textureBlend(SDL_Texture* tex) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (tex) SDL_GetTextureBlendMode(tex, &mode);
    return mode;
}

SDL_BlendMode drawBlend(SDL_Renderer* r) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(r, &mode);
    return mode;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* r)
    : sdl_(r), viewport_(nextViewport()), shapes_(std::make_unique<ShapeCopies>(r)) {
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0)
        scaledCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    keptPictures_ = info.flags & SDL_RENDERER_TARGETTEXTURE;
    prefersCopies_ = info.flags & SDL_RENDERER_SOFTWARE;
}

void Renderer::setFrameSurface(SDL_Surface* frame) {
    // The blitter writes 32-bit ARGB pixels in place.
    bool fits = frame && frame->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(frame);
    frameSurface_ = fits ? frame : nullptr;
}

void Renderer::setViewport(float pointsToPixels, int frameWidth, int frameHeight) {
    if (pointsToPixels != scale_ || frameHeight != frameH_) viewport_ = nextViewport();
    scale_ = pointsToPixels;
    frameW_ = frameWidth;
    frameH_ = frameHeight;
}

void Renderer::clear(Color4B c, bool paint) {
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (recording_) {
        recording_->clip(nullptr);
        if (paint) recording_->clear(sdlColor(c));
    }
    drawCalls_ = 0;
    ++frame_;
    clearColor_ = c;
    cover_ = nullptr;
    drawn_.reset(frameW_, frameH_);
    tracking_ = picturedLastFrame_;
    picturedLastFrame_ = drawnUntracked_ = false;
    if (dry_ || !paint) return;
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

Ptr<Texture> Renderer::makePicture() {
    if (!keptPictures_ || frameW_ <= 0 || frameH_ <= 0) return {};
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    if (!t) return {};
    auto picture = make<Texture>(t, frameW_, frameH_, "");
    picture->setOpaque(true);
    return picture;
}

bool Renderer::paint(Texture& picture, const std::function<void()>& draw) {
    if (picture.getPixelsWide() != frameW_ || picture.getPixelsHigh() != frameH_) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, picture.sdl()) != 0) return false;
    SDL_SetRenderDrawColor(sdl_, clearColor_.r, clearColor_.g, clearColor_.b, 255);
    SDL_RenderClear(sdl_);
    // What is painted is no draw of the frame's own: not noted, not counted, and painted
    // whether or not the frame is.
    struct Restore {
        Renderer& r;
        SDL_Texture* target;
        std::unique_ptr<DrawList> recording;
        int calls;
        bool dry;
        DrawnArea drawn;
        bool tracking, untracked;
        ~Restore() {
            r.dry_ = dry;
            r.drawCalls_ = calls;
            r.recording_ = std::move(recording);
            r.drawn_ = std::move(drawn);
            r.tracking_ = tracking, r.drawnUntracked_ = untracked;
            SDL_SetRenderTarget(r.sdl_, target);
        }
    } restore{*this, previous, std::move(recording_), drawCalls_, dry_, drawn_, tracking_, drawnUntracked_};
    dry_ = false;
    draw();
    return true;
}

void Renderer::noteDrawn(const SDL_Vertex* v, size_t count) {
    if (count == 0) return;
    if (!tracking_) {
        drawnUntracked_ = true;
        return;
    }
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    if (!(x1 - x0 <= 1e9f && y1 - y0 <= 1e9f)) return noteDrawnEverywhere();  // far off, or not a number
    noteDrawn({x0, y0, std::max(x1 - x0, 1.f), std::max(y1 - y0, 1.f)});
}

void Renderer::drawPicture(Texture& picture, const std::function<void()>& drawOver) {
    ++drawCalls_;
    bool known = tracking_ || !drawnUntracked_;  // what lies under it is known
    picturedLastFrame_ = true;
    tracking_ = false;  // past the picture, what is drawn matters no more
    if (dry_ || (known && drawn_.empty())) {
        if (!dry_) copyPart(picture, {0, 0, frameW_, frameH_});  // nothing drawn yet: the whole picture
        // What it stands for is still walked, without a pixel, so that what drawing keeps from
        // frame to frame (scaled copies) is kept as when it is drawn.
        bool dry = dry_;
        dry_ = true;
        drawOver();
        dry_ = dry;
        return;
    }
    if (!known) return drawOver();  // drawn as usual: its picture is used from the next frame on
    // The picture where nothing lies under it yet, and the drawing over what does.
    for (const SDL_Rect& part : drawn_.rest()) copyPart(picture, part);
    for (const SDL_Rect& part : drawn_.rects()) {
        pushPixelClip(part);
        drawOver();
        popClip();
    }
}

void Renderer::copyPart(Texture& picture, const SDL_Rect& part) {
    if (part.w <= 0 || part.h <= 0) return;
    picture.applyModulation({255, 255, 255, 255}, BlendMode::Normal);
    SDL_FRect dst{float(part.x), float(part.y), float(part.w), float(part.h)};
    SDL_RenderCopyF(sdl_, picture.sdl(), &part, &dst);
    noteDrawn(dst);
    if (recording_) noteCopy(picture.sdl(), &part, dst, SDL_FLIP_NONE);
}

SDL_FRect Renderer::toPixelRect(const AffineTransform& world, const Rect& local) const {
    // Edges snap to whole pixels, so rectangles that share an edge (nine-slice pieces, tiles)
    // meet without a seam.
    float minX, maxX, minY, maxY;
    if (isAxisAligned(world)) {
        float xa = world.a * local.getMinX() + world.tx, xb = world.a * local.getMaxX() + world.tx;
        float ya = world.d * local.getMinY() + world.ty, yb = world.d * local.getMaxY() + world.ty;
        if (world.a >= 0) minX = xa, maxX = xb;
        else minX = xb, maxX = xa;
        if (world.d >= 0) minY = ya, maxY = yb;
        else minY = yb, maxY = ya;
    } else {
        Rect r = world.applyRect(local);
        minX = r.getMinX(), maxX = r.getMaxX(), minY = r.getMinY(), maxY = r.getMaxY();
    }
    float x0 = roundEdge(minX * scale_), x1 = roundEdge(maxX * scale_);
    float y0 = roundEdge(frameH_ - maxY * scale_), y1 = roundEdge(frameH_ - minY * scale_);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::drawTexture(Texture& tex, const SDL_Rect& src, const AffineTransform& world, Size quad, Color4B mod,
                           BlendMode blend) {
    drawTextureRegion(tex, src, false, world, {0, 0, quad.width, quad.height}, mod, blend);
}

DrawList Renderer::takeRecording() {
    DrawList list = recording_ ? std::move(*recording_) : DrawList();
    recording_.reset();
    return list;
}

void Renderer::noteCopy(SDL_Texture* drawn, const SDL_Rect* area, const SDL_FRect& dst, int flip) {
    recording_->copy(drawn, area, dst, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::keepPixelRect(const AffineTransform& world, uint64_t worldId, const Rect& local, PixelQuad& quad) const {
    quad = {worldId, viewport_, local, toPixelRect(world, local)};
}

void Renderer::drawTextureRegion(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                                 const Rect& local, Color4B mod, BlendMode blend) {
    PixelQuad unkept;  // an unnamed world: worked out for this draw only
    drawTextureRegion(tex, src, rotated, world, 0, local, mod, blend, unkept);
}

// Rotated, skewed or a rotated frame: two textured triangles.
void Renderer::drawRegionAsTriangles(Texture& tex, const SDL_Rect& src, bool rotated, const AffineTransform& world,
                                     const Rect& local, Color4B mod, BlendMode blend) {
    if (dry_) return;
    float tw = static_cast<float>(tex.getPixelsWide()), th = static_cast<float>(tex.getPixelsHigh());
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    // Texture coordinates of the corners bottom-left, bottom-right, top-right, top-left.
    SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    if (rotated) {
        uv[0] = {u0, v0};
        uv[1] = {u0, v1};
        uv[2] = {u1, v1};
        uv[3] = {u1, v0};
    }
    Vec2 corners[4] = {{local.getMinX(), local.getMinY()}, {local.getMaxX(), local.getMinY()},
                       {local.getMaxX(), local.getMaxY()}, {local.getMinX(), local.getMaxY()}};
    // Geometry takes its modulation from the vertices, not from the texture.
    tex.applyModulation({255, 255, 255, 255}, blend, mod.a != 255);
    SDL_Color c{mod.r, mod.g, mod.b, mod.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {toPixels(world.apply(corners[i])), c, uv[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    noteDrawn(v, 4);
    SDL_RenderGeometry(sdl_, tex.sdl(), v, 4, idx, 6);
    if (recording_) recording_->geometry(tex.sdl(), v, 4, idx, 6, textureBlend(tex.sdl()));
}

void Renderer::drawTextureRects(Texture& tex, const AffineTransform& world, const std::vector<ColoredRect>& rects,
                                BlendMode blend, Color4B mod) {
    if (rects.empty() || mod.a == 0 || tex.isInvisible()) return;
    ++drawCalls_;
    if (dry_) return;
    const SDL_Surface* pixels = nullptr;
    std::optional<SoftwareBlitter> direct = directBlitter(&tex, pixels);
    for (const ColoredRect& r : rects) {
        Color4B c = times(r.color, mod);
        if (c.a == 0) continue;
        SDL_FRect dst = toPixelRect(world, r.local);
        if (!(dst.w > 0 && dst.h > 0)) continue;  // NaN too
        noteDrawn(dst);
        if (direct && fitsDirectCopy(dst)) {
            direct->copy(*pixels, {int(dst.x), int(dst.y), int(dst.w), int(dst.h)}, c, blend);
            if (recording_) recording_->copy(tex.sdl(), dst, sdlColor(c), directBlend(blend));
            continue;
        }
        copyWhole(tex, dst, c, blend);
        if (direct) SDL_RenderFlush(sdl_);  // drawn before the next direct copy, as it comes first
    }
}

namespace {
// The corners of a turned square in node space: bottom-left, bottom-right, top-right, top-left.
// Textures have their top at v = 0.
constexpr float kCornerUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

void turnedCorners(const Renderer::TurnedRect& r, Vec2 out[4]) {
    float half = r.size / 2;
    // Clockwise spin in a y-up space.
    float angle = -r.rotation * static_cast<float>(M_PI) / 180.f;
    float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        float x = corner[k][0], y = corner[k][1];
        out[k] = {r.center.x + x * cs - y * sn, r.center.y + x * sn + y * cs};
    }
}
}  // namespace

void Renderer::drawTurnedRects(Texture* tex, const AffineTransform& world, const std::vector<TurnedRect>& rects,
                               BlendMode blend, Color4B mod) {
    if (rects.empty() || mod.a == 0 || (tex && tex->isInvisible())) return;
    if (dry_) {
        ++drawCalls_;
        return;
    }
    const SDL_Surface* pixels = nullptr;
    std::optional<SoftwareBlitter> direct = directBlitter(tex, pixels);
    Vec2 corners[4];
    if (direct) {
        ++drawCalls_;
        for (const TurnedRect& r : rects) {
            Color4B c = times(r.color, mod);
            if (c.a == 0) continue;
            turnedCorners(r, corners);
            SDL_FPoint bottomLeft = toPixels(world.apply(corners[0])), topRight = toPixels(world.apply(corners[2]));
            SDL_FPoint topLeft = toPixels(world.apply(corners[3]));
            if (isFar(bottomLeft) || isFar(topRight) || isFar(topLeft)) continue;  // see isFar
            SDL_FPoint bottomRight{bottomLeft.x + topRight.x - topLeft.x, bottomLeft.y + topRight.y - topLeft.y};
            noteDrawn({{bottomLeft, {}, {}}, {topRight, {}, {}}, {topLeft, {}, {}}, {bottomRight, {}, {}}});
            direct->copyTurned(*pixels, topLeft, {topRight.x - topLeft.x, topRight.y - topLeft.y},
                               {bottomLeft.x - topLeft.x, bottomLeft.y - topLeft.y}, c, blend);
            if (recording_) noteTurned(tex, bottomLeft, topRight, topLeft, c, blend);
        }
        return;
    }
    // Two textured triangles a square, all in one geometry call.
    turnedVerts_.clear();
    turnedIndices_.clear();
    for (const TurnedRect& r : rects) {
        turnedCorners(r, corners);
        SDL_Color sc{r.color.r, r.color.g, r.color.b, r.color.a};
        int base = static_cast<int>(turnedVerts_.size());
        for (int k = 0; k < 4; ++k)
            turnedVerts_.push_back({{corners[k].x, corners[k].y}, sc, {kCornerUV[k][0], kCornerUV[k][1]}});
        for (int k : {0, 1, 2, 0, 2, 3}) turnedIndices_.push_back(base + k);
    }
    drawTriangles(tex, world, turnedVerts_, turnedIndices_, blend, mod);
}

// A turned square blitted past SDL, as the two textured triangles SDL would draw it with.
void Renderer::noteTurned(Texture* tex, SDL_FPoint bottomLeft, SDL_FPoint topRight, SDL_FPoint topLeft, Color4B c,
                          BlendMode blend) {
    SDL_FPoint bottomRight{bottomLeft.x + topRight.x - topLeft.x, bottomLeft.y + topRight.y - topLeft.y};
    SDL_Color col = sdlColor(c);
    const SDL_FPoint corners[4] = {bottomLeft, bottomRight, topRight, topLeft};
    SDL_Vertex quad[4];
    for (int k = 0; k < 4; ++k) quad[k] = {corners[k], col, {kCornerUV[k][0], kCornerUV[k][1]}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    recording_->geometry(tex->sdl(), quad, 4, idx, 6, directBlend(blend));
}

std::optional<SoftwareBlitter> Renderer::directBlitter(Texture* tex, const SDL_Surface*& pixels) {
    if (!directBlits() || !tex || SDL_GetRenderTarget(sdl_)) return std::nullopt;
    pixels = tex->pixels(sdl_);
    if (!pixels) return std::nullopt;
    SDL_RenderFlush(sdl_);  // what was drawn before lies under what is blitted now
    SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, frameSurface_->w, frameSurface_->h} : clips_.back();
    return SoftwareBlitter(*frameSurface_, clip);
}

// Within the bounds copyWhole hands to SDL whole (and so within a whole number's range).
bool Renderer::fitsDirectCopy(const SDL_FRect& dst) const {
    const float limitW = 4.f * std::max(frameW_, 1), limitH = 4.f * std::max(frameH_, 1);
    return dst.w <= limitW && dst.h <= limitH && std::fabs(dst.x) <= 2 * limitW && std::fabs(dst.y) <= 2 * limitH;
}

void Renderer::copyWhole(Texture& tex, const SDL_FRect& dst, Color4B c, BlendMode blend) {
    // SDL's software renderer scales a copy that crosses the frame's edge through a surface of
    // the whole destination's size, so a huge one (a particle file's size, say) would allocate
    // gigabytes. Such a copy draws only its part inside the frame, as geometry with the matching
    // fraction of the texture.
    const float limitW = 4.f * std::max(frameW_, 1), limitH = 4.f * std::max(frameH_, 1);
    if (dst.w <= limitW && dst.h <= limitH) {
        tex.applyModulation(c, blend);
        SDL_RenderCopyF(sdl_, tex.sdl(), nullptr, &dst);
        if (recording_) noteCopy(tex.sdl(), nullptr, dst, SDL_FLIP_NONE);
        return;
    }
    float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
    float x1 = std::min(dst.x + dst.w, float(frameW_)), y1 = std::min(dst.y + dst.h, float(frameH_));
    if (!(x0 < x1 && y0 < y1)) return;  // wholly outside (or not a number)
    auto u = [&](float x) { return (x - dst.x) / dst.w; };
    auto v = [&](float y) { return (y - dst.y) / dst.h; };
    SDL_Color col{c.r, c.g, c.b, c.a};
    SDL_Vertex quad[4] = {{{x0, y0}, col, {u(x0), v(y0)}},
                          {{x1, y0}, col, {u(x1), v(y0)}},
                          {{x1, y1}, col, {u(x1), v(y1)}},
                          {{x0, y1}, col, {u(x0), v(y1)}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    tex.applyModulation({255, 255, 255, 255}, blend, c.a != 255);
    SDL_RenderGeometry(sdl_, tex.sdl(), quad, 4, idx, 6);
    if (recording_) recording_->geometry(tex.sdl(), quad, 4, idx, 6, textureBlend(tex.sdl()));
}

void Renderer::fillRect(const AffineTransform& world, const Rect& local, Color4B color) {
    if (color.a == 0) return;
    if (isAxisAligned(world)) {
        ++drawCalls_;
        if (dry_) return;
        SDL_FRect dst = toPixelRect(world, local);
        noteDrawn(dst);
        // An opaque colour replaces what is under it: no blending needed.
        SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(sdl_, mode);
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &dst);
        if (recording_) recording_->fill(dst, sdlColor(color), mode);
        return;
    }
    SDL_Color c{color.r, color.g, color.b, color.a};
    std::vector<SDL_Vertex> v = {
        {{local.getMinX(), local.getMinY()}, c, {0, 0}},
        {{local.getMaxX(), local.getMinY()}, c, {0, 0}},
        {{local.getMaxX(), local.getMaxY()}, c, {0, 0}},
        {{local.getMinX(), local.getMaxY()}, c, {0, 0}},
    };
    drawTriangles(nullptr, world, v, {0, 1, 2, 0, 2, 3});
}

void Renderer::drawTriangles(Texture* tex, const AffineTransform& world, const std::vector<SDL_Vertex>& verts,
                             const std::vector<int>& indices, BlendMode blend, Color4B mod) {
    if (verts.empty() || mod.a == 0 || (tex && tex->isInvisible())) return;
    ++drawCalls_;
    if (!tex && blend == BlendMode::Normal && drawShapeCopy(world, verts, indices, mod)) return;
    if (dry_) return;
    scratch_.assign(verts.begin(), verts.end());
    bool modulate = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    bool translucent = mod.a != 255;
    for (auto& p : scratch_) {
        translucent = translucent || p.color.a != 255;
        p.position = toPixels(world.apply({p.position.x, p.position.y}));
        if (modulate) {
            p.color.r = static_cast<Uint8>(p.color.r * mod.r / 255);
            p.color.g = static_cast<Uint8>(p.color.g * mod.g / 255);
            p.color.b = static_cast<Uint8>(p.color.b * mod.b / 255);
            p.color.a = static_cast<Uint8>(p.color.a * mod.a / 255);
        }
    }
    if (tex)
        tex->applyModulation({255, 255, 255, 255}, blend, translucent);
    else
        SDL_SetRenderDrawBlendMode(sdl_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    noteDrawn(scratch_.data(), scratch_.size());
    const std::vector<int>* drawn = &indices;
    if (reachesFar(scratch_)) drawn = &nearTriangles(indices);
    if (drawn != &indices && drawn->empty()) return;
    SDL_Texture* sdlTex = tex ? tex->sdl() : nullptr;
    const int* drawnIndices = drawn->empty() ? nullptr : drawn->data();
    SDL_RenderGeometry(sdl_, sdlTex, scratch_.data(), static_cast<int>(scratch_.size()), drawnIndices,
                       static_cast<int>(drawn->size()));
    if (recording_)
        recording_->geometry(sdlTex, scratch_.data(), static_cast<int>(scratch_.size()), drawnIndices,
                             static_cast<int>(drawn->size()), sdlTex ? textureBlend(sdlTex) : drawBlend(sdl_));
}

bool Renderer::drawShapeCopy(const AffineTransform& world, const std::vector<SDL_Vertex>& verts,
                             const std::vector<int>& indices, Color4B mod) {
    if (!keptPictures_ || verts.size() > ShapeCopies::kMaxVertices) return false;
    // A copy blends through SDL's blitter, the triangles through its rasterizer; where the
    // alpha changes across the shape their roundings part by more than a level here and there,
    // so only shapes of one alpha are kept.
    for (const SDL_Vertex& v : verts)
        if (v.color.a != verts[0].color.a) return false;
    SDL_Vertex pixels[ShapeCopies::kMaxVertices];
    for (size_t i = 0; i < verts.size(); ++i) {
        pixels[i] = verts[i];
        pixels[i].position = toPixels(world.apply({verts[i].position.x, verts[i].position.y}));
    }
    SDL_FRect where{};
    SDL_Texture* copy = shapes_->copyOf(pixels, verts.size(), indices, frame_, where);  // dry frames too
    if (!copy) return false;
    if (dry_) return true;
    SDL_SetTextureColorMod(copy, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(copy, mod.a);
    SDL_RenderCopyF(sdl_, copy, nullptr, &where);
    noteDrawn(where);
    if (recording_) recording_->copy(copy, where, sdlColor(mod), SDL_BLENDMODE_BLEND);
    return true;
}

// SDL's software rasterizer works in fixed point: a triangle reaching far beyond the frame (a
// particle file's size, say) overflows it and it writes outside the frame. Such triangles are
// left out; nothing a screen draws comes near the bound.
bool Renderer::isFar(const SDL_FPoint& p) const {
    const float limit = 8.f * static_cast<float>(std::max({frameW_, frameH_, 1}));
    return !(std::fabs(p.x) <= limit && std::fabs(p.y) <= limit);  // NaN too
}

bool Renderer::reachesFar(const std::vector<SDL_Vertex>& verts) const {
    return std::any_of(verts.begin(), verts.end(), [this](const SDL_Vertex& v) { return isFar(v.position); });
}

// The triangles of scratch_ (by indices, or every three vertices without) with no far corner.
const std::vector<int>& Renderer::nearTriangles(const std::vector<int>& indices) {
    nearIndices_.clear();
    size_t count = indices.empty() ? scratch_.size() : indices.size();
    auto at = [&](size_t i) { return indices.empty() ? static_cast<int>(i) : indices[i]; };
    for (size_t i = 0; i + 2 < count; i += 3) {
        int a = at(i), b = at(i + 1), c = at(i + 2);
        bool valid = std::min({a, b, c}) >= 0 && static_cast<size_t>(std::max({a, b, c})) < scratch_.size();
        if (!valid || isFar(scratch_[a].position) || isFar(scratch_[b].position) || isFar(scratch_[c].position))
            continue;
        nearIndices_.insert(nearIndices_.end(), {a, b, c});
    }
    return nearIndices_;
}

void Renderer::pushClip(const Rect& design) {
    // Edges round to whole pixels, so clips that share an edge neither overlap nor leave a gap.
    SDL_FRect f = toPixelRect(AffineTransform::identity(), design);
    pushPixelClip({static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)});
}

void Renderer::pushPixelClip(SDL_Rect r) {
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

bool Renderer::isClipEmpty() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        if (recording_) recording_->clip(nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clip"; a one-pixel rectangle off screen clips all.
    SDL_Rect r = clips_.back();
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl_, &r);
    if (recording_) recording_->clip(&r);
}

}  // namespace eng
