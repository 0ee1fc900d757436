#include "engine/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

bool fail(std::string* error, const std::string& what, int code = errno) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

bool writeAll(int fd, std::string_view contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

std::filesystem::path folderOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void syncDirectoryOf(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A temporary of its own beside `path`, created anew (O_EXCL never opens an existing name, nor
// follows a link planted there) and locked for as long as it is open, so that no other writer
// takes it for one left by a dead writer. -1 on failure, with errno set.
int createTemp(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> serial{0};
    const std::string prefix = AtomicFile::tempPrefixFor(path) + "-" + std::to_string(::getpid()) + "-";
    for (int tries = 0; tries < 100; ++tries) {
        temp = prefix + std::to_string(serial++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Removes one temporary name of a file when it is stale: a file no live writer holds (its writer
// died before the rename), a link (removed, never followed) or an empty folder. A folder with
// something in it is left; the writes never use its name anyway.
void clearIfStale(const std::string& name) {
    struct stat there {};
    if (::lstat(name.c_str(), &there) != 0) return;
    if (S_ISDIR(there.st_mode)) {
        ::rmdir(name.c_str());
        return;
    }
    if (!S_ISREG(there.st_mode)) {
        ::unlink(name.c_str());
        return;
    }
    // For writing: a network file system locks only such files. One this user may not open is left.
    int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    // Still the same file under that name, and its writer is gone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == there.st_ino &&
        opened.st_dev == there.st_dev)
        ::unlink(name.c_str());
    ::close(fd);
}

bool isTempName(const std::string& name, const std::string& prefix) {
    return name.compare(0, prefix.size(), prefix) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '-');
}

void clearStaleTemps(const std::string& path) {
    const std::string prefix = std::filesystem::path(AtomicFile::tempPrefixFor(path)).filename().string();
    const std::filesystem::path folder = folderOf(path);
    std::error_code ec;
    std::vector<std::string> stale;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isTempName(name, prefix)) stale.push_back((folder / name).string());
    }
    for (const std::string& name : stale) clearIfStale(name);
}

// Writes and flushes the whole text into a fresh temporary and renames it over `path`; nothing
// is left behind on failure. `gone` is set when the temporary vanished before its rename (another
// writer took it for a stale one in the instant before it was locked): worth one more try.
bool writeOnce(const std::string& path, std::string_view contents, std::string* error, bool& gone) {
    gone = false;
    std::string temp;
    int fd = createTemp(path, temp);
    if (fd < 0) return fail(error, "cannot write " + path);
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        gone = code == ENOENT && ::access(folderOf(path).c_str(), F_OK) == 0;
        fail(error, "cannot replace " + path, code);
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    if (!ok) {
        fail(error, "cannot write " + path);
        ::unlink(temp.c_str());
    }
    ::close(fd);  // after the rename: the lock guards the temporary to the end
    return ok;
}

// Appends the rest of the file; false on a read error or when it grows past `maxBytes`.
bool readAll(int fd, std::string& out, size_t maxBytes, int& code) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        if (n == 0) return true;
        if (out.size() + size_t(n) > maxBytes) {
            code = EFBIG;
            return false;
        }
        out.append(buffer, size_t(n));
    }
}

// Streams `in` into `out` without holding it in memory.
bool copyAll(int in, int out, const std::string& path, std::string* error) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(error, "cannot read " + path);
        if (n == 0) return ::fsync(out) == 0 || fail(error, "cannot copy " + path);
        if (!writeAll(out, std::string_view(buffer, size_t(n)))) return fail(error, "cannot copy " + path);
    }
}

