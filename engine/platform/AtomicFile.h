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
    // On failure returns false and, when `error` is given, says why.
    static bool write(const std::string& path, std::string_view contents, std::string* error = nullptr);
    // The whole content of a regular file, or nothing.
    static std::optional<std::string> read(const std::string& path);
    // Copies a file that could not be read to "<path>.bad" (replacing an older one), so that the
    // next write does not destroy it.
    static bool keepAside(const std::string& path, std::string* error = nullptr);

    static std::string tempPathFor(const std::string& path) { return path + ".tmp"; }
    static std::string asidePathFor(const std::string& path) { return path + ".bad"; }
};

}  // namespace eng
