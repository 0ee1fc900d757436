#pragma once
// Asset files: search paths, full-path resolution, existence tests and whole-file reads; and the
// app's writable data folder.
//
// A relative name is looked up in every search path in turn and may not climb out of it with
// "..". An absolute name is used as it stands. Relative search paths are taken from the base
// directory, by default the folder of the running binary (so "res/" is the runnable tree's
// res/ whatever the working directory).
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    FileUtils();
    explicit FileUtils(std::string baseDirectory);

    // The running binary's folder, with a trailing '/'.
    static std::string executableDirectory();
    // The per-user data folder SDL suggests for this app, with a trailing '/'; "" if none.
    static std::string defaultWritablePath();

    void addSearchPath(const std::string& path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    const std::string& baseDirectory() const { return baseDirectory_; }

    // The full path of an existing regular file, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file (at most AtomicFile::kMaxReadBytes), or nothing; a missing or unreadable
    // file logs one line unless notices are off. `error` gets why not.
    std::optional<std::string> readFile(const std::string& name, std::string* error = nullptr) const;

    // Off: a missing file is not reported at all (the game switches this off at start).
    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

    // Creates the folder when it is missing; returns false if it cannot.
    bool setWritablePath(const std::string& path);
    // With a trailing '/'; "" until set.
    const std::string& writablePath() const { return writablePath_; }

private:
    std::string baseDirectory_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
};

}  // namespace eng
