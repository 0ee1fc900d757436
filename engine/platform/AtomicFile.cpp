#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes the rename itself durable; a failure here loses nothing already written.
void syncDirectoryOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (dir.empty()) dir = std::filesystem::current_path(ec);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The whole text in "<path>.tmp", flushed to disk; nothing is left behind on failure.
bool writeTemp(const std::string& temp, std::string_view contents, std::string* error) {
    // O_EXCL is not used: a temp file left by a crash is simply replaced. O_NOFOLLOW keeps a
    // planted link from redirecting the write.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot create " + temp);
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, "cannot write " + temp, code);
    }
    return true;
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

// Streams a file into "<temp>" without holding it in memory.
bool copyToTemp(const std::string& path, const std::string& temp, std::string* error) {
    int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return fail(error, "cannot read " + path);
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        fail(error, "cannot create " + temp);
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    int code = 0;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            code = errno;
            if (!ok) fail(error, "cannot read " + path, code);
            break;
        }
        if (!writeAll(out, std::string_view(buffer, size_t(n)))) {
            ok = false;
            fail(error, "cannot write " + temp);
            break;
        }
    }
    if (ok && ::fsync(out) != 0) ok = fail(error, "cannot write " + temp);
    ::close(in);
    if (::close(out) != 0 && ok) ok = fail(error, "cannot write " + temp);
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

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view contents, std::string* error) {
    std::string temp = tempPathFor(path);
    if (!writeTemp(temp, contents, error)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        fail(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool AtomicFile::keepAside(const std::string& path, std::string* error, std::string* keptAs) {
    auto allTaken = [&] {
        if (error)
            *error = "cannot keep a copy of " + path + ": " + std::to_string(kMaxAsideCopies) +
                     " copies are kept aside already (" + asidePathFor(path) + " to " +
                     asidePathFor(path, kMaxAsideCopies - 1) + ")";
        return false;
    };
    // Kept already: another copy would only use up the bounded names.
    if (auto kept = asideNameOf(path)) {
        if (keptAs) *keptAs = *kept;
        return true;
    }
    // A second name for the file itself keeps it whole, whatever its size; the next write
    // renames a new file over the old name only.
    int linked = linkAside(path, path, keptAs);
    if (linked == 0) return true;
    if (linked == EEXIST) return allTaken();
    // Where the file cannot be linked (another owner, a file system without links): a copy.
    std::string temp = tempPathFor(path);
    if (!copyToTemp(path, temp, error)) return false;
    int copied = linkAside(temp, path, keptAs);
    ::unlink(temp.c_str());
    if (copied == EEXIST) return allTaken();
    if (copied != 0) return fail(error, "cannot keep a copy of " + path, copied);
    return true;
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
