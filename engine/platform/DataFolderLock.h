#pragma once
// Keeps a data folder to one running copy of the game, as profile-based desktop programs do: an
// advisory lock on the folder's lock file, held for the life of this object. The system releases
// it when the process ends, however it ends, so a crash leaves no stale lock; the file itself
// stays and is never read.
#include <string>

namespace eng {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "torvek.lock";

    enum class State {
        Held,        // this process holds the folder
        InUse,       // another process holds it
        Unavailable  // no lock can be taken here (a folder that cannot be written, say)
    };

    // `folder` ends in '/'.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why no lock was taken (empty while held).
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace eng
