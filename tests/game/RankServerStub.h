#pragma once
// A loopback stand-in for the rank server that answers the list route with a set status and body
// (after an optional pause, which ends early when the stand-in stops) and records what it was sent.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace gametest {

struct SeenRequest {
    std::string method, path, query, body, contentType;
    std::string identity, rows;  // as the server read them (form or query)
};

class RankServerStub {
public:
    RankServerStub(int status, std::string body, int pauseMs = 0)
        : server_([this, status, body = std::move(body), pauseMs](httplib::Server& s) {
              s.set_keep_alive_max_count(1);  // each reply closes its connection: no wait at stop
              s.Post(R"(/rank/api/rankList_all/(.*))",
                     [this, status, body, pauseMs](const httplib::Request& req, httplib::Response& res) {
                         record(req);
                         if (pauseMs) pause(pauseMs);
                         res.status = status;
                         res.set_content(body, "application/json");
                     });
          }) {}
    // Any other route set-up (the real handler).
    template <class Install>
    explicit RankServerStub(Install install)
        : server_([install](httplib::Server& s) {
              s.set_keep_alive_max_count(1);
              install(s);
          }) {}
    ~RankServerStub() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        pauseEnd_.notify_all();  // a paused reply need not hold the stop for the rest of its pause
    }
    std::string base() const { return server_.url("/rank/api/"); }
    std::vector<SeenRequest> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t mark = req.target.find('?');
        seen_.push_back({req.method, req.path, mark == std::string::npos ? "" : req.target.substr(mark + 1), req.body,
                         req.get_header_value("Content-Type"), req.get_param_value("identity"),
                         req.get_param_value("rows")});
    }
    void pause(int ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        pauseEnd_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    }
    std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::condition_variable pauseEnd_;
    bool stopping_ = false;
    LoopbackHttpServer server_;  // last: it stops before what its handlers touch goes
};

}  // namespace gametest
