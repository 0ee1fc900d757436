#include "engine/platform/UnreadableFile.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"

namespace eng {

bool UnreadableFile::clearTheWay(const std::string& path, FailureReport& failures,
                                 const std::function<void(const std::string&)>& refused,
                                 const std::function<void(const std::string&)>& keptAs) {
    std::error_code ec;
    if (!pending_ || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    std::string error;
    std::string kept;
    switch (AtomicFile::keepAside(path, &error, &kept)) {
    case AtomicFile::Aside::Kept:
        if (keptAs) keptAs(kept);
        pending_ = false;
        return true;
    case AtomicFile::Aside::AllNamesTaken:
        if (failures.isNew(error)) Diagnostics::print(store_ + ": " + error + "; the " + write_ + " replaces it");
        return true;
    case AtomicFile::Aside::Failed:
        break;
    }
    refused(error);
    return false;
}

}  // namespace eng
