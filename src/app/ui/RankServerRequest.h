#pragma once
// The rank server's list request: a POST to the base address, "rankList_all/" and the board id,
// carrying the device identifier and the number of rows wanted. iOS and the desktop build send
// them as form values; Android writes them into the address. Every value is percent-encoded, so
// nothing from a data file or the device can change the path or add a parameter.
#include <optional>
#include <string>

#include "engine/platform/HttpRequest.h"

class RankServerRequest {
public:
    inline static const std::string kListPath = "rankList_all/";

    // The request for one board, or nothing on a platform without a route, for an empty board
    // id or one that is a dot step ("." or ".."), or for a base address that is not http:// or
    // https://.
    static std::optional<eng::HttpRequest> make(const std::string& platform, const std::string& baseAddress,
                                                const std::string& boardId, const std::string& deviceId, int rows);
};
