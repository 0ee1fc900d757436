/*
 * Connects the HTTP route to the boards: each request loads the file, picks the board from the
 * path and sends the answer as JSON. An unreadable file gives status 500, while an unknown board
 * is an ordinary reply with success false.
 */
#include "rankserver/RankServerHandler.h"

#include <httplib.h>

#include <charconv>

#include "rankserver/RankBoards.h"

namespace rankserver {
namespace {

int rowsAsked(const httplib::Request& request) {
    const std::string text = request.get_param_value("rows");
    int rows = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
    // The whole text must be a number: "20" gives 20, but "20x" or nothing gives 50. Range limits
    // are left to answer().
    return error == std::errc() && end == text.data() + text.size() ? rows : 50;
}

}  // namespace

void RankServerHandler::install(httplib::Server& server) const {
    // Copied into the lambda, so the route keeps working after this handler is destroyed.
    const std::string file = boardsFile_;
    server.Post(kBasePath + "rankList_all/([0-9A-Za-z_-]{1,32})",
                [file](const httplib::Request& request, httplib::Response& response) {
                    auto boards = RankBoards::load(file);
                    if (!boards) {
                        response.status = 500;
                        response.set_content("{\"error\": \"the boards file cannot be read\"}", "application/json");
                        return;
                    }
                    nlohmann::json reply =
                        boards->answer(request.matches[1], request.get_param_value("identity"), rowsAsked(request));
                    response.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                         "application/json");
                });
}

}  // namespace rankserver
