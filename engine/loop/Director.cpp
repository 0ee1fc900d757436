#include "engine/loop/Director.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/core/ErrorGuard.h"
#include "engine/base/FrameCover.h"
#include "engine/base/Scene.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
Director*& instanceSlot() {
    static Director* d = nullptr;
    return d;
}
}  // namespace

Director& Director::getInstance() {
    auto& d = instanceSlot();
    if (!d) d = new Director();
    return *d;
}

bool Director::exists() { return instanceSlot() != nullptr; }

void Director::destroy() {
    auto& d = instanceSlot();
    if (!d) {
        Stage::destroy();  // nodes may have used the stage before any Director was made
        return;
    }
    delete d;
    d = nullptr;
}

// The stage is held by reference, so it has to last until the destructor takes it down.
Director::Director() : stage_(Stage::current()) {}

Director::~Director() {
    // Scenes and waiting calls go first: their nodes unschedule themselves from this Director
    // while it still exists.
    nextFrame_.clear();
    afterDraw_.clear();
    pending_.reset();
    if (running_) {
        running_->onExit();
        running_->cleanup();
        setRunningScene(nullptr);
    }
    stage_.dropOverlay();
    // The render services were built on sdlRenderer_ and go before it; the renderer in turn goes
    // before the surface or window it draws to.
    render_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    // Nodes still held by timers or hooks die with the stage and the members below; they must
    // not call back into parts of this Director that are already gone.
    instanceSlot() = nullptr;
    Stage::destroy();
}

bool Director::init(const DirectorConfig& config) {
    config_ = config;
    // Needs config_ in place, since the visible height is worked out from the frame size.
    stage_.setVisibleSize(getVisibleSize());
    if (config.headless) {
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Diagnostics::print("SDL_Init failed: " + std::string(SDL_GetError()));
            return false;
        }
        target_ = SDL_CreateRGBSurfaceWithFormat(0, config.frameWidth, config.frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Diagnostics::print("SDL_Init failed: " + std::string(SDL_GetError()));
            return false;
        }
        // The phone screen scaled down to fit the desktop; the frame keeps its size in pixels, and
        // a resized window shows it whole, with bars beside it.
        SDL_Rect usable{0, 0, config.frameWidth, config.frameHeight};
        SDL_GetDisplayUsableBounds(0, &usable);
        // Shrinks but never enlarges, with a margin around the window: a 640 x 960 frame on a
        // usable area of 1280 x 800 gives min(1, 1.9, 0.75) = 0.75, a window of 480 x 720.
        float fit = std::min({1.0f, usable.w * 0.95f / config.frameWidth, usable.h * 0.9f / config.frameHeight});
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, int(config.frameWidth * fit)), std::max(1, int(config.frameHeight * fit)),
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (window_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (sdlRenderer_) SDL_RenderSetLogicalSize(sdlRenderer_, config.frameWidth, config.frameHeight);
    }
    if (!sdlRenderer_) {
        Diagnostics::print("cannot create a renderer: " + std::string(SDL_GetError()));
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    render_ = std::make_unique<RenderServices>(sdlRenderer_);
    // Null in a window run, where there is no off-screen surface.
    render_->renderer().setFrameSurface(target_);
    // A design size set before init() could not reach the renderer, so the scale is passed on now.
    updateViewport();
    return true;
}

void Director::setDesignResolutionSize(float width, float height) {
    design_ = {width, height};
    Redraw::mark();
    stage_.setVisibleSize(getVisibleSize());
    updateViewport();
    if (running_) running_->setContentSize(getVisibleSize());
}

Size Director::getVisibleSize() const {
    if (config_.frameWidth <= 0) return design_;
    // The design width fills the frame and the height follows: a 750 x 1334 frame with a design
    // width of 640 shows 1334 * 640 / 750, about 1138 points.
    return {design_.width, config_.frameHeight * design_.width / config_.frameWidth};
}

void Director::updateViewport() {
    if (render_) render_->renderer().setViewport(config_.frameWidth / design_.width, config_.frameWidth, config_.frameHeight);
}

void Director::runWithScene(const Ptr<Scene>& scene) {
    replaceScene(scene);
    // Inside a frame the switch is left to stepFrame(), which makes it after the scheduler.
    if (!running_ && !inFrame_) applyPendingScene();
}

void Director::replaceScene(const Ptr<Scene>& scene) { pending_ = scene; }

void Director::finishTransition(const Ptr<Scene>& incoming) { setRunningScene(incoming); }

// Keeps the dispatcher's scene root in step with running_; it is given a raw pointer, which must
// not outlast the scene.
void Director::setRunningScene(Ptr<Scene> scene) {
    running_ = std::move(scene);
    stage_.events().setSceneRoot(running_.get());
}

