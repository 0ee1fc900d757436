/*
 * These tests feed the Scheduler fixed steps of 1/60 s by hand, with no window or rendering, so
 * the moment a timer fires can be stated as a frame number. The first ones use global timers, the
 * last two timers owned by nodes, which also depend on the node being on stage. The Director is
 * destroyed after each test, so no timer carries over.
 */
#include <gtest/gtest.h>

#include "engine/loop/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"

using namespace eng;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct SchedulerTest : ::testing::Test {
    void TearDown() override { Director::destroy(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().getScheduler().update(kFrame);
    }
    // The Director does not run this scene, so onEnter is called by hand to put its nodes on
    // stage. Tests that use it call onExit at the end.
    Ptr<Scene> runningScene() {
        auto scene = make<Scene>();
        scene->onEnter();
        return scene;
    }
};
}  // namespace

TEST_F(SchedulerTest, CatchUpCountsRealSecondsOncePerFrameDoesNot) {
    Scheduler& s = Director::getInstance().getScheduler();
    int catchUp = 0, perFrame = 0;
    // 60 frames make one second. At 0.01 s this timer is due 100 times, so some frames must fire
    // it twice; the other fires at most once a frame, 60 times.
    ScopedTimer a = s.scheduleGlobal([&](float) { ++catchUp; }, 0.01f);
    ScopedTimer b = s.scheduleGlobal([&](float) { ++perFrame; }, 0.01f, Scheduler::kRepeatForever, 0,
                                     TimerMode::OncePerFrame);
    frames(60);
    EXPECT_EQ(catchUp, 100);
    EXPECT_EQ(perFrame, 60);
}

TEST_F(SchedulerTest, RepeatDelayAndOneSecondBoundary) {
    Scheduler& s = Director::getInstance().getScheduler();
    std::vector<int> fired;
    int frame = 0;
    // The repeat count is on top of the first firing: 0.5 s, 1.5 s and 2.5 s are frames 30, 90 and
    // 150. The frames must match exactly although 1/60 is rounded as a float.
    ScopedTimer t = s.scheduleGlobal([&](float) { fired.push_back(frame); }, 1.0f, 2, 0.5f);
    for (frame = 1; frame <= 400; ++frame) s.update(kFrame);
    // Once after the delay, then twice more a second apart.
    EXPECT_EQ(fired, (std::vector<int>{30, 90, 150}));
    EXPECT_FALSE(t.isActive());
}

TEST_F(SchedulerTest, CancelInsideOwnTickAndTwiceIsHarmless) {
    Scheduler& s = Director::getInstance().getScheduler();
    int count = 0;
    // Declared before the timer is made so the callback can refer to it; it is assigned before the
    // first tick.
    TimerHandle h;
    h = s.scheduleGlobal([&](float) {
        ++count;
        h.cancel();
        h.cancel();
    }, 0);
    frames(5);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST_F(SchedulerTest, ScopedTimerEndsWithItsOwner) {
    Scheduler& s = Director::getInstance().getScheduler();
    int count = 0;
    {
        ScopedTimer t = s.scheduleGlobal([&](float) { ++count; }, 0);
        frames(2);
    }
    frames(2);
    EXPECT_EQ(count, 2);
}

TEST_F(SchedulerTest, NodeTimerCanRemoveItsParentInsideItsTick) {
    auto scene = runningScene();
    auto parent = make<Node>();
    auto child = make<Node>();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    // A plain pointer on purpose: an owning one inside the child's timer would form a cycle
    // through the parent, and neither node would ever be freed.
    Node* p = parent.get();
    child->schedule([&, p](float) {
        ++ticks;
        p->removeFromParent();
    }, 0, "kill");
    Weak<Node> weakParent(parent), weakChild(child);
    // Now the scene alone keeps the pair alive, so the removal frees both while the child's own
    // callback is still involved.
    parent.reset();
    child.reset();
    frames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
    scene->onExit();
}

TEST_F(SchedulerTest, NodeTimersPauseOffStageAndResumeOnReentry) {
    auto scene = runningScene();
    auto node = make<Node>();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "t");
    frames(2);
    node->removeFromParent(false);  // kept for a move
    frames(2);
    scene->addChild(node);
    frames(2);
    // Two ticks before the removal and two after the return; the two frames off stage add none.
    EXPECT_EQ(ticks, 4);
    node->removeFromParent();  // with cleanup the timer ends
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(ticks, 4);
    scene->onExit();
}
