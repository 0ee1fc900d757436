// In a window, a frame that shows nothing new is not drawn again; headless frames always are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

// A window (SDL's dummy video driver in tests) showing a small still scene: a colour layer, a
// sprite on a plain texture, a drawn shape and a clipping node.
class WindowRest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::destroy();
        DirectorConfig config;
        config.headless = false;
        config.frameWidth = 160;
        config.frameHeight = 240;
        ASSERT_TRUE(director().init(config));
        // Pumping first moves what the platform still holds into SDL's queue; the flush drops only
        // what is already queued there.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the new window's own events
        director().setDesignResolutionSize(160, 240);
        scene_ = Scene::create();
        layer_ = LayerColor::create({20, 40, 60, 255});
        scene_->addChild(layer_);
        sprite_ = Sprite::createWithTexture(plainTexture());
        sprite_->setPosition(40, 40);
        scene_->addChild(sprite_);
        shape_ = DrawNode::create();
        shape_->drawDot({80, 80}, 5, {1, 0, 0, 1});
        scene_->addChild(shape_);
        clip_ = ClippingRectangleNode::create({0, 0, 100, 100});
        scene_->addChild(clip_);
        director().runWithScene(scene_);
        settle();
    }
    // The members would otherwise keep their nodes until the fixture object dies, which is after
    // Director::destroy(). The sprite's texture was made with the Director's SDL renderer, so the
    // nodes are let go first.
    void TearDown() override {
        layer_.reset();
        sprite_.reset();
        shape_.reset();
        clip_.reset();
        scene_.reset();
        Director::destroy();
    }

    static Director& director() { return Director::getInstance(); }
    // Needs a Director whose init() has succeeded. No pixels are uploaded, since the tests count
    // draws and do not look at the picture. Each call makes a new Texture, which is what lets the
    // texture case below count as a change.
    Ptr<Texture> plainTexture() {
        SDL_Texture* tex = SDL_CreateTexture(director().getRenderer().sdl(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, 8, 8);
        return make<Texture>(tex, 8, 8, "plain");
    }
    // Steps until a frame goes undrawn, so that what a change started has run out.
    void settle() {
        // One step that leaves the drawn count unchanged ends the wait; 120 steps that all draw
        // fail the test. FAIL() returns from this function alone, so a caller goes on after it.
        for (int i = 0; i < 120; ++i) {
            uint64_t before = director().getDrawnFrames();
            director().stepFrame();
            if (director().getDrawnFrames() == before) return;
        }
        FAIL() << "the scene never came to rest";
    }
    // How many of the next n frames were drawn.
    uint64_t drawnOf(int n) {
        uint64_t before = director().getDrawnFrames();
        for (int i = 0; i < n; ++i) director().stepFrame();
        return director().getDrawnFrames() - before;
    }
    // Runs the window loop (once a Director: it ends for good) for as many frames as pushes
    // has, pushing each frame's events onto SDL's queue; what the next frame polls. Returns
    // whether each frame was drawn.
    std::vector<bool> runLoop(const std::vector<std::vector<SDL_Event>>& pushes) {
        // The hook notes the drawn count once a frame, and drawn[i] compares notes i and i + 1. So
        // n frames need n + 1 notes: with 20 pushes the 21st call ends the loop and 20 answers
        // remain. Notes 4, 4, 5 give false, true.
        std::vector<uint64_t> drawnBefore;
        director().addFrameHook([&](double) {
            drawnBefore.push_back(director().getDrawnFrames());
            if (drawnBefore.size() > pushes.size()) return director().end();
            // The note was just added, so size() - 1 is this frame's index. Each event is copied
            // because SDL_PushEvent takes a pointer to non-const.
            for (SDL_Event ev : pushes[drawnBefore.size() - 1]) SDL_PushEvent(&ev);
        });
        director().mainLoop();
        std::vector<bool> drawn;
        for (size_t i = 1; i < drawnBefore.size(); ++i) drawn.push_back(drawnBefore[i] > drawnBefore[i - 1]);
        return drawn;
    }

    Ptr<Scene> scene_;
    Ptr<LayerColor> layer_;
    Ptr<Sprite> sprite_;
    Ptr<DrawNode> shape_;
    Ptr<ClippingRectangleNode> clip_;
};

TEST_F(WindowRest, AStillSceneIsNotDrawnAgainThoughItsFramesRun) {
    uint64_t frames = director().getTotalFrames();
    int ticks = 0;
    scene_->scheduleUpdate([&](float) {
        ++ticks;
        sprite_->setPosition(40, 40);  // the same place every frame changes nothing
        layer_->setOpacity(255);
    });
    // This goes first: it runs the 30 frames that the two checks below count.
    EXPECT_EQ(drawnOf(30), 0u);
    EXPECT_EQ(director().getTotalFrames(), frames + 30);
    EXPECT_EQ(ticks, 30);
}

