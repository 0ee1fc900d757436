#pragma once
// An HTTP server on a port of its own on 127.0.0.1 only, answering on a thread of its own from
// its making to its end.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class LoopbackHttpServer {
public:
    // `install` sets up the routes (and any option of the server) before it listens.
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& install) {
        install(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost, and the loop would never end.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return "http://" + host() + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
