/*
 * Gives a test an HTTP address whose connections open and then end without an answer. The
 * constructor binds and listens before it starts the accepting thread, so a client can connect as
 * soon as the object exists.
 */
#pragma once
// A port on 127.0.0.1 that accepts each connection and closes it at once, without a word, until
// the server goes.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/LoopbackPort.h"

class ClosingServer {
public:
    ClosingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        port_ = bindToFreeLoopbackPort(fd_);
        listen(fd_, 4);
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = accept(fd_, nullptr, nullptr);
                if (c >= 0) close(c);
            }
        });
    }
    ~ClosingServer() {
        // Set before the shutdown that wakes the waiting accept, so the loop sees it on its next
        // check and the join can return.
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    ClosingServer(const ClosingServer&) = delete;
    ClosingServer& operator=(const ClosingServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
