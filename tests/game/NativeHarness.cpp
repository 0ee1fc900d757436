/*
 * Wires a device, an HTTP client, user defaults and both native bridges to one message queue for
 * tests, and answers native calls from a script while keeping the callbacks they carry.
 */
#include "game/NativeHarness.h"

#include <filesystem>

eng::NativeResult ScriptedNative::call(const eng::AndroidCall& call) {
    for (const auto& a : call.args)
        if (a.isCallback()) callbacks[call.methodName] = a.callback();
    return {};
}

eng::NativeResult ScriptedNative::call(const eng::IosCall& call) {
    if (call.args)
        for (const auto& [name, a] : *call.args)
            if (a.isListener()) listeners[call.methodName + " " + name] = a.listener();
    auto it = iosAnswers.find(call.methodName);
    // A method without a scripted answer gets a default result.
    return it == iosAnswers.end() ? eng::NativeResult{} : it->second;
}

NativeHarness::NativeHarness(AppHarness& h, const std::string& platform) {
    std::string data = h.dir.file("data/");
    std::filesystem::create_directories(data);
    log.setRecording(true);
    device = std::make_unique<eng::Device>(queue, eng::Device::Options{platform, "en", data});
    http = std::make_unique<eng::HttpClient>(queue, eng::HttpClient::Options{5, 65536});
    userDefaults = std::make_unique<eng::UserDefaults>(data + "UserDefault.json");
    android.setHandler(native);
    ios.setHandler(native);
    services.emplace(NativeServices{*device, android, ios, *http, *userDefaults});
    // The harness now points into this object, which must therefore outlive its use there.
    h.native = &*services;
    h.queue = &queue;
}

nlohmann::json NativeHarness::calls() {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& logged : log.take()) {
        nlohmann::json entry = nlohmann::json::parse(logged.dump());
        bool usual = (entry["platform"] == "android" && entry["class"] == "HostActivity") ||
                     (entry["platform"] == "ios" && entry["class"] == "TorvekOC");
        if (usual) entry.erase("class");
        out.push_back(entry);
    }
    return out;
}
