#pragma once
// Whole-file writes that never leave half a file behind: the text goes to "<path>.tmp", is
// flushed to disk and then renamed over the old file, so a crash or a failed write keeps the
// previous file whole.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // Copies kept of files that could not be read: "<path>.bad", then ".bad.1" to ".bad.9".
    static constexpr int kMaxAsideCopies = 10;
    // A record, a settings or a data file larger than this is not read: it counts as unreadable.
    static constexpr size_t kMaxReadBytes = size_t(8) << 20;

    // On failure returns false and, when `error` is given, says why.
    static bool write(const std::string& path, std::string_view contents, std::string* error = nullptr);
    // The whole content of a regular file of at most `maxBytes`, or nothing (and, when `error` is
    // given, why not).
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr,
                                           size_t maxBytes = kMaxReadBytes);
    // Keeps a file that could not be read, whole, under the first free name of
    // asidePathFor(path, 0..9), never over an earlier copy, so that the next write does not
    // destroy it. A file that already has one of those names (kept by an earlier call whose write
    // never replaced it) is not kept twice. `keptAs` gets the name used.
    static bool keepAside(const std::string& path, std::string* error = nullptr, std::string* keptAs = nullptr);

    static std::string tempPathFor(const std::string& path) { return path + ".tmp"; }
    static std::string asidePathFor(const std::string& path, int copy = 0) {
        return path + ".bad" + (copy == 0 ? std::string() : "." + std::to_string(copy));
    }
};

}  // namespace eng
