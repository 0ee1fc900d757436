#include "engine/platform/AtomicFile.h"

#include <cerrno>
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

bool readAll(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, size_t(n));
    }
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
    std::string readError;
    auto contents = read(path, &readError);
    if (!contents) {
        if (error) *error = readError;
        return false;
    }
    std::string temp = tempPathFor(path);
    if (!writeTemp(temp, *contents, error)) return false;
    // link() never replaces an existing name, so an earlier copy always survives.
    for (int copy = 0; copy < kMaxAsideCopies; ++copy) {
        std::string aside = asidePathFor(path, copy);
        if (::link(temp.c_str(), aside.c_str()) == 0) {
            ::unlink(temp.c_str());
            syncDirectoryOf(aside);
            if (keptAs) *keptAs = aside;
            return true;
        }
        if (errno != EEXIST) {
            fail(error, "cannot keep a copy as " + aside);
            ::unlink(temp.c_str());
            return false;
        }
    }
    ::unlink(temp.c_str());
    if (error)
        *error = "cannot keep a copy of " + path + ": " + std::to_string(kMaxAsideCopies) +
                 " copies are kept aside already (" + asidePathFor(path) + " to " +
                 asidePathFor(path, kMaxAsideCopies - 1) + ")";
    return false;
}

std::optional<std::string> AtomicFile::read(const std::string& path, std::string* error) {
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
    } else {
        ok = readAll(fd, out);
        code = errno;
    }
    ::close(fd);
    if (!ok) {
        fail(error, "cannot read " + path, code);
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
