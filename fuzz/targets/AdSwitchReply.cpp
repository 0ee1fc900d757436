// The advert switch's reply body of any content, read as the game reads a status-200 reply of
// "config/config.json"; and the same text as the host the request goes to. A value comes only
// from a JSON object with a boolean `enabled`, and is that boolean; an address is the plain
// host and the file's path, never another path or scheme.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AdSwitch.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/Json.h"

namespace {

bool plainHost(const std::string& host) {
    if (host.empty()) return false;
    const size_t colon = host.find(':');
    for (size_t i = 0; i < host.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(host[i]);
        const bool ok = i < colon ? (std::isalnum(c) || c == '.' || c == '-') : (i == colon || std::isdigit(c));
        if (!ok) return false;
    }
    return colon != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::HttpResponse response;
    response.completed = true;
    response.status = 200;
    response.body = text;
    if (auto enabled = AdSwitch::readReply(response)) {
        auto document = eng::Json::decode(text);
        if (!document || !document->is_object()) std::abort();
        if (eng::Json::getBool(*document, "enabled") != enabled) std::abort();
    }

    const std::string tail = "/" + AdSwitch::kFilePath;
    for (const char* platform : {"android", "ios"}) {
        auto address = AdSwitch::address(platform, text);
        if (!address) continue;
        const std::string head = std::string(platform) == "android" ? "http://" : "";
        if (*address != head + text + tail || !plainHost(text)) std::abort();
    }
    return 0;
}
