/*
 * Steps a real Director frame by frame to check how one scene hands over to the next: the order
 * and frame of the life-cycle calls, the pixels on the way and the fate of input. ProbeScene
 * writes its calls into the shared events log, which SetUp() empties, and the tests compare it
 * with whole expected lists. replaceScene() only queues a change; the next stepped frame applies
 * it, so a test has to step before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/loop/TransitionFade.h"
#include "engine/loop/TransitionSlideIn.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {
std::vector<std::string> events;

// A scene filled with one colour that logs its life with the frame number.
class ProbeScene : public Scene {
public:
    ProbeScene(std::string name, Color4B color) : name_(std::move(name)), color_(color) {}
    ~ProbeScene() override { note("released"); }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("didFinish");
    }
    // Noted before the base call, whereas enter and didFinish are noted after theirs.
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }
    void draw(Renderer& r, const DrawState& s) override {
        r.fillRect(s.world, {0, 0, getContentSize().width, getContentSize().height}, color_);
    }

private:
    // An entry reads name:what@frame. No frame has been stepped when runWithScene() enters the
    // first scene, hence old:enter@0.
    void note(const std::string& what) {
        events.push_back(name_ + ":" + what + "@" + std::to_string(Director::getInstance().getTotalFrames()));
    }
    std::string name_;
    Color4B color_;
};

struct TransitionTest : ::testing::Test {
    void SetUp() override {
        events.clear();
        ASSERT_TRUE(director().init(DirectorConfig{}));
    }
    void TearDown() override { Director::destroy(); }
    static Director& director() { return Director::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().stepFrame();
    }
    // Reads the middle pixel of the frame. The row is found by pitch, since a row may be longer
    // than width * 4 bytes, and the colour is copied out before the surface is freed.
    Color4B centrePixel() {
        SDL_Surface* s = director().readFrame();
        auto* p = static_cast<uint8_t*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
        Color4B c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }
    using Log = std::vector<std::string>;
};
}  // namespace

TEST_F(TransitionTest, FadeHandsOverAfterItsDurationAndReleasesTheOldScene) {
    director().runWithScene(make<ProbeScene>("old", Color4B{255, 0, 0, 255}));
    auto next = make<ProbeScene>("new", Color4B{0, 255, 0, 255});
    director().replaceScene(TransitionFade::create(1, next));
    frames(1);  // applied at the end of frame 1; its first step is frame 2
    EXPECT_EQ(events, (Log{"old:enter@0", "old:didFinish@0", "new:enter@1"}));
    // The first step adds no time, so at frame n the fade has run (n - 2) / 60 s: 15 / 60 = 0.25
    // at frame 17. Black builds up over the first half, so it stands at 0.25 / 0.5 = 50% and red
    // drops from 255 to about 128.
    frames(16);  // frame 17, t = 0.25: the old scene half covered by black
    EXPECT_NEAR(centrePixel().r, 128, 2);
    frames(30);  // frame 47, t = 0.75: the new scene half uncovered
    Color4B c = centrePixel();
    EXPECT_EQ(c.r, 0);
    EXPECT_NEAR(c.g, 128, 2);
    frames(14);  // frame 61: still on
    // Until the fade ends, the running scene is the transition itself. Frame 62 reaches 60 / 60 =
    // 1 and hands over.
    EXPECT_NE(director().getRunningScene(), next.get());
    frames(1);
    EXPECT_EQ(director().getRunningScene(), next.get());
    // The test kept no pointer to the old scene, so its destructor runs right after cleanup,
    // before the new scene hears didFinish.
    EXPECT_EQ(events, (Log{"old:enter@0", "old:didFinish@0", "new:enter@1", "old:exit@62", "old:cleanup@62", "old:released@62",
                           "new:didFinish@62"}));
    EXPECT_EQ(centrePixel(), (Color4B{0, 255, 0, 255}));
    next.reset();
}

TEST_F(TransitionTest, TouchesAreIgnoredAndHeldOnesCancelledWhileItRuns) {
    auto first = make<Scene>();
    director().runWithScene(first);
    std::vector<std::string> heard;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch&) { heard.push_back("began"); return true; };
    listener->onTouchEnded = [&](Touch&) { heard.push_back("ended"); };
    listener->onTouchCancelled = [&](Touch&) { heard.push_back("cancelled"); };
    auto& events = director().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(listener, first.get());
    auto second = make<Scene>();
    events.addBackKeyListener(second.get(), [&] { heard.push_back("back"); });
    // Pressed before the change, so that the frame applying it finds a held touch to cancel.
    events.touchDown(0, {1, 1});
    director().replaceScene(TransitionSlideIn::createR(0.5f, second));
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
    events.touchUp(0, {1, 1});
    events.touchDown(0, {1, 1});
    events.backKey();
    // Frame 17 is 15 / 60 = 0.25 s into a slide of 0.5 s, so both scenes have moved half of the
    // 640 width.
    frames(16);  // t = 0.5
    EXPECT_FLOAT_EQ(second->getPositionX(), 320);
    EXPECT_FLOAT_EQ(first->getPositionX(), -320);
    frames(15);
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_FLOAT_EQ(second->getPositionX(), 0);
    events.backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled", "back"}));
}

TEST_F(TransitionTest, ReplacedMidwayItIsCutShort) {
    director().runWithScene(make<ProbeScene>("a", Color4B{}));
    director().replaceScene(TransitionFade::create(1, make<ProbeScene>("b", Color4B{})));
    frames(10);
    director().replaceScene(TransitionFade::create(0.5f, make<ProbeScene>("c", Color4B{})));
    frames(1);
    // b turns into the outgoing scene of the second fade without having heard didFinish, while a
    // leaves at once.
    EXPECT_EQ(events, (Log{"a:enter@0", "a:didFinish@0", "b:enter@1", "a:exit@11", "a:cleanup@11", "a:released@11", "c:enter@11"}));
    events.clear();
    // Applied at frame 11 and first stepped at 12, the half second ends at frame 12 + 30 = 42.
    frames(31);
    EXPECT_EQ(events, (Log{"b:exit@42", "b:cleanup@42", "b:released@42", "c:didFinish@42"}));
    events.clear();
    director().replaceScene(make<ProbeScene>("d", Color4B{}));  // no transition: at once
    frames(1);
    EXPECT_EQ(events, (Log{"c:exit@43", "c:cleanup@43", "c:released@43", "d:enter@43", "d:didFinish@43"}));
}
