#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {
namespace {

// Opened for writing where it can be (a network file system locks only such files), else for
// reading (a lock file this user may not write).
int openOnce(const std::string& path) {
    const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | flags, 0644);
    return fd;
}

// The lock file, never through a link planted at its name (the link is removed instead: it is
// only a name in the game's own folder).
int openLockFile(const std::string& path) {
    int fd = openOnce(path);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) fd = openOnce(path);
    return fd;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + kFileName;
    fd_ = openLockFile(path);
    if (fd_ < 0) {
        error_ = "cannot lock the data folder " + folder + " (" + kFileName + "): " + std::strerror(errno);
        return;
    }
    int locked = 0;
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    const int code = errno;
    state_ = code == EWOULDBLOCK ? State::InUse : State::Unavailable;
    error_ = state_ == State::InUse
                 ? "the data folder " + folder + " is in use by another copy of the game"
                 : "cannot lock the data folder " + folder + ": " + std::strerror(code);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
