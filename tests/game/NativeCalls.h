#pragma once
// The calls a run made into the native part, for comparing with expected tables: the call log's
// entries since the last take, without "class" where it is the platform's own class (HostActivity
// on Android, TorvekOC on iOS). A call sent to the other platform's class keeps it, so it never
// matches an expected entry.
#include <nlohmann/json.hpp>

#include "engine/platform/NativeCallLog.h"

namespace gametest {

inline nlohmann::json takeCalls(eng::NativeCallLog& log) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& logged : log.take()) {
        nlohmann::json entry = nlohmann::json::parse(logged.dump());
        bool own = (entry["platform"] == "android" && entry["class"] == "HostActivity") ||
                   (entry["platform"] == "ios" && entry["class"] == "TorvekOC");
        if (own) entry.erase("class");
        out.push_back(std::move(entry));
    }
    return out;
}

inline nlohmann::json androidCall(const std::string& method, nlohmann::json args) {
    return {{"platform", "android"}, {"method", method}, {"args", std::move(args)}};
}

inline nlohmann::json androidCallback(const std::string& method) {
    return {{"platform", "android"}, {"method", method}, {"args", {"<callback>"}}, {"signature", "(I)V"}};
}

inline nlohmann::json iosCall(const std::string& method, std::optional<nlohmann::json> args = std::nullopt) {
    nlohmann::json e = {{"platform", "ios"}, {"method", method}};
    if (args) e["args"] = *args;
    return e;
}

}  // namespace gametest
