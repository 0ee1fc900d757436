#pragma once
// The remote advert switch: once per run the game fetches "config/config.json" from the maker's
// file host, and its boolean `enabled` decides whether adverts are requested for the rest of the
// run. Only a status-200 reply holding a JSON object with a boolean `enabled` counts; anything
// else is printed (a reply only as a short, escaped excerpt) and changes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class HttpClient;
struct HttpResponse;
}  // namespace eng

class AdSwitch {
public:
    inline static const std::string kFilePath = "config/config.json";
    inline static const std::string kUserDefaultKey = "isCanShowAd";

    AdSwitch() = default;
    AdSwitch(const AdSwitch&) = delete;
    AdSwitch& operator=(const AdSwitch&) = delete;

    // "http://HOST/config/config.json" on Android, "HOST/config/config.json" on iOS, nothing on
    // every other platform or for a host that is not a plain host name (with an optional port).
    static std::optional<std::string> address(const std::string& platform, const std::string& host);

    // `enabled` of a valid reply; nothing (and the reason on the console) otherwise.
    static std::optional<bool> readReply(const eng::HttpResponse& response);

    // Sends the request; `onValue` runs later on the main thread with a valid reply's value. A
    // completion arriving after this object is gone is dropped.
    void start(eng::HttpClient& http, const std::string& address, std::function<void(bool enabled)> onValue);

private:
    // The requests' owner: their completions are dropped once it is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
