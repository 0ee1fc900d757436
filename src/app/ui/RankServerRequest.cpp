/*
 * Builds the request for one board's list, or returns nothing when an input cannot give a usable
 * address. The platform name decides whether the parameters travel as form values or in the
 * address.
 */
#include "app/ui/RankServerRequest.h"

#include "engine/platform/HttpClient.h"

namespace {

bool isWebAddress(const std::string& base) {
    // rfind with position 0 tests the prefix alone; the match is case-sensitive.
    return base.rfind("http://", 0) == 0 || base.rfind("https://", 0) == 0;
}

}  // namespace

std::optional<eng::HttpRequest> RankServerRequest::make(const std::string& platform, const std::string& baseAddress,
                                                        const std::string& boardId, const std::string& deviceId,
                                                        int rows) {
    // "." and ".." stay as they are when escaped, and would step the path instead of naming a board.
    if (boardId.empty() || boardId == "." || boardId == ".." || !isWebAddress(baseAddress)) return std::nullopt;
    eng::HttpRequest request;
    request.method = eng::HttpRequest::Method::Post;
    // The parts are joined without a separator, so the base address has to end with its own slash.
    request.url = baseAddress + kListPath + eng::HttpClient::escape(boardId);
    if (platform == "ios" || platform == "mac") {
        request.values = {{"identity", deviceId}, {"rows", std::to_string(rows)}};
    } else if (platform == "android") {
        request.url += "?identity=" + eng::HttpClient::escape(deviceId) + "&rows=" + std::to_string(rows);
    } else {
        return std::nullopt;
    }
    return request;
}
