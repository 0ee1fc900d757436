#pragma once
// Binds a TCP socket to a port on 127.0.0.1 that the system picks free; returns that port.
#include <netinet/in.h>
#include <sys/socket.h>

inline int bindToFreeLoopbackPort(int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}
