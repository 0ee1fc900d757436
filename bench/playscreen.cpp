// One frame of a play-like screen at 640x960 on the headless software renderer: the two
// 768-wide backgrounds shown at 640, 30 rows of 4 blocks scrolling down, five of the game's
// particle files at steady state and nine labels; beside it a hand-written SDL loop of the same
// draws at their drawn sizes (textures scaled beforehand, drawn 1:1). A tiny-texture variant
// (1,000 sprites of 2x2 pixels) shows the engine's own cost per node.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

// Thirty rows at a pitch of 78 make a stack 2,340 points tall, more than twice the 960-point
// screen.
constexpr int kRows = 30, kColumns = 4, kLabels = 9;
constexpr float kRowPitch = 78, kLabelSize = 30;
const char* const kParticleFiles[] = {"particle/PlasmaEngine.plist", "particle/raindrops.plist",
                                      "particle/squares.plist", "particle/fly.plist", "particle/IOS7 theme.plist"};

// Has to run before any sprite or particle system is created, as their files are found through
// this resolver. It opens each file just to learn whether it exists, and answers with an empty
// string if not. The folder is captured by value because the resolver outlives this call.
void initDirector() {
    Director::getInstance().init({});
    std::string res = TORVEK_RES_DIR;
    Director::getInstance().getTextureCache().setResolver([res](const std::string& name) {
        std::string p = res + "/" + name;
        SDL_RWops* f = SDL_RWFromFile(p.c_str(), "rb");
        if (!f) return std::string();
        SDL_RWclose(f);
        return p;
    });
}

// The vectors keep handles to nodes that the scene also holds, so the hand-written loop can read
// their places and textures. Director is a single shared object, so only one such screen may exist
// at a time.
struct PlayScreen {
    Ptr<Scene> scene;
    // Parent of the blocks alone: scrolling moves this one node, and the hand-written loop tells
    // scrolling sprites by it.
    Ptr<Node> stack;
    std::vector<Ptr<Sprite>> sprites;  // backgrounds and blocks, in drawing order
    std::vector<Ptr<ParticleSystem>> particles;
    std::vector<Ptr<Label>> labels;
    float scroll = 0;

    PlayScreen() {
        initDirector();
        scene = Scene::create();
        float fit = 640.f / 768.f;
        auto bg = Sprite::create("common/torvek_blur_bg.png");
        bg->setAnchorPoint({0, 0});
        bg->setScale(fit);
        scene->addChild(bg);
        sprites.push_back(bg);
        stack = Node::create();
        scene->addChild(stack);
        const char* looks[] = {"common/new_block.png", "common/new_block_1.png", "common/IceBlock2.png"};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Of four neighbouring columns exactly one meets this test, so each row has three
                // blocks, 90 in all. Row 1 leaves out column 3.
                if ((r + c) % 4 == 0) continue;  // a gap in every row
                // The term r * 3 drops out of the remainder, so the look follows the column:
                // columns 0 and 3 take the first picture, 1 the second and 2 the third.
                auto b = Sprite::create(looks[(r * 3 + c) % 3]);
                b->setAnchorPoint({0, 0});
                b->setScale(fit);  // drawn for a 768-wide screen
                b->setPosition(float(c) * 160, float(r) * kRowPitch);
                stack->addChild(b);
                sprites.push_back(b);
            }
        auto band = Sprite::create("common/shoot_bottom_bg.png");
        band->setAnchorPoint({0, 0});
        band->setScale(fit);
        scene->addChild(band);
        sprites.push_back(band);
        for (size_t i = 0; i < std::size(kParticleFiles); ++i) {
            auto p = ParticleSystem::create(kParticleFiles[i]);
            // The systems stand on a diagonal from (80, 300) to (560, 700).
            p->setPosition(float(80 + i * 120), float(300 + i * 100));
            scene->addChild(p);
            particles.push_back(p);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto l = Label::createWithSystemFont("Score " + std::to_string(1200 + i * 37), kLabelSize);
            // Three labels to a line: i = 4 lands at (320, 860).
            l->setPosition(float(110 + (i % 3) * 210), float(900 - (i / 3) * 40));
            scene->addChild(l);
            labels.push_back(l);
        }
        Director::getInstance().runWithScene(scene);
        Director::getInstance().stepFrame();
        // Particles at steady state: the slowest of these files lives up to 13 s, so 20 s of
        // updates (not drawn) fill every system to its count before anything is measured.
        for (int i = 0; i < 20 * 60; ++i) Director::getInstance().getScheduler().update(1.f / 60);
        // The updates above drew nothing, so these frames take the first drawing of the full
        // systems out of the measurement.
        for (int i = 0; i < 3; ++i) Director::getInstance().stepFrame();
    }
    // Members would otherwise be released after this body, when the director is already gone.
    // Clearing them by hand lets go of the nodes first.
    ~PlayScreen() {
        sprites.clear();
        particles.clear();
        labels.clear();
        stack.reset();
        scene.reset();
        Director::destroy();
    }
    // Scroll grows by 2 and wraps at the row pitch, so it repeats every 39 frames and the stack's
    // y runs from 648 down to 572 before jumping back by one row.
    void scrollOneFrame() {
        scroll = std::fmod(scroll + 2, kRowPitch);
        stack->setPositionY(960 - scroll - 4 * kRowPitch);
    }
};

