/*
 * Sends touches, back keys and raw SDL events to the dispatcher of a running scene and compares
 * the order in which listeners hear them. A touch is first offered front to back by draw order.
 * Listeners that return true from began claim it, and they alone get its later moves and its end.
 * Most tests share the fixture's log and clear it between steps, so each expected list covers one
 * step. A touch that goes down must come up again before its id is reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {
// Nodes 100x100 at the origin unless moved; every listener writes "name:phase" to the log.
struct TouchTest : ::testing::Test {
    Ptr<Scene> scene = make<Scene>();
    std::vector<std::string> log;

    void SetUp() override { director().runWithScene(scene); }
    void TearDown() override {
        // Gives up the fixture's own hold first, so that the scene does not outlive the Director.
        scene.reset();
        Director::destroy();
    }
    static Director& director() { return Director::getInstance(); }
    static EventDispatcher& events() { return director().getEventDispatcher(); }

    Ptr<Node> box(Node& parent, const std::string& name, int z = 0) {
        auto n = make<Node>();
        n->setName(name);
        n->setContentSize({100, 100});
        parent.addChild(n, z);
        return n;
    }
    // claim is what began returns, and swallow asks that nodes further back do not hear a claimed
    // touch. The name is copied into the callbacks, so they do not refer to the node and may run
    // while it is being removed.
    Ptr<EventListenerTouchOneByOne> listen(Node& node, bool claim = true, bool swallow = false) {
        auto l = EventListenerTouchOneByOne::create();
        std::string name = node.getName();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch&) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch&) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch&) { log.push_back(name + ":cancelled"); };
        events().addEventListenerWithSceneGraphPriority(l, &node);
        return l;
    }
    // One whole touch with id 0. Ending it releases the claims, so tap() can be called again.
    void tap() {
        events().touchDown(0, {50, 50});
        events().touchMove(0, {60, 60});
        events().touchUp(0, {60, 60});
    }
    using Log = std::vector<std::string>;
};
}  // namespace

TEST_F(TouchTest, FrontMostFirstSwallowingStopsTheRest) {
    auto back = box(*scene, "back");
    auto front = box(*scene, "front", 1);
    listen(*back);
    auto frontListener = listen(*front, true, true);
    tap();
    EXPECT_EQ(log, (Log{"front:began", "front:moved", "front:ended"}));

    log.clear();
    // Without swallowing, both claim the touch, and each phase goes through all the claimers
    // before the next phase starts.
    frontListener->setSwallowTouches(false);
    tap();
    EXPECT_EQ(log, (Log{"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}));

    log.clear();
    // The callback is replaced on a listener that is already registered and takes effect at once.
    // As front now refuses the touch, it hears neither the move nor the end, and back is reached.
    frontListener->onTouchBegan = [this](Touch&) { log.push_back("front:began"); return false; };
    frontListener->setSwallowTouches(true);  // swallowing needs a claim
    tap();
    EXPECT_EQ(log, (Log{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(TouchTest, DrawOrderDecidesPriority) {
    // Children below zero draw under their parent; arrival breaks z ties; the overlay is on top.
    auto parent = box(*scene, "parent");
    auto under = box(*parent, "under", -1);
    auto first = box(*parent, "first", 2);
    auto second = box(*parent, "second", 2);
    auto top = box(*scene, "top", 5);
    auto overlay = box(director().getOverlay(), "overlay");
    // None of them claims, so the touch passes through the whole order and is held by nobody
    // afterwards.
    for (Node* n : {parent.get(), under.get(), first.get(), second.get(), top.get(), overlay.get()}) listen(*n, false);
    events().touchDown(0, {1, 1});
    EXPECT_EQ(log, (Log{"overlay:began", "top:began", "second:began", "first:began", "parent:began", "under:began"}));

    log.clear();
    // Now top lies under parent, but parent and its three children are hidden, so only overlay and
    // top are left to hear it.
    top->setLocalZOrder(-5);
    parent->setVisible(false);  // hides its children too
    events().touchDown(1, {1, 1});
    EXPECT_EQ(log, (Log{"overlay:began", "top:began"}));
    overlay->removeFromParent();
}

TEST_F(TouchTest, ClaimersKeepTheirTouchWhereverTheNodeGoes) {
    auto a = box(*scene, "a");
    listen(*a);
    events().touchDown(0, {50, 50});
    a->setPosition(500, 500);
    a->setVisible(false);
    // Still delivered, though a is hidden and has moved to (500,500): once claimed, a touch stays
    // with its listener.
    events().touchMove(0, {60, 60});
    // The false keeps the listener attached while the node is away. The touch ends in the
    // meantime, so "a:ended" is missing from the log.
    a->removeFromParent(false);  // off the stage: silent
    events().touchUp(0, {60, 60});
    EXPECT_EQ(log, (Log{"a:began", "a:moved"}));

    log.clear();
    scene->addChild(a);
    a->setVisible(true);
    tap();  // kept its listener while off the stage
    EXPECT_EQ(log, (Log{"a:began", "a:moved", "a:ended"}));

    log.clear();
    a->removeFromParent();  // cleanup drops it
    scene->addChild(a);
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ListenersChangedDuringDispatch) {
    auto far = box(*scene, "far");
    auto back = box(*scene, "back", 1);
    auto middle = box(*scene, "middle", 2);
    auto front = box(*scene, "front", 3);
    listen(*far);
    auto backListener = listen(*back);
    listen(*middle);
    auto frontListener = listen(*front);
    Weak<Node> farWeak(far);
    // Leaves the scene as the only owner of far, so removing it during the dispatch really
    // destroys it.
    far.reset();
    // front's first began removes back's listener, destroys far and adds a listener on middle.
    bool first = true;
    // Changes the listeners while the touch is still being offered. back and far come after front
    // in the order and must no longer be called, while the new listener must wait for the next
    // touch. The flag makes the changes happen only once.
    frontListener->onTouchBegan = [&](Touch&) {
        log.push_back("front:began");
        if (!first) return true;
        first = false;
        events().removeEventListener(backListener.get());
        scene->removeChildByName("far");
        auto late = EventListenerTouchOneByOne::create();
        late->onTouchBegan = [this](Touch&) { log.push_back("late:began"); return true; };
        events().addEventListenerWithSceneGraphPriority(late, middle.get());
        return true;
    };
    events().touchDown(0, {50, 50});
    events().touchUp(0, {50, 50});
    EXPECT_TRUE(farWeak.expired());
    EXPECT_EQ(log, (Log{"front:began", "middle:began", "front:ended", "middle:ended"}));
    log.clear();
    events().touchDown(0, {50, 50});
    // late now takes part, after the older listener on the same node.
    EXPECT_EQ(log, (Log{"front:began", "middle:began", "late:began"}));
}

TEST_F(TouchTest, NodeDestroyedInItsOwnTouchEnd) {
    auto back = box(*scene, "back");
    listen(*back);
    Weak<Node> weak;
    {
        auto front = box(*scene, "front", 1);
        weak = front;
        auto l = listen(*front);
        // A raw pointer, because an owning one in the callback would keep the node alive through
        // its own listener and weak would not expire.
        Node* f = front.get();
        l->onTouchEnded = [this, f](Touch&) {
            log.push_back("front:ended");
            f->removeFromParent();
        };
    }
    tap();
    EXPECT_TRUE(weak.expired());
    // back still hears its end although front was destroyed just before it in the same dispatch.
    EXPECT_EQ(log, (Log{"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}));
    log.clear();
    tap();
    EXPECT_EQ(log, (Log{"back:began", "back:moved", "back:ended"}));
}

TEST_F(TouchTest, BackKeyReachesEveryRunningListenerFrontMostFirst) {
    auto screen = box(*scene, "screen", 10);
    // Never added to the scene, so its listener must stay silent.
    auto offStage = make<Node>();
    std::vector<std::string> heard;
    events().addBackKeyListener(scene.get(), [&] { heard.push_back("scene"); });
    int screenId = events().addBackKeyListener(screen.get(), [&] { heard.push_back("screen"); });
    events().addBackKeyListener(offStage.get(), [&] { heard.push_back("offStage"); });
    screen->setVisible(false);  // hidden nodes still hear the key
    events().backKey();
    // Both are called: the key is not stopped by the first listener, unlike a swallowed touch.
    EXPECT_EQ(heard, (std::vector<std::string>{"screen", "scene"}));
    heard.clear();
    events().removeBackKeyListener(screenId);
    events().backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"scene"}));
}

TEST_F(TouchTest, MouseAndFingersBecomeTouchesEscapeIsBack) {
    auto a = box(*scene, "a");
    std::vector<std::string> seen;
    auto l = EventListenerTouchOneByOne::create();
    auto note = [&](const char* phase, Touch& t) {
        seen.push_back(std::string(phase) + std::to_string(t.getId()) + "@" + std::to_string(int(t.getLocation().x)) +
                       "," + std::to_string(int(t.getLocation().y)));
    };
    l->onTouchBegan = [&](Touch& t) { note("down", t); return true; };
    l->onTouchMoved = [&](Touch& t) { note("move", t); };
    l->onTouchEnded = [&](Touch& t) { note("up", t); };
    events().addEventListenerWithSceneGraphPriority(l, a.get());
    int backs = 0;
    events().addBackKeyListener(a.get(), [&] { ++backs; });

    // Works without an SDL renderer, as it is used here only to convert screen positions.
    Renderer renderer(nullptr);
    // Screen y runs down and design y runs up, so a point becomes (x / 0.5, (480 - y) / 0.5):
    // (10,470) turns into (20,20), and (20,460) into (40,40).
    renderer.setViewport(0.5f, 320, 480);  // a 640x960 design on a half-size screen
    auto send = [&](SDL_Event e) { events().handleSdlEvent(e, renderer); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10, e.button.y = 470;
    send(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: ignored
    send(e);
    // Cleared between kinds of event, because SDL_Event is a union and old fields would be read as
    // part of the new one.
    e = {};
    e.type = SDL_MOUSEMOTION;
    // Marks the left button as held, which makes this a drag.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 20, e.motion.y = 460;
    send(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20, e.button.y = 460;
    send(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // Finger positions are fractions of the window: 0.125 * 320 = 40 and 0.9375 * 480 = 450,
    // giving (80,60) in the design. SDL's finger id 77 comes out as touch id 1, apart from the
    // mouse's 0.
    e.tfinger.x = 0.125f, e.tfinger.y = 0.9375f;  // (40, 450) on screen
    send(e);
    e.type = SDL_FINGERUP;
    send(e);
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    send(e);
    e.key.keysym.sym = SDLK_AC_BACK;
    send(e);
    e.key.keysym.sym = SDLK_SPACE;
    send(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"down0@20,20", "move0@40,40", "up0@40,40", "down1@80,60", "up1@80,60"}));
    // Escape and the Android back key count, the space bar does not.
    EXPECT_EQ(backs, 2);
}

TEST_F(TouchTest, PriorityFollowsChangesMadeBetweenTouches) {
    auto back = box(*scene, "back");
    auto front = box(*scene, "front", 1);
    listen(*back, true, true);
    listen(*front, true, true);
    // Both listeners claim and swallow, so the log starts with whichever is in front. An empty log
    // gives an empty string, since front() on an empty vector is undefined.
    auto firstToHear = [&] {
        log.clear();
        events().touchDown(0, {50, 50});
        events().touchUp(0, {50, 50});
        return log.empty() ? std::string() : log.front();
    };
    EXPECT_EQ(firstToHear(), "front:began");
    EXPECT_EQ(firstToHear(), "front:began");  // nothing changed
    // From here on, each step changes the order, visibility or children between two touches, and
    // the very next touch must follow the change.
    front->setLocalZOrder(-1);
    EXPECT_EQ(firstToHear(), "back:began");
    back->setVisible(false);
    EXPECT_EQ(firstToHear(), "front:began");
    back->setVisible(true);
    // Keeps back's listener, which would otherwise be dropped and leave front as the only one to
    // hear.
    back->removeFromParent(false);
    scene->addChild(back, -1);  // the same z-order as front, and arrived later
    EXPECT_EQ(firstToHear(), "back:began");
    auto top = box(*scene, "top", 5);
    listen(*top, true, true);
    EXPECT_EQ(firstToHear(), "top:began");
    scene->removeChild(top.get());
    // Releases the test's own reference as well, so the next touch comes after top is gone from
    // both the scene and the test.
    top.reset();
    EXPECT_EQ(firstToHear(), "back:began");
}
