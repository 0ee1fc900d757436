/*
 * The tests hand tasks to a queue, directly or through a poster handle, and count drain() calls to
 * see when each task runs. Tasks only change locals of the test, so what ran, and in which order,
 * is read from those locals after a drain. The error handler is global, so the test that installs
 * one sets it back to nullptr before its captured locals go away.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CallbackGuard.h"
#include "engine/platform/MainThreadQueue.h"

TEST(MainThreadQueue, RunsPostsFromWorkersInOrderOnDrain) {
    eng::MainThreadQueue queue;
    std::vector<int> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&queue, &seen, t] {
            // The value carries both worker and position: worker 2 at i = 57 pushes 2057, and 2057
            // / 1000 gives 2 while 2057 % 1000 gives 57. This works because i stays below 1000.
            // The vector needs no lock, since the tasks run in drain() on the test's thread.
            for (int i = 0; i < 100; ++i) queue.post([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    for (auto& w : workers) w.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(queue.drain(), 400u);
    ASSERT_EQ(seen.size(), 400u);
    // Each worker's posts keep their order.
    for (int t = 0; t < 4; ++t) {
        // Starts below 0 so that a worker's first value, with remainder 0, passes the strict
        // comparison.
        int last = -1;
        for (int v : seen)
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
    }
}

TEST(MainThreadQueue, PostsMadeWhileDrainingWaitForTheNextDrain) {
    eng::MainThreadQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
    queue.drain();
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, ThrowingTaskGoesToTheErrorHandlerAndTheRestRun) {
    eng::MainThreadQueue queue;
    std::vector<std::string> errors;
    eng::CallbackGuard::setHandler([&](const std::string& m) { errors.push_back(m); });
    bool after = false;
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { after = true; });
    queue.drain();
    eng::CallbackGuard::setHandler(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_TRUE(after);
}

TEST(MainThreadQueue, DelayedPostsRunThatManyDrainsLater) {
    eng::MainThreadQueue queue;
    std::vector<std::string> seen;
    queue.postAfterFrames(3, [&] { seen.push_back("third"); });
    queue.postAfterFrames(1, [&] { seen.push_back("next"); });
    queue.postAfterFrames(3, [&] { seen.push_back("third, second posted"); });
    auto poster = queue.poster();
    poster.postAfterFrames(2, [&] { seen.push_back("second"); });
    queue.drain();
    EXPECT_EQ(seen, std::vector<std::string>{"next"});
    queue.drain();
    EXPECT_EQ(seen.back(), "second");
    // Posted after two drains, so it shares the third with both tasks delayed by 3. The expected
    // order shows that delayed tasks falling due run before plain posts.
    queue.post([&] { seen.push_back("plain"); });
    queue.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"next", "second", "third", "third, second posted", "plain"}));
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueue, PosterOutlivingItsQueueDoesNothing) {
    auto queue = std::make_unique<eng::MainThreadQueue>();
    auto poster = queue->poster();
    // The return value tells whether the queue was still there to accept the task; this accepted
    // task goes with the queue undrained.
    EXPECT_TRUE(poster.post([] {}));
    queue.reset();
    EXPECT_FALSE(poster.post([] {}));
    EXPECT_FALSE(poster.postAfterFrames(5, [] {}));
}