SDL_FRect pixelRect(const Node& n) {
    Rect r = n.getParent() ? n.getBoundingBox() : Rect{};
    AffineTransform toWorld = n.getParent()->getNodeToWorldTransform();
    r = toWorld.applyRect(r);
    // Edges are rounded, not sizes, so rectangles that share an edge still meet. An x range of
    // 10.4 to 20.6 becomes 10 to 21, a width of 11. Whole sizes also let scaledCopy make a texture
    // that is later drawn 1:1. The top edge comes from getMaxY because SDL's y grows downward.
    const Renderer& renderer = Director::getInstance().getRenderer();
    float s = renderer.pointsToPixels();
    float x0 = std::round(r.getMinX() * s), x1 = std::round(r.getMaxX() * s);
    float y0 = std::round(renderer.frameHeight() - r.getMaxY() * s), y1 = std::round(renderer.frameHeight() - r.getMinY() * s);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A copy of tex at w x h pixels, made once.
SDL_Texture* scaledCopy(SDL_Renderer* sdl, SDL_Texture* tex, int w, int h) {
    // Only a texture with target access can be drawn into. The caller owns the result and must
    // destroy it before the renderer goes.
    SDL_Texture* out = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(sdl, out);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    // With blending off, the source's colour and alpha are written unchanged; blending onto the
    // transparent background would alter them. Afterwards tex is left in blend mode whatever its
    // mode was before.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, tex, nullptr, nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

// Each measured frame is its own function, so an instruction counter can be pointed at it;
// TORVEK_BENCH_FRAMES=N runs every benchmark for exactly N frames (for such counts).
int fixedFrames() {
    // Unset or non-numeric text gives 0, which main takes as leave the iteration count to the
    // library.
    const char* v = std::getenv("TORVEK_BENCH_FRAMES");
    return v ? std::atoi(v) : 0;
}

// Scrolling comes first so that the frame drawn by stepFrame shows the new position.
__attribute__((noinline)) void playEngineFrame(PlayScreen& screen) {
    screen.scrollOneFrame();
    Director::getInstance().stepFrame();
}

void BM_PlayScreenEngine(benchmark::State& state) {
    PlayScreen screen;
    Director& d = Director::getInstance();
    for (auto _ : state) playEngineFrame(screen);
    state.counters["draw_calls"] = d.getRenderer().drawCalls();
    int n = 0;
    for (auto& p : screen.particles) n += p->getParticleCount();
    state.counters["particles"] = n;
}

// A template because the frame is a lambda, whose type cannot be named; a direct call avoids the
// cost of a std::function.
template <class F>
__attribute__((noinline)) void playHandFrame(F& frame) {
    frame();
}

// Everything the engine would work out is prepared before timing: scaled sprites, particle
// rectangles, turned quads and text textures. The loop then only replays them, with particles
// frozen as they stood after the constructor.
void BM_PlayScreenHandLoop(benchmark::State& state) {
    PlayScreen screen;
    Director& d = Director::getInstance();
    SDL_Renderer* sdl = d.getRenderer().sdl();
    std::vector<SDL_Texture*> owned;
    struct Item {
        SDL_Texture* tex;
        SDL_FRect dst;
        bool scrolls;
    };
    std::vector<Item> items;
    for (auto& s : screen.sprites) {
        // Sizes are whole numbers after pixelRect's rounding, so the casts to int lose nothing and
        // the copy matches its rectangle exactly.
        SDL_FRect dst = pixelRect(*s);
        SDL_Texture* t = scaledCopy(sdl, s->getTexture()->sdl(), int(dst.w), int(dst.h));
        owned.push_back(t);
        items.push_back({t, dst, s->getParent() == screen.stack.get()});
    }
    // Particles: one copy of the texture per particle at its size and turn, in its own colour.
    struct Puff {
        // Borrowed from the particle system and shared by its puffs, so it is not destroyed with
        // the textures made here.
        SDL_Texture* tex;
        SDL_FRect dst;
        float angle;
        SDL_Color color;
    };
    std::vector<Puff> puffs;
    for (auto& p : screen.particles) {
        AffineTransform toWorld = p->getNodeToWorldTransform();
        for (auto& q : p->drawnParticles()) {
            Vec2 c = toWorld.apply(q.center);
            // The centre is moved to the upper left corner and y is flipped: centre (100, 200)
            // with size 20 gives (90, 750). The literal 960 relies on one pixel per point.
            SDL_FRect dst{std::round(c.x - q.size / 2), std::round(960 - c.y - q.size / 2), std::round(q.size), std::round(q.size)};
            puffs.push_back({p->getTexture()->sdl(), dst, q.rotation, {q.color.r, q.color.g, q.color.b, q.color.a}});
        }
        // Blend mode belongs to the texture, so it is set once per system here and holds for
        // copies and quads alike.
        SDL_SetTextureBlendMode(p->getTexture()->sdl(), p->isBlendAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    std::vector<std::pair<SDL_Texture*, std::vector<SDL_Vertex>>> turned;
    for (auto& p : puffs) {
        if (p.angle == 0) continue;
        // Puffs were added system by system, so comparing with the last batch is enough to gather
        // one system's quads together.
        if (turned.empty() || turned.back().first != p.tex) turned.push_back({p.tex, {}});
        float cx = p.dst.x + p.dst.w / 2, cy = p.dst.y + p.dst.h / 2, h = p.dst.w / 2;
        // Sine and cosine are scaled by half the width once, which suits both axes because
        // particles are square. At 90 degrees with h = 10, cs is about 0 and sn is 10, so the
        // upper left corner moves to (cx + 10, cy - 10), the upper right: a clockwise turn on
        // screen.
        float r = p.angle * float(M_PI) / 180.f, cs = std::cos(r) * h, sn = std::sin(r) * h;
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {{cx + corner[k][0] * cs - corner[k][1] * sn, cy + corner[k][0] * sn + corner[k][1] * cs}, p.color,
                    {uv[k][0], uv[k][1]}};
        // Two triangles share the diagonal from corner 0 to corner 2. The corners are written out
        // six times because the geometry call gets no index list.
        for (int k : {0, 1, 2, 0, 2, 3}) turned.back().second.push_back(v[k]);
    }
    std::vector<SDL_Texture*> texts;
    int px = static_cast<int>(kLabelSize * d.getRenderer().pointsToPixels());
    TTF_Font* font = d.getFontCache().getSystemFont(px);
    for (auto& l : screen.labels) {
        // Each text is turned into a texture once, outside the timed loop. The surface can be
        // freed as soon as the texture has its pixels.
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, l->getString().c_str(), {255, 255, 255, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, surf);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surf);
        texts.push_back(t);
        items.push_back({t, pixelRect(*l), false});
    }
    float scroll = 0;
    auto frame = [&]() __attribute__((noinline)) {
        scroll = std::fmod(scroll + 2, kRowPitch);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (auto& it : items) {
            // Shifting a copy keeps the stored rectangle as the base, so the offset does not add
            // up from frame to frame. Adding moves the block down, since SDL's y grows downward.
            SDL_FRect dst = it.dst;
            if (it.scrolls) dst.y += scroll;
            SDL_RenderCopyF(sdl, it.tex, nullptr, &dst);
        }
        for (auto& p : puffs) {
            // Colour and alpha modulation are state on the shared texture, so they must be set
            // again before each puff's copy.
            SDL_SetTextureColorMod(p.tex, p.color.r, p.color.g, p.color.b);
            SDL_SetTextureAlphaMod(p.tex, p.color.a);
            if (p.angle == 0) SDL_RenderCopyF(sdl, p.tex, nullptr, &p.dst);
        }
        // Turned particles: textured quads, one geometry call per system.
        for (auto& [tex, verts] : turned) {
            // Each vertex already carries its particle's colour, so the texture goes back to
            // neutral after the loop above.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderGeometry(sdl, tex, verts.data(), int(verts.size()), nullptr, 0);
        }
        SDL_RenderPresent(sdl);
    };
    for (auto _ : state) playHandFrame(frame);
    // These textures belong to the director's renderer and must go before screen's destructor
    // takes it down.
    for (auto* t : texts) SDL_DestroyTexture(t);
    for (auto* t : owned) SDL_DestroyTexture(t);
}

// --- tiny textures: the engine's own cost per node

constexpr int kTiny = 1000;

// All sprites share one texture of four pixels, so filling costs next to nothing and the time per
// node stands out.
struct TinyScreen {
    Ptr<Scene> scene;
    std::vector<Ptr<Sprite>> sprites;
    Ptr<Texture> tex;
    TinyScreen() {
        initDirector();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        // An alpha of 200 keeps the sprites translucent.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 200, 40, 200));
        tex = Director::getInstance().getTextureCache().addSurface(s, "tiny");
        SDL_FreeSurface(s);
        scene = Scene::create();
        for (int i = 0; i < kTiny; ++i) {
            auto sp = Sprite::createWithTexture(tex);
            // Positions stay within 5 to 634 by 5 to 954. The two remainders repeat together only
            // after 59,850 steps, so no two of the 1,000 sprites coincide; i = 10 stands at (345,
            // 535).
            sp->setPosition(float((i * 97) % 630 + 5), float((i * 53) % 950 + 5));
            scene->addChild(sp);
            sprites.push_back(sp);
        }
        Director::getInstance().runWithScene(scene);
        Director::getInstance().stepFrame();
    }
    ~TinyScreen() {
        sprites.clear();
        scene.reset();
        tex.reset();
        Director::destroy();
    }
};

__attribute__((noinline)) void tinyEngineFrame() { Director::getInstance().stepFrame(); }

void BM_TinyEngine(benchmark::State& state) {
    TinyScreen screen;
    for (auto _ : state) tinyEngineFrame();
}

__attribute__((noinline)) void tinyHandFrame(SDL_Renderer* sdl, SDL_Texture* tex, const std::vector<SDL_FRect>& dst) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (auto& r : dst) SDL_RenderCopyF(sdl, tex, nullptr, &r);
    SDL_RenderPresent(sdl);
}

void BM_TinyHandLoop(benchmark::State& state) {
    TinyScreen screen;
    SDL_Renderer* sdl = Director::getInstance().getRenderer().sdl();
    // Rectangles are worked out once, leaving only the clear, the copies and the present in the
    // timed call.
    std::vector<SDL_FRect> dst;
    for (auto& s : screen.sprites) dst.push_back(pixelRect(*s));
    for (auto _ : state) tinyHandFrame(sdl, screen.tex->sdl(), dst);
}

}  // namespace

// Registering at run time, not through the macro, lets the environment set the iteration count.
// Each pair's name decays to const char*, so names of different lengths still fit one list.
int main(int argc, char** argv) {
    for (auto [name, fn] : {std::pair{"BM_PlayScreenEngine", &BM_PlayScreenEngine}, std::pair{"BM_PlayScreenHandLoop", &BM_PlayScreenHandLoop},
                            std::pair{"BM_TinyEngine", &BM_TinyEngine}, std::pair{"BM_TinyHandLoop", &BM_TinyHandLoop}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
        // One iteration is one frame, so a value of 200 draws exactly 200 timed frames per
        // benchmark, besides those of the setup.
        if (fixedFrames() > 0) b->Iterations(fixedFrames());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
