/*
 * Keeps each share as a numbered text file, with a copy of its screenshot beside it when that is a
 * PNG. save picks a free number, writes the picture first and the text last, so the text names a
 * picture only once it has been written. A picture that cannot be read or copied is left out; only
 * a failure to make the folder or write the text gives no result.
 */
#include "native/ShareStore.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"

namespace fs = std::filesystem;

namespace {

// The picture's bytes when it is a regular PNG file.
std::optional<std::string> pngAt(const std::string& path) {
    static const std::string kMagic = "\x89PNG\r\n\x1a\n";
    // A screen capture of the largest screen is far above the cap for data files.
    constexpr size_t kMaxPictureBytes = size_t(64) << 20;
    auto bytes = eng::AtomicFile::read(path, nullptr, kMaxPictureBytes);
    // A file shorter than the signature simply compares unequal.
    if (bytes && bytes->compare(0, kMagic.size(), kMagic) == 0) return bytes;
    return std::nullopt;
}

}  // namespace

ShareStore::ShareStore(std::string dataFolder) : folder_(std::move(dataFolder) + "shares/") {}

std::string ShareStore::nextBaseName() const {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "share-%04d", n);
        std::error_code ec;
        // Only the .txt marks a number as taken, so a picture left by a share whose text failed is
        // overwritten by the next one. An error from exists() counts as free, which ends the loop.
        // Numbers past 9999 just grow wider, as in "share-10000".
        if (!fs::exists(folder_ + name + ".txt", ec)) return folder_ + name;
    }
}

std::optional<std::string> ShareStore::save(const std::string& title, const std::string& text, const std::string& mode,
                                            const std::string& screenshot) {
    std::string error;
    // A link in place of the folder would carry the shares elsewhere.
    if (!eng::AtomicFile::makeFolder(folder_, &error)) {
        eng::Diagnostics::print("stand-in: cannot keep the share: " + error);
        return std::nullopt;
    }
    std::string base = nextBaseName();
    std::string body = "title: " + title + "\ntext: " + text + "\nmode: " + mode + "\n";
    if (!screenshot.empty()) {
        if (auto png = pngAt(screenshot)) {
            if (!eng::AtomicFile::write(base + ".png", *png, &error))
                eng::Diagnostics::print("stand-in: cannot copy the screenshot: " + error);
            else body += "picture: " + fs::path(base + ".png").filename().string() + "\n";
        } else {
            eng::Diagnostics::print("stand-in: the shared picture is not a PNG file; shared without it");
        }
    }
    if (!eng::AtomicFile::write(base + ".txt", body, &error)) {
        eng::Diagnostics::print("stand-in: cannot keep the share: " + error);
        return std::nullopt;
    }
    eng::Diagnostics::print("stand-in: shared \"" + text + "\" (" + base + ".txt)");
    return base + ".txt";
}
