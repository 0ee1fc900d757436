/*
 * Shows a default picture and replaces it once a native avatar cache answers with a usable file
 * path. A request runs from refreshHead through the platform bridge to answered, which either
 * schedules another request, drops the path, or starts the fade that ends in swapTo. isRefresh_
 * marks that a file has been accepted, and from then on further requests and answers are ignored.
 */
#include "app/ui/WebSprite.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/core/Diagnostics.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Platform.h"

using namespace eng;

namespace {

constexpr float kFadeOutSeconds = 0.15f;
constexpr float kFadeInSeconds = 0.1f;
constexpr uint8_t kFadeInStart = 20;

}  // namespace

Ptr<WebSprite> WebSprite::create(const std::string& headUrl, const std::string& defaultHead, Size size) {
    return make<WebSprite>(headUrl, defaultHead, size);
}

WebSprite::WebSprite(const std::string& headUrl, const std::string& defaultHead, Size size)
    : headUrl_(headUrl), size_(size) {
    setName("WebSprite");
    // Lets a fade applied to this node reach the pictures, which are its children.
    setCascadeOpacityEnabled(true);
    auto picture = Sprite::create(defaultHead.empty() ? kDefaultHead : defaultHead);
    stretch(*picture);
    picture->setName("defaultHead");
    addChild(picture);
    defaultHead_ = picture.get();
}

void WebSprite::stretch(Sprite& picture) const {
    picture.setAnchorPoint({0, 0});
    picture.setPosition(0, 0);
    Size own = picture.getContentSize();
    // Each axis has its own scale, so the proportions may change: a 50 by 200 picture in a 100 by
    // 100 head gets 2 and 0.5. A picture without a size keeps its scale, which avoids dividing by
    // zero.
    if (own.width > 0 && own.height > 0) {
        picture.setScaleX(size_.width / own.width);
        picture.setScaleY(size_.height / own.height);
    }
}

void WebSprite::refreshHead() {
    if (isRefresh_ || headUrl_.empty()) return;
    getCacheImagePath(headUrl_);
}

void WebSprite::getCacheImagePath(const std::string& url) {
    // The answer may come after this sprite is gone. A weak reference neither keeps the sprite
    // alive nor leaves the callback with a dangling pointer.
    Weak<WebSprite> self(this);
    auto deliver = [self](const std::string& path) {
        if (Ptr<WebSprite> sprite = self.lock()) sprite->answered(path);
    };
    Platform& platform = app().platform();
    const std::string& name = platform.device().getPlatform();
    // On a platform not named here no request is sent, and the default picture stays.
    if (name == "ios" || name == "mac") {
        platform.ios().callStaticMethod(
            "TorvekOC", "getImageCachePath",
            IosArgs{{"headUrl", url},
                    {"listener", [deliver](const nlohmann::json& path) {
                         // An answer that is not a string is passed on as an empty path and so
                         // takes the retry route.
                         deliver(path.is_string() ? path.get<std::string>() : std::string());
                     }}});
    } else if (name == "android") {
        platform.android().callStaticMethod("HostActivity", "getImageCachePath", {url, AndroidArg(deliver)});
    }
}

void WebSprite::answered(const std::string& path) {
    if (isRefresh_) return;  // a second request was under way
    if (path.empty()) {
        askAgainLater();
        return;
    }
    // A refused path is not asked for again; only an empty answer leads to a retry.
    if (!isCachedAvatarPath(path)) {
        Diagnostics::print("avatar path outside the cache ignored: " + path);
        return;
    }
    showFile(path);
}

// Each empty answer leads to one more request, up to the bound; the default picture then stays.
void WebSprite::askAgainLater() {
    // The count is not reset, so the limit holds for the life of the sprite: five retries in total
    // after empty answers. The count also gives each scheduled retry its own key.
    if (retries_ >= kMaxRetries) return;
    ++retries_;
    Weak<WebSprite> self(this);
    scheduleOnce(
        [self](float) {
            if (Ptr<WebSprite> sprite = self.lock()) sprite->refreshHead();
        },
        kRetryPause, "askAgain" + std::to_string(retries_));
}

void WebSprite::showFile(const std::string& path) {
    // Set before the fade and not after the swap, so that a second answer arriving during the 0.15
    // seconds cannot start another swap.
    isRefresh_ = true;
    defaultHead_->runAction(FadeOut::create(kFadeOutSeconds));
    Weak<WebSprite> self(this);
    runAction(Sequence::create(DelayTime::create(kFadeOutSeconds), CallFunc::create([self, path] {
                                   if (Ptr<WebSprite> sprite = self.lock()) sprite->swapTo(path);
                               })));
}

void WebSprite::swapTo(const std::string& path) {
    if (defaultHead_) defaultHead_->removeFromParent();
    // The parent's reference may have been the last one, so the raw pointer is cleared as soon as
    // the picture is removed.
    defaultHead_ = nullptr;
    auto picture = Sprite::create(path);
    stretch(*picture);
    picture->setOpacity(kFadeInStart);
    picture->setName("urlHead");
    addChild(picture);
    urlHead_ = picture.get();
    picture->runAction(FadeTo::create(kFadeInSeconds, 255));
}

bool WebSprite::isCachedAvatarPath(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(app().files().writablePath() + kCacheFolder).lexically_normal();
    // Normalising resolves parent steps before the folders are compared: with the cache at
    // /data/avatars/, the path /data/avatars/../x.png becomes /data/x.png and is refused.
    // /data/avatars/a.png passes, while a file in a subfolder does not. The comparison works on
    // the text of the path alone, so the file need not exist.
    const fs::path file = fs::path(path).lexically_normal();
    if (!file.is_absolute() || !file.has_filename() || file.filename() == "..") return false;
    return file.parent_path() == folder.parent_path();
}
