#pragma once
// The avatar cache: turns an avatar URL into a local image file. Only http and https URLs are
// fetched; a file is named by a hash of its URL, so nothing in the URL can choose where it goes,
// and only paths inside the cache folder are ever answered. One fetch runs per URL at a time;
// every request for it waits for that fetch.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
struct HttpResponse;
}  // namespace eng

class AvatarCache {
public:
    using Answer = std::function<void(const std::string& path)>;  // "" = no file

    AvatarCache(eng::HttpClient& http, std::string dataFolder);

    // Answers the cached file's path at once when there is one; otherwise fetches the picture
    // and answers when the fetch ends. A URL that is not http or https is answered "" at once.
    void getImageCachePath(const std::string& url, Answer answer);

    static bool isFetchable(const std::string& url);
    // Where the picture of `url` is kept (whether or not it is there).
    std::string pathFor(const std::string& url) const;
    // True for a path that names a file directly inside the cache folder.
    bool contains(const std::string& path) const;
    const std::string& folder() const { return folder_; }

private:
    void finish(const std::string& url, const eng::HttpResponse& response);
    void answerAll(const std::string& url, const std::string& path);
    std::string checked(const std::string& path) const;

    eng::HttpClient& http_;
    std::string folder_;
    std::map<std::string, std::vector<Answer>> waiting_;  // by URL
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
