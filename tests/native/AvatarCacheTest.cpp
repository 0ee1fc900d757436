#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Diagnostics.h"
#include "native/AvatarCache.h"
#include "native/StandinFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

// A PNG signature followed by plain text: enough for the cache to keep it, though no decoder could
// draw it.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "a tiny avatar";

// Serves kPng, a web page or a 404 by path. The query isn't part of req.path, so /face.png?v=2
// gets the same picture under another URL.
class AvatarServer {
public:
    std::string url(const std::string& path) const { return server_.url(path); }
    // Atomic because the server's thread counts while the test reads. It is declared before
    // server_, so it exists before the first request can arrive and outlives the server.
    std::atomic<int> hits{0};

private:
    LoopbackHttpServer server_{[this](httplib::Server& s) {
        s.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            if (req.path == "/face.png" || req.path.ends_with("up.png")) res.set_content(kPng, "image/png");
            else if (req.path == "/page.html") res.set_content("<html></html>", "text/html");
            else res.status = 404;
        });
    }};
};

struct AvatarCacheTest : StandinFixture {
    AvatarServer server;

    // Asks through the Android bridge and waits for the one answer.
    std::optional<std::string> ask(const std::string& url) {
        // Each turn runs a frame, which drains the queue the answer arrives through, and sleeps a
        // little so the fetch can get on. No answer within ten seconds gives nullopt, and so do
        // two answers by the time the loop ends.
        Answers got;
        android("getImageCachePath", {url, keep(got)});
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.texts.empty() && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (got.texts.size() != 1) return std::nullopt;
        return got.texts[0];
    }
};

TEST_F(AvatarCacheTest, OnlyHttpAndHttpsUrlsAreFetched) {
    build();
    for (std::string url : {"", "ftp://host/face.png", "file:///etc/passwd", "javascript:alert(1)", "/etc/passwd",
                            "http://", "http://host/a b.png", "data:image/png;base64,AAAA", "../face.png"}) {
        EXPECT_EQ(ask(url), "") << url;
    }
    EXPECT_EQ(server.hits, 0);
    // The scheme is matched without regard to case, so capitals alone don't get a URL refused.
    EXPECT_TRUE(AvatarCache::isFetchable("HTTPS://host/face.png"));
}

TEST_F(AvatarCacheTest, ARefusedUrlReachesTheConsoleOnlyEscaped) {
    build();
    std::vector<std::string> lines;
    auto previous = eng::Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(ask("ftp://\x1b[2J\x1b]0;owned\x07" + std::string(1000, 'x')), "");
    // The sink goes back before the assertions: it writes into the local lines, and a failed
    // ASSERT would return with it still installed.
    eng::Diagnostics::setSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\\x1b[2J"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find_first_of("\x1b\x07"), std::string::npos) << "a raw control reached the console";
    // The URL is over 1000 characters long, so a line under 300 shows that it is cut as well as
    // escaped.
    EXPECT_LT(lines[0].size(), 300u);
}

TEST_F(AvatarCacheTest, APictureIsFetchedOnceAndKeptUnderTheHashOfItsUrl) {
    build();
    std::string url = server.url("/face.png");
    auto path = ask(url);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, standin.core->avatars().pathFor(url));
    EXPECT_TRUE(standin.core->avatars().contains(*path));
    EXPECT_EQ(dir.read("avatars/" + std::filesystem::path(*path).filename().string()), kPng);
    EXPECT_EQ(ask(url), path);
    EXPECT_EQ(server.hits, 1) << "the second answer comes from the cache";

    // Two requests while the fetch runs share it.
    std::string other = server.url("/face.png?v=2");
    Answers a, b;
    android("getImageCachePath", {other, keep(a)});
    // One request comes over each bridge, so the sharing has to happen in the cache behind both.
    // The count goes from 1 to 2: one fetch for the first URL and one for this new one.
    ios("getImageCachePath", eng::IosArgs{{"headUrl", other}, {"listener", keepValue(b)}});
    while (a.texts.empty() || b.values.empty()) frames(1);
    EXPECT_EQ(server.hits, 2);
    EXPECT_EQ(a.texts[0], b.values[0].get<std::string>());
}

TEST_F(AvatarCacheTest, NoPictureIsWrittenThroughALinkInPlaceOfTheFolder) {
    build();
    std::filesystem::create_directory(dir.file("elsewhere"));
    // The link is in place before the first fetch, where the cache would otherwise have its own
    // folder. The request must fail with an empty answer, leaving the target empty and the link as
    // it was.
    std::filesystem::create_directory_symlink(dir.file("elsewhere"), dir.file("avatars"));
    EXPECT_EQ(ask(server.url("/face.png")), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("elsewhere")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("avatars")));
}

TEST_F(AvatarCacheTest, FailedFetchesAndNonPicturesAnswerEmpty) {
    build();
    // The first fails by its status, 404. The second succeeds as a request but brings HTML, so the
    // status alone can't decide what is kept.
    for (std::string path : {"/missing.png", "/page.html"}) EXPECT_EQ(ask(server.url(path)), "") << path;
    EXPECT_FALSE(dir.exists("avatars") && !std::filesystem::is_empty(dir.file("avatars")));
}

TEST_F(AvatarCacheTest, NoPathLeavesTheCacheFolder) {
    build();
    AvatarCache& cache = standin.core->avatars();
    // The dots in the URL must not reach the file name: the picture is kept, but at a path inside
    // the folder.
    auto path = ask(server.url("/../../up.png"));
    ASSERT_TRUE(path);
    EXPECT_TRUE(cache.contains(*path)) << *path;
    // contains() also refuses the folder itself and paths that start with it but climb out again,
    // so comparing the beginning of the path would not be enough.
    for (const std::string& p : std::vector<std::string>{cache.folder() + "../scores.json", cache.folder() + "x/../../y.img", "/etc/passwd",
                          cache.folder(), cache.folder() + "..", "avatars/a.img"})
        EXPECT_FALSE(cache.contains(p)) << p;
    EXPECT_TRUE(cache.contains(cache.folder() + "0123456789abcdef.img"));
}

}  // namespace