TEST_F(WindowRest, EveryKindOfChangeHasTheNextFrameDrawnAndThenRests) {
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // The cases share one scene and run in order, so each must differ from what the earlier ones
    // left: x goes from 40 to 41, and the timer later moves it to 90. The sprite stays hidden
    // after the visibility case, yet its later changes are still expected to cause a draw. The
    // shape is removed after the cases that draw on it, and the scene switch comes last because it
    // replaces the scene the others change.
    std::vector<Case> cases = {
        {"position", [&] { sprite_->setPosition(41, 40); }},
        {"scale", [&] { sprite_->setScale(2); }},
        {"rotation", [&] { sprite_->setRotation(30); }},
        {"anchor", [&] { sprite_->setAnchorPoint({0, 0}); }},
        {"size", [&] { layer_->setContentSize({50, 50}); }},
        {"visibility", [&] { sprite_->setVisible(false); }},
        {"opacity", [&] { layer_->setOpacity(100); }},
        {"colour", [&] { layer_->setColor({200, 0, 0}); }},
        {"z-order", [&] { sprite_->setLocalZOrder(-1); }},
        {"child added", [&] { scene_->addChild(Node::create()); }},
        {"texture", [&] { sprite_->setTexture(plainTexture()); }},
        {"flip", [&] { sprite_->setFlippedX(true); }},
        {"shape drawn", [&] { shape_->drawDot({20, 20}, 3, {0, 1, 0, 1}); }},
        {"shape cleared", [&] { shape_->clear(); }},
        {"clipping region", [&] { clip_->setClippingRegion({0, 0, 50, 50}); }},
        {"clear colour", [&] { director().setClearColor({9, 9, 9, 255}); }},
        {"next-frame call", [&] { director().runNextFrame([] {}); }},
        {"frame capture", [&] { director().runAfterNextDraw([] {}); }},
        {"timer", [&] { scene_->scheduleOnce([&](float) { sprite_->setPositionX(90); }, 0, "move"); }},
        {"child removed", [&] { shape_->removeFromParent(); }},
        {"scene switch", [&] { director().replaceScene(Scene::create()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The next frame shows the change and the five after it must rest. The timer, with delay
        // 0, therefore has to fire within that one frame.
        EXPECT_EQ(drawnOf(1), 1u);
        EXPECT_EQ(drawnOf(5), 0u);
    }
}

TEST_F(WindowRest, RunningActionsAndLivingParticlesDrawEveryFrameUntilTheyEnd) {
    sprite_->runAction(MoveBy::create(0.5f, {30, 0}));
    // The 20 frames must take less than the move's 0.5 seconds, so under 0.025 seconds each on
    // average.
    EXPECT_EQ(drawnOf(20), 20u);
    settle();
    EXPECT_EQ(drawnOf(10), 0u);

    auto particles = ParticleSystem::createWithTotalParticles(5);
    particles->setEmissionRate(60);
    particles->setLife(0.2f);
    particles->setDuration(0.1f);
    scene_->addChild(particles);
    // Emission lasts 0.1 seconds and a particle lives 0.2, so there is something to draw for about
    // 0.3 seconds; the 15 frames must fit in that.
    EXPECT_EQ(drawnOf(15), 15u);
    settle();
    EXPECT_EQ(drawnOf(10), 0u);
}

TEST_F(WindowRest, InputAndWindowEventsHaveTheNextFrameDrawn) {
    auto windowEvent = [](Uint8 kind) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = kind;
        ev.window.windowID = SDL_GetWindowID(director().getWindow());
        return ev;
    };
    auto button = [](Uint32 type) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = 10, ev.button.y = 10;
        return ev;
    };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    // Pushes stand three frames apart, so that drawn frames are followed by frames that must rest.
    // The event of pushes[2] is polled in frame 3: drawn[3] is true, drawn[4] and drawn[5] are
    // false, and pushes[5] brings frame 6. The two events in pushes[8] still make one drawn frame.
    std::vector<std::vector<SDL_Event>> pushes(20);
    pushes[2] = {windowEvent(SDL_WINDOWEVENT_EXPOSED)};
    pushes[5] = {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)};
    pushes[8] = {windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_SHOWN)};
    pushes[11] = {button(SDL_MOUSEBUTTONDOWN)};
    pushes[14] = {button(SDL_MOUSEBUTTONUP)};
    pushes[17] = {key};
    std::vector<bool> drawn = runLoop(pushes);
    ASSERT_EQ(drawn.size(), pushes.size());
    for (size_t frame = 0; frame < drawn.size(); ++frame)
        EXPECT_EQ(drawn[frame], frame > 0 && !pushes[frame - 1].empty()) << "frame " << frame;
}

TEST(WindowRestHeadless, HeadlessRunsDrawEveryFrame) {
    Director::destroy();
    ASSERT_TRUE(Director::getInstance().init({}));
    Director::getInstance().runWithScene(Scene::create());
    // This frame is left out of the count, so the ten below show a scene already running with
    // nothing changing.
    Director::getInstance().stepFrame();
    uint64_t before = Director::getInstance().getDrawnFrames();
    for (int i = 0; i < 10; ++i) Director::getInstance().stepFrame();
    EXPECT_EQ(Director::getInstance().getDrawnFrames(), before + 10);
    Director::destroy();
}

}  // namespace
