#pragma once
// HTTP over libcurl. Transfers run on one worker thread; each completion runs later on the main
// thread through the MainThreadQueue (never inside send()). A completion is dropped when its
// request was cancelled, its owner is gone, or the client has shut down. The worker is joined
// when the client goes away; transfers still running then (host lookups included) are aborted,
// so quitting never waits on the network.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/MainThreadQueue.h"

namespace eng {

class HttpClient {
public:
    struct Options {
        double timeoutSeconds = 15;
        int64_t maxReplyBytes = 1048576;
    };

    HttpClient(MainThreadQueue& queue, Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request and returns its id (for cancel()). Main thread.
    uint64_t send(HttpRequest request);
    // Its completion will not run (harmless for an id that is done or unknown). Main thread.
    void cancel(uint64_t id);

    // Whether the machine has a network connection (an interface other than loopback is up).
    bool isNetworkReachable() const;
    // Pins the answer of isNetworkReachable() (tests, the driver); nothing restores the real test.
    void setReachableOverride(std::optional<bool> reachable) { reachableOverride_ = reachable; }

    void shutdown();

    static std::string escape(const std::string& text);
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& values);

private:
    struct Transfer;
    void run();
    void start(std::unique_ptr<Transfer> transfer);
    void finish(Transfer& transfer, int result);

    MainThreadQueue& queue_;
    Options options_;
    std::shared_ptr<std::atomic<bool>> alive_;
    std::optional<bool> reachableOverride_;

    // Cancellation flags by request id; main thread only.
    std::map<uint64_t, std::weak_ptr<std::atomic<bool>>> cancelFlags_;
    uint64_t nextId_ = 1;

    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    bool stopping_ = false;

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> running_;  // worker thread only
    std::thread worker_;
};

}  // namespace eng
