#pragma once
// The desktop rank server's one route: POST {base path}rankList_all/{board} with "identity" and
// "rows" (as form values or in the query), answered from the boards file, which is read again
// for every request so that edits show at once.
#include <string>

namespace httplib {
class Server;
}

namespace rankserver {

class RankServerHandler {
public:
    inline static const std::string kBasePath = "/rank/api/";

    explicit RankServerHandler(std::string boardsFile) : boardsFile_(std::move(boardsFile)) {}
    void install(httplib::Server& server) const;

private:
    std::string boardsFile_;
};

}  // namespace rankserver
