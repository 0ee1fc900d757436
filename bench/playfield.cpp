// The play field's cost per frame: the rules' frame step with a full stack and shots in flight,
// and one frame (update and software render at 640x960) of a running classic game with its
// rows, labels and particles, beside a hand-written SDL loop that draws the same sprites,
// nine-slices and colour layers at the same places.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Entry.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/PlayRules.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

// The front row's gap whose row behind holds a block, else any gap of the front row.
int goodColumn(const play::PlayRules& rules) {
    const play::PlayRow* front = rules.dataRow(1);
    const play::PlayRow* next = rules.dataRow(2);
    // Zero means no column, as columns count from 1; callers test for it and then send no shot.
    if (!front || !next) return 0;
    int any = 0;
    for (int c = 1; c <= 4; ++c) {
        // With front gaps at 2 and 4 and a block behind only 4, the loop passes 2, remembers it in
        // `any`, and returns 4. With no block behind either gap it returns 2, the first one found.
        if (front->cell(c).isGap() && next->cell(c).holdsBlock()) return c;
        if (!any && front->cell(c).isGap()) any = c;
    }
    return any;
}

void BM_PlayRulesFrame(benchmark::State& state) {
    Random random(7);
    play::PlayRulesConfig config;
    config.noRepeat = true;
    play::PlayRules rules(config, random);
    rules.buildStack(1766745000);
    rules.setFrontY(700);
    rules.setMoving(true);
    for (auto _ : state) {
        rules.step();
        if (rules.flights().size() < 3)
            if (int c = goodColumn(rules)) rules.sendBlock(c);
        // The ids are copied first, so that landing a flight can't disturb the list being walked.
        std::vector<int> ids;
        for (const auto& f : rules.flights()) ids.push_back(f.id);
        for (int id : ids)
            if (rules.tickFlight(id)) rules.landFlight(id);
        // Putting the front back keeps the stack in the same band however many iterations the
        // benchmark asks for.
        if (rules.frontY() < 400) rules.setFrontY(700);
    }
    state.counters["rows"] = static_cast<double>(rules.drawnRows().size());
    state.counters["score"] = rules.currentScore();
}
BENCHMARK(BM_PlayRulesFrame)->Unit(benchmark::kMicrosecond);

// A headless game over a scratch data folder, with a classic game running and a careful
// player pressing so that rows clear, words pop and particles fly.
struct RunningGame {
    std::string dataDir = (std::filesystem::temp_directory_path() / "torvek_bench_playfield").string();
    std::unique_ptr<Platform> platform;
    std::unique_ptr<MyApp> app;

    RunningGame() {
        // The path is the same for every run, so whatever an interrupted run left behind is
        // cleared before the game starts.
        std::filesystem::remove_all(dataDir);
        auto settings = Settings::load({"--headless", "--settings", std::string(TORVEK_SOURCE_DIR) + "/settings.json",
                                        "--data-dir", dataDir, "--screen", "640x960", "--lang", "en", "--clock",
                                        "2026-12-26T10:00:00"},
                                       "");
        platform = std::make_unique<Platform>(settings);
        platform->files().addSearchPath(TORVEK_RES_DIR);
        Entry::initDisplay(*platform, true);
        app = Entry::startGame(*platform, nullptr);
        GameData.set(gd::guide, true);
        GameData.set(gd::aliveCount, 1000);
        frames(60);
        ::app().enterTorvekScene2(1);
        frames(60);
        // The options screen's play button.
        Director::getInstance().getEventDispatcher().touchDown(0, {460, 110});
        // A frame between press and release lets the scene run once with the finger down; both
        // touches are at the same point, so they make a tap.
        frames(1);
        Director::getInstance().getEventDispatcher().touchUp(0, {460, 110});
        frames(120);
    }
    // Members would be destroyed only after this body, so they are reset by hand: the app goes
    // first, while the Director and the platform it was started with still exist, and the folder
    // goes last, once nothing is left to use it.
    ~RunningGame() {
        app.reset();
        Director::destroy();
        platform.reset();
        resetGlobals();
        std::filesystem::remove_all(dataDir);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().stepFrame();
    }
    // Looks only at the running scene's direct children; null when there is no scene or none of
    // them is a play field.
    static PlayViewNode* field() {
        Scene* scene = Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* f = dynamic_cast<PlayViewNode*>(child.get())) return f;
        return nullptr;
    }
    // One frame of play: a press when the front row comes low, then the engine's frame.
    static void playFrame() {
        PlayViewNode* f = field();
        // Buttons count from 0 and columns from 1, so a gap in column 3 presses button 2.
        if (f && f->rules().isMoving() && f->rules().frontY() < 520)
            if (int c = goodColumn(f->rules())) f->pressButton(c - 1);
        Director::getInstance().stepFrame();
    }
};

