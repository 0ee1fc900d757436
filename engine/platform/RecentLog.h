#pragma once
// The latest entries of a log that nothing may ever read: past its limit the oldest entry goes,
// so a long run that never asks keeps a bounded amount.
#include <cstddef>
#include <deque>

#include <nlohmann/json.hpp>

namespace eng {

class RecentLog {
public:
    explicit RecentLog(size_t limit) : limit_(limit) {}

    void push(nlohmann::ordered_json entry);
    // The entries kept (a JSON array, oldest first), then forgets them.
    nlohmann::ordered_json take();

private:
    size_t limit_;
    std::deque<nlohmann::ordered_json> entries_;
};

}  // namespace eng