void Director::applyPendingScene() {
    if (!pending_) return;
    Redraw::mark();
    Ptr<Scene> next = std::move(pending_);
    pending_.reset();
    Ptr<Scene> old = std::move(running_);
    setRunningScene(next);
    if (old) {
        if (next->takesOutgoingScene()) {
            next->setOutgoingScene(old);
        } else {
            old->onExit();
            old->cleanup();
        }
        old.reset();  // gone before the next scene enters
    }
    next->onEnter();
    if (!next->takesOutgoingScene()) next->onEnterTransitionDidFinish();
}

void Director::pollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Any event may change the picture (a touch, a key) or need it shown again (a window
        // exposed, resized, restored or shown, a lost render target).
        Redraw::mark();
        if (ev.type == SDL_QUIT) {
            end();
            continue;
        }
        ErrorGuard::run([&] { stage_.events().handleSdlEvent(ev, render_->renderer()); });
    }
}

void Director::step(double dt, bool seen) {
    inFrame_ = true;
    ++frames_;
    auto nextFrame = std::move(nextFrame_);
    nextFrame_.clear();
    if (!nextFrame.empty()) Redraw::mark();
    for (auto& fn : nextFrame) ErrorGuard::run(fn);
    // By index: a hook may add hooks.
    for (size_t i = 0; i < frameHooks_.size(); ++i) {  // NOLINT(modernize-loop-convert)
        auto hook = frameHooks_[i];
        ErrorGuard::run([&] { hook(dt); });
    }
    stage_.scheduler().update(static_cast<float>(dt));
    applyPendingScene();
    if (needsDrawing()) draw(seen || !afterDraw_.empty());
    inFrame_ = false;
}

bool Director::needsDrawing() const {
    // Headless frames are always drawn (dry when no one looks), so that captures and timings
    // stay exact.
    if (config_.headless || !shown_ || !afterDraw_.empty()) return true;
    return Redraw::revision() != shownRevision_;
}

void Director::draw(bool seen) {
    if (!render_) return;
    Renderer& renderer = render_->renderer();
    renderer.setDry(!seen);
    // What lies under the last node that paints the whole frame shows nowhere.
    Node* cover = running_ ? FrameCover::find(*running_, renderer) : nullptr;
    renderer.clear(clearColor_, cover == nullptr);
    renderer.coverUntil(cover);
    DrawState root;
    root.worldId = DrawState::kIdentityWorld;
    if (running_) running_->visit(renderer, root);
    renderer.coverUntil(nullptr);
    if (stage_.hasOverlay()) stage_.overlay().visit(renderer, root);
    auto afterDraw = std::move(afterDraw_);
    afterDraw_.clear();
    for (auto& fn : afterDraw) ErrorGuard::run(fn);
    renderer.present();
    renderer.setDry(false);
    ++drawnFrames_;
    // Taken after drawing: a change made while drawing shows in the next frame too.
    shown_ = true;
    shownRevision_ = Redraw::revision();
}

SDL_Surface* Director::readFrame() const {
    if (!sdlRenderer_) return nullptr;
    SDL_Rect area{0, 0, config_.frameWidth, config_.frameHeight};
    if (window_) area = pictureArea();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(sdlRenderer_, &area, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

SDL_Rect Director::pictureArea() const {
    // The picture inside the bars, in window pixels: the logical viewport times the scale.
    SDL_Rect viewport{};
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(sdlRenderer_, &viewport);
    SDL_RenderGetScale(sdlRenderer_, &sx, &sy);
    // Rounded, and at least one pixel each way so the surface is never empty: 640 x 960 at a scale
    // of 0.75 gives 480 x 720.
    return {int(std::lround(viewport.x * sx)), int(std::lround(viewport.y * sy)),
            std::max(1, int(std::lround(viewport.w * sx))), std::max(1, int(std::lround(viewport.h * sy)))};
}

int Director::mainLoop() {
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    while (!ending_) {
        pollEvents();
        if (ending_) break;
        double dt = kAnimationInterval;
        if (!config_.headless) {
            uint64_t now = SDL_GetPerformanceCounter();
            // After a long stall the game moves on by 0.1 s at most: a pause of 2 s does not reach
            // the timers as one 2 s step.
            dt = std::clamp(double(now - last) / freq, 0.0, 0.1);
            last = now;
        }
        stepFrame(dt);
        if (!config_.headless) {
            double spent = double(SDL_GetPerformanceCounter() - last) / freq;
            // last still marks the time taken before stepFrame(), so only the rest of the interval
            // is slept: 10 ms spent leaves 6.67 ms, cut to a delay of 6.
            if (spent < kAnimationInterval) SDL_Delay(Uint32((kAnimationInterval - spent) * 1000));
        }
    }
    return 0;
}

}  // namespace eng
