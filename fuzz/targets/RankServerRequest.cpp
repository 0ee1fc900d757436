// The rank list's request built from a board id and a device identifier of any content (the
// board id comes from a data file, the identifier from the device), on each platform with a
// route. The address is the base, "rankList_all/" and one path segment that is not a dot step;
// every value arrives percent-encoded, so none adds a path step or a parameter.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/ui/RankServerRequest.h"

namespace {

const std::string kBase = "http://127.0.0.1:8765/rank/api/";

bool encoded(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') continue;
        if (c != '%' || i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

void check(const std::string& platform, const std::string& board, const std::string& device, int rows) {
    auto request = RankServerRequest::make(platform, kBase, board, device, rows);
    if (!request) return;
    const std::string head = kBase + RankServerRequest::kListPath;
    if (request->url.compare(0, head.size(), head) != 0) std::abort();
    std::string rest = request->url.substr(head.size());
    std::string query;
    if (platform == "android") {
        const size_t q = rest.find('?');
        if (q == std::string::npos) std::abort();
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
        const std::string expected = "&rows=" + std::to_string(rows);
        if (query.compare(0, 9, "identity=") != 0 || query.size() < 9 + expected.size() ||
            query.compare(query.size() - expected.size(), expected.size(), expected) != 0 ||
            !encoded(query.substr(9, query.size() - 9 - expected.size())))
            std::abort();
    } else if (request->values.size() != 2) {
        std::abort();
    }
    if (rest.empty() || rest == "." || rest == ".." || !encoded(rest)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    // The board id, then after a NUL byte the device identifier; the last four bytes the rows.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\0');
    const std::string board = text.substr(0, cut);
    const std::string device = cut == std::string::npos ? "" : text.substr(cut + 1);
    int rows = 50;
    if (size >= 4) std::memcpy(&rows, data + size - 4, 4);
    for (const char* platform : {"android", "ios", "mac", "linux"}) check(platform, board, device, rows);
    return 0;
}
