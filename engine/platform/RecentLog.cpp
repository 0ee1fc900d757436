/*
 * Bounded log whose push() drops the oldest entry when full; a limit of 0 returns early, since
 * pop_front() on an empty deque is undefined.
 */
#include "engine/platform/RecentLog.h"

namespace eng {

void RecentLog::push(nlohmann::ordered_json entry) {
    if (limit_ == 0) return;
    if (entries_.size() == limit_) entries_.pop_front();
    entries_.push_back(std::move(entry));
}

nlohmann::ordered_json RecentLog::take() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto& entry : entries_) out.push_back(std::move(entry));
    entries_.clear();
    return out;
}

}  // namespace eng
