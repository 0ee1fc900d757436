#pragma once
// An avatar picture: a default picture at once and, when its owner asks (refreshHead), the
// avatar file that the native avatar cache makes of the URL, cross-faded in. Both pictures are
// stretched to the given size with their lower-left corner at the node's position. An empty
// answer (no file yet) is asked again a few times after a pause; a path outside the cache folder
// is never loaded. Late answers reach only a sprite that still exists.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/base/Node.h"

namespace eng {
class Sprite;
}

class WebSprite : public eng::Node {
public:
    static constexpr const char* kDefaultHead = "common/ic_rank_head_default.png";
    static constexpr const char* kCacheFolder = "avatars/";  // in the writable folder
    static constexpr int kMaxRetries = 5;
    static constexpr float kRetryPause = 1.0f;

    // `defaultHead` "" means the game's default avatar picture.
    static eng::Ptr<WebSprite> create(const std::string& headUrl, const std::string& defaultHead, eng::Size size);
    WebSprite(const std::string& headUrl, const std::string& defaultHead, eng::Size size);

    // Asks for the avatar file unless it came already or there is no URL.
    void refreshHead();
    eng::Size getHeadSize() const { return size_; }
    bool isRefresh() const { return isRefresh_; }
    int retries() const { return retries_; }
    eng::Sprite* defaultHead() const { return defaultHead_; }
    eng::Sprite* urlHead() const { return urlHead_; }

    // True for a path naming a file directly inside the avatar cache folder.
    static bool isCachedAvatarPath(const std::string& path);

private:
    void getCacheImagePath(const std::string& url);
    void answered(const std::string& path);
    void askAgainLater();
    void showFile(const std::string& path);
    void swapTo(const std::string& path);
    void stretch(eng::Sprite& picture) const;

    std::string headUrl_;
    eng::Size size_;
    bool isRefresh_ = false;
    int retries_ = 0;
    // Children of this sprite: they live exactly as long as it does (or until swapped).
    eng::Sprite* defaultHead_ = nullptr;
    eng::Sprite* urlHead_ = nullptr;
};