// A copy of the file in a fresh temporary, named in `temp`; nothing is left behind on failure.
bool copyToTemp(const std::string& path, std::string& temp, std::string* error) {
    int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return fail(error, "cannot read " + path);
    int out = createTemp(path, temp);
    if (out < 0) {
        fail(error, "cannot copy " + path);
        ::close(in);
        return false;
    }
    bool ok = copyAll(in, out, path, error);
    ::close(in);
    if (::close(out) != 0 && ok) ok = fail(error, "cannot copy " + path);
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Gives `from` the first free aside name of `path`; link() never replaces an existing name, so
// an earlier copy always survives. 0 on success, else the errno of the last try (EEXIST: every
// name is taken).
int linkAside(const std::string& from, const std::string& path, std::string* keptAs) {
    for (int copy = 0; copy < AtomicFile::kMaxAsideCopies; ++copy) {
        std::string aside = AtomicFile::asidePathFor(path, copy);
        if (::link(from.c_str(), aside.c_str()) == 0) {
            syncDirectoryOf(aside);
            if (keptAs) *keptAs = aside;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Moves a name to `aside` unless that name is taken; where the file system cannot say so in the
// rename itself, the name is looked at first.
int renameIfFree(const std::string& from, const std::string& aside) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) == 0) return EEXIST;
    return ::rename(from.c_str(), aside.c_str()) == 0 ? 0 : errno;
}

// The file itself moved to the first free aside name: the last way to keep a file this process
// may neither link nor read, or a name that is not a file at all. Same results as linkAside.
int moveAside(const std::string& path, std::string* keptAs) {
    for (int copy = 0; copy < AtomicFile::kMaxAsideCopies; ++copy) {
        std::string aside = AtomicFile::asidePathFor(path, copy);
        int code = renameIfFree(path, aside);
        if (code == 0) {
            syncDirectoryOf(aside);
            if (keptAs) *keptAs = aside;
            return 0;
        }
        if (code != EEXIST) return code;
    }
    return EEXIST;
}

// The aside name that already is `path` itself, linked there by an earlier keepAside whose
// save never replaced the file (the program was killed, or the write failed).
std::optional<std::string> asideNameOf(const std::string& path) {
    struct stat file {};
    if (::lstat(path.c_str(), &file) != 0) return std::nullopt;
    for (int copy = 0; copy < AtomicFile::kMaxAsideCopies; ++copy) {
        std::string aside = AtomicFile::asidePathFor(path, copy);
        struct stat kept {};
        if (::lstat(aside.c_str(), &kept) == 0 && kept.st_dev == file.st_dev && kept.st_ino == file.st_ino)
            return aside;
    }
    return std::nullopt;
}

// A copy of the file under an aside name: 0, EEXIST when every name is taken, another errno when
// the copy could not be kept, -1 when it could not even be made (`error` says why).
int copyAside(const std::string& path, std::string* error, std::string* keptAs) {
    std::string temp;
    if (!copyToTemp(path, temp, error)) return -1;
    int copied = linkAside(temp, path, keptAs);
    ::unlink(temp.c_str());
    return copied;
}

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view contents, std::string* error) {
    clearStaleTemps(path);
    // Another writer may take a temporary for a stale one in the instant between its creation and
    // its lock; that costs a write, never the file, so a few more tries always get through.
    bool gone = false;
    bool ok = writeOnce(path, contents, error, gone);
    for (int tries = 1; !ok && gone && tries < 16; ++tries) ok = writeOnce(path, contents, error, gone);
    if (ok) syncDirectoryOf(path);
    return ok;
}

bool AtomicFile::makeFolder(const std::string& folder, std::string* error) {
    std::string name = std::filesystem::path(folder).lexically_normal().string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (::mkdir(name.c_str(), 0755) != 0 && errno != EEXIST) return fail(error, "cannot make the folder " + name);
    struct stat there {};
    if (::lstat(name.c_str(), &there) != 0) return fail(error, "cannot make the folder " + name);
    if (S_ISDIR(there.st_mode)) return true;
    if (error)
        *error = name + " is not a folder (" + (S_ISLNK(there.st_mode) ? "a link" : "a file") +
                 "); nothing is written into it";
    return false;
}

AtomicFile::Aside AtomicFile::keepAside(const std::string& path, std::string* error, std::string* keptAs) {
    auto allTaken = [&] {
        if (error)
            *error = "cannot keep a copy of " + path + ": " + std::to_string(kMaxAsideCopies) +
                     " copies are kept aside already (" + asidePathFor(path) + " to " +
                     asidePathFor(path, kMaxAsideCopies - 1) + ")";
        return Aside::AllNamesTaken;
    };
    // Kept already: another copy would only use up the bounded names.
    if (auto kept = asideNameOf(path)) {
        if (keptAs) *keptAs = *kept;
        return Aside::Kept;
    }
    // A second name for the file itself keeps it whole, whatever its size; the next write
    // renames a new file over the old name only.
    int linked = linkAside(path, path, keptAs);
    if (linked == 0) return Aside::Kept;
    if (linked == EEXIST) return allTaken();
    // Where the file cannot be linked (another owner, a file system without links): a copy.
    int copied = copyAside(path, error, keptAs);
    if (copied == 0) return Aside::Kept;
    if (copied == EEXIST) return allTaken();
    // Neither linked nor read (another owner's file), or not a file: the name itself moves aside.
    int moved = moveAside(path, keptAs);
    if (moved == 0) return Aside::Kept;
    if (moved == EEXIST) return allTaken();
    fail(error, "cannot keep " + path + " aside", moved);
    return Aside::Failed;
}

std::optional<std::string> AtomicFile::read(const std::string& path, std::string* error, size_t maxBytes) {
    // O_NONBLOCK: a named pipe in place of the file must not hang the open (regular files
    // ignore it).
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(error, "cannot read " + path);
        return std::nullopt;
    }
    struct stat info {};
    std::string out;
    bool ok = false;
    int code = 0;
    if (::fstat(fd, &info) != 0) {
        code = errno;
    } else if (!S_ISREG(info.st_mode)) {
        code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else if (uint64_t(info.st_size) > maxBytes) {
        code = EFBIG;
    } else {
        out.reserve(size_t(info.st_size));
        ok = readAll(fd, out, maxBytes, code);
    }
    ::close(fd);
    if (!ok) {
        if (code == EFBIG) {
            if (error) *error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            fail(error, "cannot read " + path, code);
        }
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
