/*
 * Answers a picture request from disk when the file is there, and otherwise by one download shared
 * by its callers. getImageCachePath parks each callback in waiting_ under its URL; the request's
 * completion runs finish, which checks and stores the bytes, and answerAll then empties that URL's
 * queue. A failed download, a body of another kind or a failed write all end as an empty path with
 * nothing stored, so a later request tries again.
 */
#include "native/AvatarCache.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/HttpClient.h"

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: stable across runs and builds.
uint64_t hashOf(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    // The bytes are taken unsigned because a negative char would sign-extend and flip the high
    // bits of h.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// PNG, JPEG or GIF: the pictures the engine can show.
bool looksLikeImage(const std::string& bytes) {
    // rfind with position 0 can match only at the start, so this tests prefixes without searching
    // the whole body.
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || bytes.rfind("\xff\xd8\xff", 0) == 0 ||
           bytes.rfind("GIF8", 0) == 0;
}

}  // namespace

// `dataFolder` must end with a separator, as "avatars/" is appended directly. Normalising keeps
// the trailing slash that contains() compares against.
AvatarCache::AvatarCache(eng::HttpClient& http, std::string dataFolder)
    : http_(http), folder_(fs::path(dataFolder + "avatars/").lexically_normal().string()) {}

bool AvatarCache::isFetchable(const std::string& url) {
    size_t rest;
    if (startsWithNoCase(url, "http://")) rest = 7;
    else if (startsWithNoCase(url, "https://")) rest = 8;
    else return false;
    if (url.size() == rest || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
    return true;
}

std::string AvatarCache::pathFor(const std::string& url) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(hashOf(url)));
    return folder_ + name;
}

bool AvatarCache::contains(const std::string& path) const {
    fs::path p = fs::path(path).lexically_normal();
    // Normalising first resolves dots: "avatars/../a.img" becomes "a.img", whose parent is no
    // longer the folder. A file in a subfolder fails too, and the folder itself has an empty
    // filename.
    return p.parent_path().string() + "/" == folder_ && !p.filename().empty() && p.filename() != "..";
}

std::string AvatarCache::checked(const std::string& path) const {
    if (path.empty() || contains(path)) return path;
    eng::Diagnostics::print("stand-in: avatar path outside the cache refused: " + path);
    return "";
}

void AvatarCache::getImageCachePath(const std::string& url, Answer answer) {
    if (!isFetchable(url)) {
        eng::Diagnostics::print("stand-in: avatar URL refused (http and https only): " + eng::TextExcerpt::of(url));
        answer("");
        return;
    }
    std::string path = pathFor(url);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        answer(checked(path));
        return;
    }
    // The callback is queued before the size is tested, so the first caller sees 1 and sends the
    // request, while later ones see 2 or more and just wait.
    auto& queue = waiting_[url];
    queue.push_back(std::move(answer));
    if (queue.size() > 1) return;  // a fetch is under way

    eng::HttpRequest request;
    request.url = url;
    request.setOwner(alive_);
    request.onComplete = [this, url](const eng::HttpResponse& response) { finish(url, response); };
    http_.send(std::move(request));
}

void AvatarCache::finish(const std::string& url, const eng::HttpResponse& response) {
    std::string path;
    if (!response.ok()) {
        eng::Diagnostics::print("stand-in: avatar fetch failed (" +
                                (response.completed ? "status " + std::to_string(response.status)
                                                    : response.errorMessage) +
                                "): " + url);
    } else if (!looksLikeImage(response.body)) {
        eng::Diagnostics::print("stand-in: avatar is not a PNG, JPEG or GIF picture: " + url);
    } else {
        std::string error;
        path = pathFor(url);
        // A link in place of the folder would carry the pictures elsewhere.
        if (!eng::AtomicFile::makeFolder(folder_, &error) || !eng::AtomicFile::write(path, response.body, &error)) {
            eng::Diagnostics::print("stand-in: cannot keep the avatar: " + error);
            path.clear();
        }
    }
    answerAll(url, checked(path));
}

void AvatarCache::answerAll(const std::string& url, const std::string& path) {
    auto it = waiting_.find(url);
    if (it == waiting_.end()) return;
    // The queue is moved out and its entry erased before any callback runs, since a callback may
    // ask for the same URL again and change waiting_. It would then find no entry and start a
    // fresh queue.
    std::vector<Answer> answers = std::move(it->second);
    waiting_.erase(it);
    for (auto& a : answers) a(path);
}
