/*
 * Runs actions on nodes of a bare scene and checks what they have done after an exact number of
 * frames of a sixtieth of a second. The tests step the Director's scheduler by hand, so no window
 * or real clock is involved. An action's first frame counts as time zero: frame n shows the state
 * at (n - 1) / 60 seconds, and a one-second action ends in frame 61. Most frame counts below
 * follow from that rule. The later tests stop actions, remove nodes and throw errors while actions
 * are running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/core/ErrorGuard.h"
#include "engine/base/Scene.h"

using namespace eng;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The scene is entered by hand and not run by the Director, so nothing advances until a test calls
// frames(). On the way out the scene is exited, cleaned up and released while the Director still
// exists; destroying the Director then gives the next test a fresh scheduler.
struct ActionTest : ::testing::Test {
    Ptr<Scene> scene;
    void SetUp() override {
        scene = make<Scene>();
        scene->onEnter();
    }
    void TearDown() override {
        scene->onExit();
        scene->cleanup();
        scene.reset();
        Director::destroy();
    }
    // The scene holds the node as well, so it lives on when the caller drops the returned pointer.
    Ptr<Node> addNode(Vec2 at = {0, 0}) {
        auto n = make<Node>();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().getScheduler().update(kFrame);
    }
};

struct Sample {
    int frame;  // the frame's number since the action was run, from 1
    float x, y;
};

// The action is given as a function that builds it, so each case gets its own when its turn comes.
// The samples must stand in rising frame order, because the loop below only ever looks at the next
// one.
struct TimingCase {
    std::string name;
    std::function<Ptr<Action>()> action;
    std::vector<Sample> samples;
    int lastFrame;  // the frame in which the action ends
};
}  // namespace

TEST_F(ActionTest, PositionsAtSampleFrames) {
    // Expected values are the motion at (frame - 1) / 60 seconds. In Repeat, frame 8 is 7/60 s
    // into a 0.25 s move of 10, which gives 70/15. In BezierTo, frame 31 is the middle of the
    // curve: x is 0.375 * 60 + 0.125 * 60 = 30 and y is 0.375 * 60 * 2 = 45.
    const std::vector<TimingCase> cases = {
        {"MoveTo", [] { return MoveTo::create(1, {60, 30}); },
         {{1, 0, 0}, {31, 30, 15}, {60, 59, 29.5f}, {61, 60, 30}}, 61},
        {"SequenceWithDelay", [] { return Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {30, 0})); },
         {{30, 0, 0}, {31, 0, 0}, {46, 15, 0}, {61, 30, 0}}, 61},
        {"SequenceOfMoves", [] { return Sequence::create(MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {0, 30})); },
         {{16, 15, 0}, {31, 30, 0}, {46, 30, 15}, {61, 30, 30}}, 61},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); },
         {{8, 70.f / 15, 0}, {16, 10, 0}, {31, 20, 0}, {46, 30, 0}, {61, 40, 0}}, 61},
        {"Spawn", [] { return Spawn::create(MoveBy::create(1, {60, 0}), MoveBy::create(0.5f, {0, 30})); },
         {{16, 15, 15}, {31, 30, 30}, {46, 45, 30}, {61, 60, 30}}, 61},
        {"BezierTo", [] { return BezierTo::create(1, {0, 60}, {60, 60}, {60, 0}); },
         {{1, 0, 0}, {31, 30, 45}, {61, 60, 0}}, 61},
        {"RepeatOfSequence", [] {
             // Fifty rounds of 0.2 s there and back. Frame 301 is 5 s, exactly 25 rounds, so x is
             // 0; frame 306 is 5/60 s into the next move out, so 5/6. Frame 600 is 5/60 s into the
             // last move back, so 1/6. Time lost at the joins would show up here as drift.
             return Repeat::create(Sequence::create(MoveBy::create(0.1f, {1, 0}), MoveBy::create(0.1f, {-1, 0})), 50);
         },
         {{301, 0, 0}, {306, 5.f / 6, 0}, {600, 1.f / 6, 0}}, 601},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = addNode();
        node->runAction(c.action());
        size_t next = 0;
        for (int frame = 1; frame <= c.lastFrame; ++frame) {
            frames(1);
            // The action must be gone in the very frame that reaches its end, neither earlier nor
            // one frame later.
            EXPECT_EQ(node->getNumberOfRunningActions(), frame < c.lastFrame ? 1u : 0u) << "frame " << frame;
            if (next < c.samples.size() && c.samples[next].frame == frame) {
                EXPECT_NEAR(node->getPositionX(), c.samples[next].x, 1e-3) << "frame " << frame;
                EXPECT_NEAR(node->getPositionY(), c.samples[next].y, 1e-3) << "frame " << frame;
                ++next;
            }
        }
        // Catches a sample that was never compared, for instance one beyond lastFrame or out of
        // order.
        EXPECT_EQ(next, c.samples.size());
        node->removeFromParent();
    }
}

TEST_F(ActionTest, ToActionsReadTheirStartWhenTheyStartByActionsAddUp) {
    auto node = addNode({10, 10});
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(100);
    node->setColor({100, 100, 100});
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveTo::create(0.5f, {0, 0})));
    node->runAction(ScaleBy::create(1, 1.5f, 0.5f));
    node->runAction(RotateTo::create(1, 10));  // the short way: through 360
    node->runAction(FadeIn::create(1));
    node->runAction(TintBy::create(1, 100, -50, 200));
    // Half a second in: the MoveBy has gone from 10 to 20, and the turn of 20 degrees from 350 is
    // halfway.
    frames(31);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);  // the MoveTo starts here, not at 10
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    // The angle is not wrapped: 350 plus the short way of 20 stays 370.
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), (Color3B{200, 50, 255}));  // clamped
}

TEST_F(ActionTest, SteadyTurnForeverCarriesLeftoverTime) {
    // 180 degrees every 0.75 s is 240 degrees a second, frame after frame.
    auto node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(0.75f, 180)));
    // Frame 46 is 0.75 s, one full round; fifteen more frames make 1 s, and the last 540 make 10
    // s. Time dropped at the end of a round would leave the angle behind these values.
    frames(46);
    EXPECT_NEAR(node->getRotation(), 180, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getRotation(), 240, 1e-3);
    frames(540);
    EXPECT_NEAR(node->getRotation(), 2400, 1e-2);
}

TEST_F(ActionTest, ShortRoundsInsideOneFrameAllRun) {
    auto node = addNode();
    int repeat = 0, forever = 0;
    // A round of 0.01 s is shorter than a frame of about 0.0167 s, so some frames must finish two
    // rounds. After 31 frames, 0.5 s, that makes 50 calls and not 30.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++repeat; })), 100));
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++forever; }))));
    frames(31);
    EXPECT_EQ(repeat, 50);
    EXPECT_EQ(forever, 1);
    frames(30);
    EXPECT_EQ(repeat, 100);
    EXPECT_EQ(forever, 2);
    frames(540);
    EXPECT_EQ(repeat, 100);
    EXPECT_EQ(forever, 20);
}

TEST_F(ActionTest, ZeroLengthPartsRunOnceInOrder) {
    auto node = addNode();
    std::string log;
    // The letter is captured by value because the action outlives this call; the log is shared by
    // reference.
    auto say = [&](char c) { return CallFunc::create([&log, c] { log += c; }); };
    node->runAction(Sequence::create(say('a'), say('b'), DelayTime::create(0), say('c')));
    node->runAction(Repeat::create(say('r'), 3));
    node->runAction(Spawn::create(say('s'), Hide::create()));
    frames(1);
    // One frame is enough for all three actions, and they run in the order they were added to the
    // node.
    EXPECT_EQ(log, "abcrrrs");
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    log.clear();
    node->runAction(Sequence::create(DelayTime::create(1), say('x'), Show::create(), Place::create({5, 6})));
    node->runAction(RepeatForever::create(say('f')));
    frames(60);
    // A round without length runs once a frame when repeated forever; otherwise it would never let
    // the frame end.
    EXPECT_EQ(log, std::string(60, 'f'));
    frames(1);
    // Frame 61 ends the delay and runs all the parts behind it at once. The 'x' comes before the
    // 'f' because its sequence was added first.
    EXPECT_EQ(log, std::string(60, 'f') + "xf");
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{5, 6}));
}

TEST_F(ActionTest, StoppingASequenceStopsItsCurrentPart) {
    auto node = addNode();
    bool called = false;
    auto move = MoveTo::create(1, {60, 0});
    auto seq = Sequence::create(DelayTime::create(0.1f), move, CallFunc::create([&] { called = true; }));
    seq->setTag(7);
    node->runAction(seq);
    frames(31);
    // After 0.5 s the delay of 0.1 s is over and the move is the part in progress. Stopping the
    // outer sequence must also take the target from this inner action.
    EXPECT_EQ(move->getTarget(), node.get());
    node->stopActionByTag(7);
    EXPECT_EQ(move->getTarget(), nullptr);
    float x = node->getPositionX();
    frames(120);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_FALSE(called);

    // And stopAllActions from inside a part's callback ends the sequence there.
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, NodeRemovedInsideItsOwnActionIsSafe) {
    int after = 0;
    // Weak pointers watch the nodes without keeping them alive. The block below ends before any
    // frame runs, so the test's own pointers are gone and a leftover owner elsewhere would show as
    // a node that has not expired.
    Weak<Node> self, parentWeak, childWeak;
    {
        auto node = addNode();
        self = node;
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
        auto parent = addNode();
        auto child = make<Node>();
        parent->addChild(child);
        parentWeak = parent;
        childWeak = child;
        // A plain pointer, since a captured Ptr would make the child's own action an owner of the
        // parent. The callback removes the whole branch that holds the node whose action is
        // running.
        Node* p = parent.get();
        child->runAction(Sequence::create(CallFunc::create([p] { p->removeFromParent(); }),
                                          CallFunc::create([&] { ++after; })));
    }
    frames(10);
    EXPECT_TRUE(self.expired());
    EXPECT_TRUE(parentWeak.expired());
    EXPECT_TRUE(childWeak.expired());
    EXPECT_EQ(after, 0);  // removal with cleanup ends the rest of the sequence
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, TimerDestroyingItsOwnNodeWhileActionsRun) {
    Weak<Node> weak;
    {
        auto node = addNode();
        weak = node;
        node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
        Node* n = node.get();
        // The timer drops its own node while the endless turn is still active, so neither the
        // timer nor the action may keep the node alive.
        node->scheduleOnce([n](float) { n->removeFromParent(); }, 0.05f, "die");
    }
    frames(10);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ActionTest, ErrorInACallIsReportedOnceAndTheSequenceGoesOn) {
    std::vector<std::string> errors;
    ErrorGuard::setHandler([&](const std::string& m) { errors.push_back(m); });
    auto node = addNode();
    bool reached = false;
    node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("boom"); }),
                                     CallFunc::create([&] { reached = true; })));
    // The second frame would reveal a call that is repeated after its error.
    frames(2);
    // The handler refers to a local list, so it has to be taken out before this test returns.
    ErrorGuard::setHandler(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_TRUE(reached);
}
