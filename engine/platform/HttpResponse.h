#pragma once
// The outcome of one HTTP request, as its completion sees it.
#include <string>

namespace eng {

struct HttpResponse {
    // Error codes besides libcurl's own (CURLcode values).
    static constexpr int kReplyTooLarge = 63;  // same number as CURLE_FILESIZE_EXCEEDED

    bool completed = false;  // a reply arrived, whatever its status
    long status = 0;         // the HTTP status; 0 when not completed
    std::string body;        // the reply text; empty when not completed
    int errorCode = 0;       // 0 when completed, otherwise why not (a libcurl code)
    std::string errorMessage;

    bool ok() const { return completed && status == 200; }
};

}  // namespace eng
