#pragma once
// A store's file that it could not read: kept aside (AtomicFile::keepAside) before the first
// write over it, so that no record is lost for good. Where every aside name is taken the write
// goes on (the kept copies are bounded); where nothing can keep the file, nothing is written over
// it. The store tells each cause once through its FailureReport.
#include <functional>
#include <string>
#include <utility>

#include "engine/platform/FailureReport.h"

namespace eng {

class UnreadableFile {
public:
    // `store` names the owner in its lines ("saved state"), `write` what it calls a write ("save").
    UnreadableFile(std::string store, std::string write) : store_(std::move(store)), write_(std::move(write)) {}

    void found() { pending_ = true; }
    void written() { pending_ = false; }

    // Before a write over `path`: true when the write may go on. A file nothing can keep goes to
    // `refused` with its cause; `keptAs` hears where a kept copy lies.
    bool clearTheWay(const std::string& path, FailureReport& failures,
                     const std::function<void(const std::string& cause)>& refused,
                     const std::function<void(const std::string& keptAs)>& keptAs = nullptr);

private:
    std::string store_;
    std::string write_;
    bool pending_ = false;
};

}  // namespace eng
