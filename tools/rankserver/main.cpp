// rankserver --boards FILE [--host 127.0.0.1] [--port 8765]
// Serves the in-app leaderboard's list request from a boards file (see RankBoards.h). It listens
// on the loopback address unless told otherwise.
#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "rankserver/RankBoards.h"
#include "rankserver/RankServerHandler.h"

namespace {

// Lets the signal handler, which receives only a signal number, reach the server that lives in
// main.
httplib::Server* running = nullptr;

void stop(int) {
    if (running) running->stop();
}

int usage() {
    std::cerr << "usage: rankserver --boards FILE [--host 127.0.0.1] [--port 8765]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string boards, host = "127.0.0.1";
    int port = 8765;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--boards") boards = value;
        else if (flag == "--host") host = value;
        else if (flag == "--port") port = std::atoi(value.c_str());
        else return usage();
    }
    // Flags come in pairs after the program name, so an even argc means one lacks its value. A
    // port that is not a number becomes 0 through atoi and is refused here too.
    if (argc % 2 == 0 || boards.empty() || port <= 0 || port > 65535) return usage();
    // Only a check at startup: the result is dropped, since requests load the file themselves.
    if (!rankserver::RankBoards::load(boards)) {
        std::cerr << "rankserver: cannot read the boards file " << boards << "\n";
        return 1;
    }
    httplib::Server server;
    rankserver::RankServerHandler(boards).install(server);
    // Set before the handlers are installed, so a signal finds the server.
    running = &server;
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    std::cout << "rankserver: http://" << host << ":" << port << rankserver::RankServerHandler::kBasePath << std::endl;
    // Blocks while serving. After stop() it returns true and the program exits with 0.
    if (!server.listen(host, port)) {
        std::cerr << "rankserver: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    return 0;
}
