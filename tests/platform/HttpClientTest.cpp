/*
 * Runs HttpClient against a server on the loopback interface and checks replies, limits, errors,
 * cancelling and shutdown. A request passed to send() is carried out in the background, and its
 * completion comes back through the MainThreadQueue, where it runs only when the test drains the
 * queue. drainUntil() plays the part of the frame loop, and fetch() wraps one whole round trip.
 * The server answers on threads of its own, so the flag that holds back the slow reply is guarded
 * by a mutex.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "support/ClosingServer.h"
#include "support/LoopbackHttpServer.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

namespace {

// A loopback server with the replies the tests need.
class TestServer {
public:
    // The replies capture this object while it is still being built; that works because server_ is
    // the last member, so the mutex, condition and flag exist before the server starts.
    explicit TestServer(size_t bigSize) : server_([this, bigSize](httplib::Server& s) { install(s, bigSize); }) {}
    // Lets a held /slow reply finish, so that stopping the server need not sit out its 20 seconds.
    ~TestServer() { releaseSlow(); }
    void releaseSlow() {
        // The flag changes under the mutex, so a reply that has just checked it cannot miss the
        // wake-up. It is never reset: later /slow requests are answered at once.
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }
    std::string url(const std::string& path) const { return server_.url(path); }

private:
    void install(httplib::Server& s, size_t bigSize) {
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Sends back the target as it came over the wire, so the tests can see the
            // percent-encoding itself.
            res.set_content(req.method + " " + req.target, "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.target + " " + req.get_header_value("Content-Type") + " [" +
                                req.body + "]",
                            "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition also covers a release that came before the request, and the time limit
            // keeps a forgotten release from blocking for ever.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [bigSize](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bigSize, 'x'), "text/plain");
        });
        s.Get("/big-chunked", [bigSize](const httplib::Request&, httplib::Response& res) {
            // A chunked reply announces no length, so the client can notice the excess only while
            // receiving. With bigSize 1001 each part has 1001 / 4 + 1 = 251 bytes, 1004 in all,
            // over the cap of 1000.
            res.set_chunked_content_provider("text/plain", [bigSize](size_t, httplib::DataSink& sink) {
                std::string part(bigSize / 4 + 1, 'y');
                for (int i = 0; i < 4; ++i) sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    LoopbackHttpServer server_;  // last: it stops before what its replies touch goes
};

// Drains the queue like the frame loop until `done` (or a generous deadline, so a fault fails
// the test instead of hanging it).
template <class Pred>
bool drainUntil(eng::MainThreadQueue& queue, Pred done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Completions run here, on the test's own thread, so the plain variables they set need no
        // lock.
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The client is declared last and so destroyed first, while the queue it refers to and the server
// still exist. It sits in a unique_ptr so that a test can shut it down early.
struct HttpClientTest : ::testing::Test {
    static constexpr size_t kCap = 1000;
    // One byte over the cap, the smallest reply that must be refused.
    TestServer server{kCap + 1};
    eng::MainThreadQueue queue;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(queue, HttpClient::Options{0.3, kCap});

    // Sends one request and drains until its completion has run; the result is empty if that never
    // happens within the deadline. The completion writes to locals of this method, and its thread
    // is noted to prove that it ran on the draining thread.
    std::optional<HttpResponse> fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        std::thread::id ranOn;
        request.onComplete = [&](const HttpResponse& r) {
            got = r;
            ranOn = std::this_thread::get_id();
        };
        client->send(std::move(request));
        EXPECT_FALSE(got.has_value());  // never inside send()
        EXPECT_TRUE(drainUntil(queue, [&] { return got.has_value(); }));
        if (got) {
            EXPECT_EQ(ranOn, std::this_thread::get_id());
        }
        return got;
    }
    std::optional<HttpResponse> get(const std::string& path) {
        HttpRequest r;
        r.url = server.url(path);
        return fetch(std::move(r));
    }
};

}  // namespace

TEST_F(HttpClientTest, StatusAndBody) {
    auto ok = get("/ok");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->completed);
    EXPECT_TRUE(ok->ok());
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "hello");
    EXPECT_EQ(ok->errorCode, 0);

    auto missing = get("/missing");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->completed);  // a reply arrived; the caller looks at the status
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpClientTest, FormValuesGoIntoTheBodyOfAPostAndTheQueryOfAGet) {
    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.url("/echo");
    post.values = {{"identity", "ab cd&e"}, {"rows", "50"}};
    auto r = fetch(post);
    ASSERT_TRUE(r && r->ok());
    // The space becomes %20 and the & inside the value %26, so it cannot be taken for the
    // separator between pairs; the pairs keep their order.
    EXPECT_EQ(r->body, "POST /echo application/x-www-form-urlencoded [identity=ab%20cd%26e&rows=50]");

    HttpRequest bare;  // a POST with no body, the query written into the address as it stands
    bare.method = HttpRequest::Method::Post;
    bare.url = server.url("/echo?identity=abc123&rows=50");
    r = fetch(bare);
    ASSERT_TRUE(r && r->ok());
    // Only the start is compared, up to the space after the target, which leaves the content type
    // open. The "[]" at the end shows that the query was not moved into the body.
    EXPECT_EQ(r->body.rfind("POST /echo?identity=abc123&rows=50 ", 0), 0u) << r->body;
    EXPECT_EQ(r->body.substr(r->body.size() - 2), "[]");

    HttpRequest getWithValues;
    getWithValues.url = server.url("/echo");
    getWithValues.values = {{"a", "1"}, {"b", "x/y"}};
    r = fetch(getWithValues);
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(r->body, "GET /echo?a=1&b=x%2Fy");
}

TEST_F(HttpClientTest, SlowReplyTimesOut) {
    auto r = get("/slow");
    // Released before the checks, so the server's thread is freed even when one of them ends the
    // test.
    server.releaseSlow();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->completed);
    EXPECT_EQ(r->errorCode, 28);  // CURLE_OPERATION_TIMEDOUT
    EXPECT_FALSE(r->errorMessage.empty());
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, ReplyOverTheCapIsRefused) {
    // The first reply states its length up front and the second does not; both must end in the
    // same error, with no partial body handed over.
    for (const char* path : {"/big", "/big-chunked"}) {
        auto r = get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_FALSE(r->completed) << path;
        EXPECT_EQ(r->errorCode, HttpResponse::kReplyTooLarge) << path;
        EXPECT_TRUE(r->body.empty());
    }
}

TEST_F(HttpClientTest, ClosedConnectionAndBadAddressesAreErrors) {
    ClosingServer closing;
    HttpRequest r;
    r.url = closing.url("/");
    auto closed = fetch(r);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->completed);
    EXPECT_NE(closed->errorCode, 0);

    HttpRequest file;
    file.url = "file:///etc/passwd";  // only http and https are spoken
    auto refused = fetch(file);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->completed);
    // An empty body shows that nothing of the local file was delivered.
    EXPECT_TRUE(refused->body.empty());
}

TEST_F(HttpClientTest, CompletionOfAGoneOwnerOrACancelledRequestIsDropped) {
    bool ownerCalled = false, cancelledCalled = false, controlCalled = false;
    auto owner = std::make_shared<int>(0);
    HttpRequest owned;
    owned.url = server.url("/ok");
    owned.setOwner(owner);
    owned.onComplete = [&](const HttpResponse&) { ownerCalled = true; };
    client->send(owned);

    HttpRequest cancelled;
    cancelled.url = server.url("/ok");
    cancelled.onComplete = [&](const HttpResponse&) { cancelledCalled = true; };
    uint64_t id = client->send(cancelled);

    // The queue has not been drained since the sends, so neither completion can have run yet, even
    // if its reply is already in. Both must be dropped at delivery.
    owner.reset();
    client->cancel(id);
    // Shows that completions still get through; without it, a client that delivered nothing would
    // pass as well.
    HttpRequest control;
    control.url = server.url("/ok");
    control.onComplete = [&](const HttpResponse&) { controlCalled = true; };
    client->send(control);
    ASSERT_TRUE(drainUntil(queue, [&] { return controlCalled; }));
    // Let anything else that was on its way arrive.
    HttpRequest last = control;
    bool lastCalled = false;
    last.onComplete = [&](const HttpResponse&) { lastCalled = true; };
    client->send(last);
    ASSERT_TRUE(drainUntil(queue, [&] { return lastCalled; }));
    queue.drain();
    EXPECT_FALSE(ownerCalled);
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpClientTest, ShutdownJoinsTheWorkerAndDropsWhatIsStillRunning) {
    bool called = false;
    HttpRequest slow;
    slow.url = server.url("/slow");
    slow.onComplete = [&](const HttpResponse&) { called = true; };
    client->send(slow);
    // The reply is still held back here and released only afterwards, so a client that waited for
    // it would stall at this point.
    client.reset();  // joins; must not wait for the reply
    server.releaseSlow();
    // The queue outlives the client; a completion left in it would run now and set the flag.
    queue.drain();
    EXPECT_FALSE(called);
}

TEST(HttpClient, ReachabilityCanBePinned) {
    eng::MainThreadQueue queue;
    HttpClient client(queue, {});
    // The answer depends on the machine and is ignored; once an override is set, it alone decides.
    client.isNetworkReachable();  // whatever the machine says; it must not crash
    client.setReachableOverride(false);
    EXPECT_FALSE(client.isNetworkReachable());
    client.setReachableOverride(true);
    EXPECT_TRUE(client.isNetworkReachable());
}
