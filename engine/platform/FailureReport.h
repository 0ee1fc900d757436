#pragma once
// Tells of a failing file once per cause: a save that fails again for the same reason says
// nothing more, so a full disk gives one line, not one a save. A success forgets the causes, so a
// failure after it is told again.
#include <set>
#include <string>

namespace eng {

class FailureReport {
public:
    // True when `cause` has not been told since the last success: the caller tells it now.
    bool isNew(const std::string& cause) { return told_.insert(cause).second; }
    void succeeded() { told_.clear(); }

private:
    std::set<std::string> told_;
};

}  // namespace eng
