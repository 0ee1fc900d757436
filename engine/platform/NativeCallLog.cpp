/*
 * Appends entries to a JSON array under a mutex while recording is on, and take() hands over the
 * array and starts afresh.
 */
#include "engine/platform/NativeCallLog.h"

namespace eng {

void NativeCallLog::record(nlohmann::ordered_json entry) {
    if (!recording_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(std::move(entry));
}

nlohmann::ordered_json NativeCallLog::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::ordered_json out = std::move(entries_);
    // Moving from a JSON value leaves null, so without this reset an idle log would return null,
    // not [].
    entries_ = nlohmann::ordered_json::array();
    return out;
}

}  // namespace eng
