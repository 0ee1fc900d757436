/*
 * Builds the address of a remote on/off value, requests it once per call to start() and turns the
 * reply into an optional boolean. address() comes first, and when it yields nothing there is no
 * address to hand to start(). The reply goes through readReply(), and the caller's function runs
 * only if that finds a value.
 */
#include "app/AdSwitch.h"

#include <cctype>

#include "engine/core/Diagnostics.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"

namespace {

// Letters, digits, dots and dashes, with an optional ":port": nothing that could reach another
// path or another scheme.
bool isPlainHost(const std::string& host) {
    // The limit of 253 applies to the whole text, port included.
    if (host.empty() || host.size() > 253) return false;
    // Splitting at the first colon leaves a second one in the port, where the digit check refuses
    // it: "a:80:90" gives the port "80:90".
    size_t colon = host.find(':');
    std::string name = host.substr(0, colon);
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    if (colon == std::string::npos) return true;
    std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<std::string> AdSwitch::address(const std::string& platform, const std::string& host) {
    // Tested before the host, so another platform gets nothing without a console line.
    if (platform != "android" && platform != "ios") return std::nullopt;
    if (!isPlainHost(host)) {
        eng::Diagnostics::print("AdSwitch: the advert-switch host \"" + eng::TextExcerpt::of(host) + "\" is not a host name; no request");
        return std::nullopt;
    }
    std::string path = host + "/" + kFilePath;
    return platform == "android" ? "http://" + path : path;
}

std::optional<bool> AdSwitch::readReply(const eng::HttpResponse& response) {
    if (!response.completed) {
        eng::Diagnostics::print("AdSwitch: request failed, error " + std::to_string(response.errorCode) + ": " +
                                eng::TextExcerpt::of(response.errorMessage));
        return std::nullopt;
    }
    if (response.status != 200) {
        eng::Diagnostics::print("AdSwitch: status " + std::to_string(response.status));
        return std::nullopt;
    }
    auto document = eng::Json::decode(response.body);
    // A body that does not decode skips the lookup and ends in the same message as a missing
    // field.
    auto enabled = document ? eng::Json::getBool(*document, "enabled") : std::nullopt;
    // The reply comes from the network: only a short, escaped excerpt reaches the console.
    if (!enabled)
        eng::Diagnostics::print("AdSwitch: reply without a boolean \"enabled\": " + eng::TextExcerpt::of(response.body));
    else
        eng::Diagnostics::print(std::string("AdSwitch: enabled ") + (*enabled ? "true" : "false"));
    return enabled;
}

void AdSwitch::start(eng::HttpClient& http, const std::string& address, std::function<void(bool enabled)> onValue) {
    eng::HttpRequest request;
    request.url = address;
    request.setOwner(alive_);
    request.onComplete = [onValue = std::move(onValue)](const eng::HttpResponse& response) {
        // Tests whether a value is present, not the value itself, so a reply of false still
        // reaches onValue.
        if (auto enabled = readReply(response)) onValue(*enabled);
    };
    http.send(std::move(request));
}
