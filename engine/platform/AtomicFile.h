#pragma once
// Whole-file writes that never leave half a file behind: the text goes to a temporary file of its
// own beside the target ("<path>.tmp-<pid>-<n>", created anew, never through a link), is flushed
// to disk and then renamed over the old file, so a crash, a failed write or a second writer keeps
// the previous file whole.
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

    enum class Aside {
        Kept,           // under an aside name (or it was already)
        AllNamesTaken,  // every aside name holds an earlier copy; nothing more is kept
        Failed,         // it could be neither linked, copied nor moved aside
    };

    // On failure returns false and, when `error` is given, says why. What an earlier writer left at
    // this file's temporary names (a temporary no live writer holds, a link, an empty folder) is
    // cleared first.
    static bool write(const std::string& path, std::string_view contents, std::string* error = nullptr);
    // The whole content of a regular file of at most `maxBytes`, or nothing (and, when `error` is
    // given, why not).
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr,
                                           size_t maxBytes = kMaxReadBytes);
    // Keeps a file that could not be read, whole, under the first free name of
    // asidePathFor(path, 0..9), never over an earlier copy, so that the next write does not
    // destroy it: a second name for it, else a copy, else the file itself moved there. A file that
    // already has one of those names (kept by an earlier call whose write never replaced it) is
    // not kept twice. `keptAs` gets the name used.
    static Aside keepAside(const std::string& path, std::string* error = nullptr, std::string* keptAs = nullptr);

    // Makes `folder` (its parent exists) when it is missing, for files written into it; false, and
    // why in `error`, when the name is taken by anything but a folder, a link to one included, so
    // that nothing is written through a link planted there.
    static bool makeFolder(const std::string& folder, std::string* error = nullptr);

    // Every temporary name of `path` starts with this.
    static std::string tempPrefixFor(const std::string& path) { return path + ".tmp"; }
    static std::string asidePathFor(const std::string& path, int copy = 0) {
        return path + ".bad" + (copy == 0 ? std::string() : "." + std::to_string(copy));
    }
};

}  // namespace eng
