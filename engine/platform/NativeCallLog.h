#pragma once
// The calls made into the native part, for the driver's "calls" query:
// [{"platform": "android", "class", "method", "args": [...], "signature"?}, ...] and, for the iOS
// bridge, {"platform": "ios", "class", "method", "args"?: {...}}. Callbacks show as "<callback>".
#include <mutex>

#include <nlohmann/json.hpp>

namespace eng {

class NativeCallLog {
public:
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    // Keys stay in the order written (platform, class, method, args, signature).
    void record(nlohmann::ordered_json entry);
    // The calls since the last take(), then forgets them.
    nlohmann::ordered_json take();

private:
    bool recording_ = false;
    std::mutex mutex_;
    nlohmann::ordered_json entries_ = nlohmann::ordered_json::array();
};

}  // namespace eng
