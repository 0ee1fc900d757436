#pragma once
// Runs the frame loop: input, frame hooks, timers and actions, scene switches, drawing.
//
// The animation interval is fixed at 1/60 s. Headless runs draw with the software renderer into
// an off-screen surface and advance a virtual clock by exactly 1/60 s a frame, never sleeping.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/core/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/core/Types.h"

namespace eng {

class Node;
class Renderer;
class Scene;
class TextureCache;
class SpriteFrameCache;
class FontCache;

struct DirectorConfig {
    bool headless = true;
    int frameWidth = 640;  // the emulated phone screen, in pixels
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
    bool isInitialized() const { return renderer_ != nullptr; }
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
    Node& getOverlay();
    bool hasOverlay() const { return overlay_ != nullptr; }

    // Runs until end(); returns the exit code.
    int mainLoop();
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    // One frame with the fixed interval (headless) or the measured one (window).
    void stepFrame(double dt = kAnimationInterval);
    uint64_t getTotalFrames() const { return frames_; }

    // Called at the start of every frame, in the order added (main-thread queue, clock).
    void addFrameHook(std::function<void(double dt)> hook) { frameHooks_.push_back(std::move(hook)); }

    void setClearColor(Color4B c) { clearColor_ = c; }
    void render();
    // Runs once, right after the next frame is drawn and before it is shown (screen capture).
    void runAfterNextDraw(std::function<void()> fn) { afterDraw_.push_back(std::move(fn)); }
    // Runs once, at the start of the next frame: answers that must never come inside the call.
    void runNextFrame(std::function<void()> fn) { nextFrame_.push_back(std::move(fn)); }
    // The last rendered frame as an RGBA surface (caller frees); null on failure. In a window it
    // is the picture as shown, without the bars.
    SDL_Surface* readFrame() const;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }
    Renderer& getRenderer() { return *renderer_; }
    TextureCache& getTextureCache() { return *textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return *spriteFrames_; }
    FontCache& getFontCache() { return *fonts_; }
    SDL_Window* getWindow() const { return window_; }

private:
    Director();
    ~Director();
    void applyPendingScene();
    void pollEvents();
    void updateViewport();
    SDL_Rect pictureArea() const;

    DirectorConfig config_;
    Size design_{640, 960};
    ActionManager actions_;
    Scheduler scheduler_{&actions_};
    EventDispatcher events_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless drawing surface
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<FontCache> fonts_;
    Ptr<Scene> running_, pending_;
    Ptr<Node> overlay_;
    std::vector<std::function<void(double)>> frameHooks_;
    std::vector<std::function<void()>> afterDraw_;
    std::vector<std::function<void()>> nextFrame_;
    bool inFrame_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    uint64_t frames_ = 0;
    bool ending_ = false;
};

}  // namespace eng
