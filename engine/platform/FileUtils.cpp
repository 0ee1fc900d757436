/*
 * Resolves asset names by trying the search paths in the order they were added, and reads the file
 * found through AtomicFile. Existence tests and reads both go through fullPathForFilename(), so
 * they agree on which file a name means. Nothing is cached, so each lookup asks the file system
 * again. The writable folder is kept apart and is not searched unless it is also added as a search
 * path.
 */
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string takeSdlString(char* s) {
    if (!s) return {};
    std::string out = s;
    SDL_free(s);
    return out;
}

bool isRegularFile(const fs::path& p) {
    // With an error_code the test does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A relative name as a path that stays inside whatever folder it is joined to, or nothing.
std::optional<fs::path> containedRelative(const std::string& name) {
    // A NUL inside the name would cut it short once it is passed on as a C string.
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    // Normalising folds inner ".." parts and leaves the surplus at the front: "a/../b" becomes
    // "b", while "a/../../b" becomes "../b". Checking the first part is therefore enough.
    fs::path p = fs::path(name).lexically_normal();
    if (p.empty() || p == ".") return std::nullopt;
    auto first = p.begin();
    if (first != p.end() && *first == "..") return std::nullopt;
    return p;
}

}  // namespace

FileUtils::FileUtils() : FileUtils(executableDirectory()) {}

FileUtils::FileUtils(std::string baseDirectory) : baseDirectory_(withSlash(std::move(baseDirectory))) {}

std::string FileUtils::executableDirectory() {
    std::string dir = takeSdlString(SDL_GetBasePath());
    if (dir.empty()) {
        std::error_code ec;
        // Without a base path from SDL, the working directory stands in.
        dir = fs::current_path(ec).string();
    }
    return withSlash(dir);
}

std::string FileUtils::defaultWritablePath() {
    return withSlash(takeSdlString(SDL_GetPrefPath("torvek", "torvek")));
}

void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty()) return;
    fs::path p(path);
    if (p.is_relative()) p = fs::path(baseDirectory_) / p;
    std::string dir = withSlash(p.lexically_normal().string());
    // A repeated folder keeps its first place in the order. The paths are normalised by now, so
    // "res" and "./res/" compare equal.
    for (const auto& existing : searchPaths_)
        if (existing == dir) return;
    searchPaths_.push_back(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    if (fs::path(name).is_absolute()) return isRegularFile(name) ? name : std::string();
    auto relative = containedRelative(name);
    if (!relative) return {};
    for (const auto& dir : searchPaths_) {
        fs::path candidate = fs::path(dir) / *relative;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::readFile(const std::string& name, std::string* error) const {
    std::string full = fullPathForFilename(name);
    // The reason used when no path was found; a failing read gets the chance to replace it.
    std::string why = "file not found: " + name;
    std::optional<std::string> data;
    if (!full.empty()) data = AtomicFile::read(full, &why);
    if (!data && popupNotify_) Diagnostics::print(why);
    if (!data && error) *error = why;
    return data;
}

bool FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::path dir = fs::absolute(path, ec).lexically_normal();
    fs::create_directories(dir, ec);
    // The folder's presence decides, not the result of creating it, so an existing folder is fine.
    // On failure the previous writable path stays.
    if (!fs::is_directory(dir, ec)) {
        Diagnostics::print("cannot create the data folder " + path);
        return false;
    }
    writablePath_ = withSlash(dir.string());
    return true;
}

}  // namespace eng