void BM_PlayFieldFrame(benchmark::State& state) {
    RunningGame game;
    // These frames are untimed; they bring the field into steady play before measuring starts.
    for (int i = 0; i < 120; ++i) RunningGame::playFrame();
    for (auto _ : state) RunningGame::playFrame();
    PlayViewNode* f = RunningGame::field();
    // A score of -1 shows that the play field was gone by the end of the run.
    state.counters["score"] = f ? f->rules().currentScore() : -1;
    state.counters["moving"] = f && f->rules().isMoving();
    state.counters["draw_calls"] = Director::getInstance().getRenderer().drawCalls();
}
BENCHMARK(BM_PlayFieldFrame)->Unit(benchmark::kMicrosecond);

// What the field's frame draws, as SDL copies: sprites whole, nine-slices in nine pieces,
// colour layers as filled rectangles.
struct DrawItem {
    // Null marks a colour fill, which uses `fill`; otherwise `src` names the part of the texture
    // to copy.
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color fill{};
};

// Turns a rectangle in the node's space into frame pixels. World y grows upwards and SDL's
// downwards, so the upper corner b gives the top edge: at scale 1 in a 960 high frame, world y 100
// to 200 becomes y 760, height 100. Two corners are enough only while the node is not rotated.
SDL_FRect pixelRect(const Node& n, float x0, float y0, float x1, float y1) {
    const Renderer& renderer = Director::getInstance().getRenderer();
    float s = renderer.pointsToPixels();
    Vec2 a = n.convertToWorldSpace({x0, y0}), b = n.convertToWorldSpace({x1, y1});
    return {a.x * s, renderer.frameHeight() - b.y * s, (b.x - a.x) * s, (b.y - a.y) * s};
}

// Adds a node before its children, so that children are painted over it. A hidden node drops its
// whole subtree; a node of another kind adds nothing itself, but its children are still visited.
void collect(const Node& node, std::vector<DrawItem>& out) {
    if (!node.isVisible()) return;
    Size size = node.getContentSize();
    if (auto* nine = dynamic_cast<const Scale9Sprite*>(&node); nine && nine->getSpriteFrame()) {
        Texture* tex = nine->getSpriteFrame()->getTexture();
        Rect r = nine->getSpriteFrame()->getRect();
        float cw = r.size.width / 3, ch = r.size.height / 3;
        // The outer slices keep their source size and the middle one stretches: a frame 30 wide
        // drawn 100 wide is cut at 0, 10, 90 and 100.
        float xs[4] = {0, cw, size.width - cw, size.width}, ys[4] = {0, ch, size.height - ch, size.height};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                DrawItem item;
                item.tex = tex->sdl();
                // Slices count from the bottom but texture rows from the top, hence 2 - j: with ch
                // = 10, the bottom slice (j = 0) reads from 20 below the frame's origin.
                item.src = {int(r.origin.x + cw * i), int(r.origin.y + ch * (2 - j)), int(cw), int(ch)};
                item.dst = pixelRect(node, xs[i], ys[j], xs[i + 1], ys[j + 1]);
                out.push_back(item);
            }
    } else if (auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->getTexture()) {
        Rect r = sprite->getTextureRect();
        DrawItem item;
        item.tex = sprite->getTexture()->sdl();
        item.src = {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
        item.dst = pixelRect(node, 0, 0, size.width, size.height);
        out.push_back(item);
    } else if (auto* layer = dynamic_cast<const LayerColor*>(&node); layer && layer->getDisplayedOpacity() > 0) {
        DrawItem item;
        Color3B c = layer->getDisplayedColor();
        item.fill = {c.r, c.g, c.b, layer->getDisplayedOpacity()};
        item.dst = pixelRect(node, 0, 0, size.width, size.height);
        out.push_back(item);
    }
    for (const auto& child : node.getChildren()) collect(*child, out);
}

void BM_HandWrittenFieldLoop(benchmark::State& state) {
    // The game must outlive the loop, as the items hold plain pointers to its textures.
    RunningGame game;
    for (int i = 0; i < 120; ++i) RunningGame::playFrame();
    std::vector<DrawItem> items;
    // The list is taken once, so the loop repeats one frozen frame and pays for no update or tree
    // walk.
    collect(*Director::getInstance().getRunningScene(), items);
    // SDL textures work only with the renderer that created them, so the engine's own is used.
    SDL_Renderer* sdl = Director::getInstance().getRenderer().sdl();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        // Set again on each pass, because the fills below change the draw colour and the clear
        // would otherwise use the last one.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const DrawItem& it : items) {
            if (it.tex) {
                SDL_RenderCopyF(sdl, it.tex, &it.src, &it.dst);
            } else {
                SDL_SetRenderDrawColor(sdl, it.fill.r, it.fill.g, it.fill.b, it.fill.a);
                SDL_RenderFillRectF(sdl, &it.dst);
            }
        }
        SDL_RenderPresent(sdl);
    }
    state.counters["items"] = static_cast<double>(items.size());
    double area = 0;
    // Overlaps count each time: two full-screen items and one of half a screen give 2.5.
    for (const DrawItem& it : items) area += double(it.dst.w) * it.dst.h;
    state.counters["screens_filled"] = area / (640.0 * 960.0);
}
BENCHMARK(BM_HandWrittenFieldLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
