#pragma once
// Runs the frame loop: input, frame hooks, timers and actions, scene switches, drawing.
//
// The animation interval is fixed at 1/60 s. Headless runs draw with the software renderer into
// an off-screen surface and advance a virtual clock by exactly 1/60 s a frame, never sleeping;
// the frames a script steps through unseen are drawn dry, so a long wait costs little. In a
// window, a frame in which nothing marked the picture changed (see Redraw) still updates but is
// not drawn: the window keeps showing the last picture, and the program rests.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Stage.h"
#include "engine/core/Redraw.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/RenderServices.h"

namespace eng {

class Node;
class Scene;

struct DirectorConfig {
    bool headless = true;
    int frameWidth = 640;  // the emulated phone screen, in pixels (the program passes its settings' one)
    int frameHeight = 960;
    std::string title = "Torvek";
};

class Director {
public:
    static constexpr double kAnimationInterval = 1.0 / 60.0;

    static Director& getInstance();
    static bool exists();
    // Drops the scenes and the window; the next getInstance() starts afresh (tests).
    static void destroy();

    // Opens the window, or the off-screen surface when headless. False with a message on failure.
    bool init(const DirectorConfig& config);
    bool isInitialized() const { return render_ != nullptr; }
    bool isHeadless() const { return config_.headless; }

    // Design resolution, fitted to the frame by width: the visible height follows the screen.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const;
    Size getWinSize() const { return getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getFrameSize() const { return {float(config_.frameWidth), float(config_.frameHeight)}; }

    // Scene switches take effect between frames. The first scene, given before the loop runs,
    // enters at once.
    void runWithScene(const Ptr<Scene>& scene);
    void replaceScene(const Ptr<Scene>& scene);
    Scene* getRunningScene() const { return running_.get(); }
    // A transition that ends hands over its incoming scene, already entered.
    void finishTransition(const Ptr<Scene>& incoming);
    // Drawn above every scene and offered touches first (modal alerts, indicators).
    Node& getOverlay() { return stage_.overlay(); }
    bool hasOverlay() const { return stage_.hasOverlay(); }

    // Runs until end(); returns the exit code.
    int mainLoop();
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    // One frame with the fixed interval (headless) or the measured one (window).
    void stepFrame(double dt = kAnimationInterval) { step(dt, true); }
    // One frame whose picture no one reads (a script's wait): drawn dry (see Renderer::setDry)
    // unless a capture waits for it. A later render() draws the same picture as if every frame
    // had been drawn.
    void stepUnseenFrame() { step(kAnimationInterval, false); }
    uint64_t getTotalFrames() const { return frames_; }
    // The frames drawn and shown; in a window, frames with nothing new to show are not.
    uint64_t getDrawnFrames() const { return drawnFrames_; }

    // Called at the start of every frame, in the order added (main-thread queue, clock).
    void addFrameHook(std::function<void(double dt)> hook) { frameHooks_.push_back(std::move(hook)); }

    void setClearColor(Color4B c) { clearColor_ = c, Redraw::mark(); }
    void render() { draw(true); }
    // Runs once, right after the next frame is drawn and before it is shown (screen capture).
    void runAfterNextDraw(std::function<void()> fn) { afterDraw_.push_back(std::move(fn)); }
    // Runs once, at the start of the next frame: answers that must never come inside the call.
    void runNextFrame(std::function<void()> fn) { nextFrame_.push_back(std::move(fn)); }
    // The last rendered frame as an RGBA surface (caller frees); null on failure. In a window it
    // is the picture as shown, without the bars.
    SDL_Surface* readFrame() const;

    Scheduler& getScheduler() { return stage_.scheduler(); }
    ActionManager& getActionManager() { return stage_.actions(); }
    EventDispatcher& getEventDispatcher() { return stage_.events(); }
    Renderer& getRenderer() { return render_->renderer(); }
    TextureCache& getTextureCache() { return render_->textures(); }
    SpriteFrameCache& getSpriteFrameCache() { return render_->spriteFrames(); }
    FontCache& getFontCache() { return render_->fonts(); }
    SDL_Window* getWindow() const { return window_; }

private:
    Director();
    ~Director();
    void step(double dt, bool seen);
    void draw(bool seen);
    void applyPendingScene();
    void setRunningScene(Ptr<Scene> scene);
    void pollEvents();
    void updateViewport();
    SDL_Rect pictureArea() const;
    // Whether this frame's picture may differ from the one shown, or something waits to read it.
    bool needsDrawing() const;

    // What the nodes run on (timers, actions, input, overlay); it goes with the Director.
    Stage& stage_;
    DirectorConfig config_;
    Size design_{640, 960};
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless drawing surface
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<RenderServices> render_;
    Ptr<Scene> running_, pending_;
    std::vector<std::function<void(double)>> frameHooks_;
    std::vector<std::function<void()>> afterDraw_;
    std::vector<std::function<void()>> nextFrame_;
    bool inFrame_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    uint64_t frames_ = 0;
    uint64_t drawnFrames_ = 0;
    bool shown_ = false;           // a picture has been drawn and shown
    uint64_t shownRevision_ = 0;  // Redraw's revision when it was
    bool ending_ = false;
};

}  // namespace eng
