#pragma once
// Loopback stand-ins for the rank server: one that answers the list route with a set status and
// body (after an optional pause) and records what it was sent, and one that accepts a
// connection and closes it without a word. Both listen on 127.0.0.1 only.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

struct SeenRequest {
    std::string method, path, query, body, contentType;
    std::string identity, rows;  // as the server read them (form or query)
};

class RankServerStub {
public:
    RankServerStub(int status, std::string body, int pauseMs = 0) {
        server_.Post(R"(/rank/api/rankList_all/(.*))",
                     [this, status, body, pauseMs](const httplib::Request& req, httplib::Response& res) {
                         {
                             std::lock_guard<std::mutex> lock(mutex_);
                             std::string query;
                             for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
                             seen_.push_back({req.method, req.path, req.target.find('?') == std::string::npos
                                                                        ? ""
                                                                        : req.target.substr(req.target.find('?') + 1),
                                              req.body, req.get_header_value("Content-Type"),
                                              req.get_param_value("identity"), req.get_param_value("rows")});
                         }
                         if (pauseMs) pause(pauseMs);
                         res.status = status;
                         res.set_content(body, "application/json");
                     });
        start();
    }
    // Any other route set-up (the real handler).
    template <class Install>
    explicit RankServerStub(Install install) {
        install(server_);
        start();
    }
    ~RankServerStub() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        pauseEnd_.notify_all();  // a paused reply need not hold the stop for the rest of its pause
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/rank/api/"; }
    std::vector<SeenRequest> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void pause(int ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        pauseEnd_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    }
    void start() {
        server_.set_keep_alive_max_count(1);  // each reply closes its connection: no wait at stop
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::condition_variable pauseEnd_;
    bool stopping_ = false;
};

// Accepts connections on a loopback port and closes each at once.
class ClosingServer {
public:
    ClosingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 4);
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = accept(fd_, nullptr, nullptr);
                if (c >= 0) close(c);
            }
        });
    }
    ~ClosingServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/rank/api/"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace gametest
