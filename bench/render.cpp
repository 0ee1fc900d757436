// One frame of a typical screen, 100 sprites over four shared textures and 20 labels at
// 640x960 on the headless software renderer: the engine's frame (update and draw) beside a
// hand-written SDL_RenderCopy loop that draws the same textures at the same places.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

constexpr int kSprites = 100, kLabels = 20;
constexpr float kLabelSize = 28;

// A soft-edged disc, so blending does real work.
Ptr<Texture> makeTexture(int w, int h, SDL_Color c, const std::string& key) {
    // The texture cache takes its content from this surface, which stays owned here and is freed
    // once addSurface returns. The director must be initialised first.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            // Here d is 1 at the centre, 0 at the middle of each side and negative in the corners.
            // Doubling and clamping leaves the inner half of the radius opaque: at distance 0.25
            // alpha is 255, at 0.375 it is 127, and in the corners 0.
            float d = 1 - 2 * std::sqrt(dx * dx + dy * dy);
            Uint8 a = static_cast<Uint8>(std::clamp(d * 2, 0.f, 1.f) * 255);
            // Pitch is a row's length in bytes and may include padding, so it is divided by 4 to
            // step in 32-bit pixels.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, a);
        }
    auto tex = Director::getInstance().getTextureCache().addSurface(s, key);
    SDL_FreeSurface(s);
    return tex;
}

struct Screen {
    std::vector<Ptr<Texture>> textures;
    Ptr<Scene> scene;
    std::vector<Ptr<Sprite>> sprites;
    std::vector<Ptr<Label>> labels;

    Screen() {
        Director::getInstance().init({});
        textures = {makeTexture(64, 64, {55, 200, 226, 255}, "a"), makeTexture(96, 48, {255, 213, 69, 255}, "b"),
                    makeTexture(48, 48, {246, 52, 42, 255}, "c"), makeTexture(128, 86, {200, 200, 200, 255}, "d")};
        scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            // Cycling through the four textures means that two sprites drawn in a row never share
            // one.
            auto s = Sprite::createWithTexture(textures[i % textures.size()]);
            s->setPosition(float((i * 97) % 600 + 20), float((i * 53) % 900 + 30));
            scene->addChild(s);
            sprites.push_back(s);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto l = Label::createWithSystemFont("Score " + std::to_string(1000 + i * 37), kLabelSize);
            l->setPosition(float(120 + (i % 3) * 200), float(60 + i * 44));
            scene->addChild(l);
            labels.push_back(l);
        }
        Director::getInstance().runWithScene(scene);
        // Drawing once here keeps the first rendering of the label texts out of the timed loop.
        Director::getInstance().stepFrame();
    }
    // Nodes and textures are let go before the director, as the members themselves would be
    // released only after it was destroyed.
    ~Screen() {
        sprites.clear();
        labels.clear();
        scene.reset();
        textures.clear();
        Director::destroy();
    }
};

// getBoundingBox is in the parent's space, which serves as world space because each node passed in
// is a direct child of an unmoved scene. Y is flipped for SDL: at one pixel per point and a height
// of 960, a box from y 100 to 150 starts at 810.
SDL_FRect pixelRect(const Node& n) {
    Rect r = n.getBoundingBox();
    const Renderer& renderer = Director::getInstance().getRenderer();
    float s = renderer.pointsToPixels();
    return {r.getMinX() * s, renderer.frameHeight() - r.getMaxY() * s, r.size.width * s, r.size.height * s};
}

void BM_EngineFrame(benchmark::State& state) {
    Screen screen;
    Director& d = Director::getInstance();
    for (auto _ : state) d.stepFrame();
    state.counters["draw_calls"] = d.getRenderer().drawCalls();
    // With 20 labels the sum should be 20; a count that grows with the iterations would mean texts
    // are rendered again each frame.
    int renders = 0;
    for (auto& l : screen.labels) renders += l->getRenderCount();
    state.counters["label_renders"] = renders;  // once each, however many frames
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenLoop(benchmark::State& state) {
    Screen screen;
    Director& d = Director::getInstance();
    SDL_Renderer* sdl = d.getRenderer().sdl();
    struct Item {
        SDL_Texture* tex;
        SDL_FRect dst;
    };
    // Sprites go in first and labels after them, the order in which the scene got them, so
    // overlaps come out the same.
    std::vector<Item> items;
    for (auto& s : screen.sprites) items.push_back({s->getTexture()->sdl(), pixelRect(*s)});
    // The same texts, rendered once like the labels do.
    std::vector<SDL_Texture*> texts;
    int px = static_cast<int>(kLabelSize * d.getRenderer().pointsToPixels());
    TTF_Font* font = d.getFontCache().getSystemFont(px);
    for (auto& l : screen.labels) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, l->getString().c_str(), {255, 255, 255, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, surf);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surf);
        texts.push_back(t);
        items.push_back({t, pixelRect(*l)});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (auto& it : items) SDL_RenderCopyF(sdl, it.tex, nullptr, &it.dst);
        SDL_RenderPresent(sdl);
    }
    // Only the text textures were made here; the sprites' textures belong to the screen. They must
    // go before the screen's destructor ends the renderer.
    for (auto* t : texts) SDL_DestroyTexture(t);
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
