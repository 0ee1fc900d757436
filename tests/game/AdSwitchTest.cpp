/*
 * Checks how AdSwitch asks a host whether adverts may be shown and what the app does with the
 * answer. Two of the tests run a whole app in an AppHarness, one waiting for replies from a
 * loopback server and one checking that nothing is asked; the others call AdSwitch::address() and
 * AdSwitch::readReply() directly. Several swap the Diagnostics sink for a lambda that writes to a
 * local vector, so the previous sink goes back before that vector dies.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/AdSwitch.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/HttpResponse.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"
#include "engine/platform/Platform.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackPort.h"

namespace {

// Serves config/config.json with one status and body.
class SwitchServer : public LoopbackHttpServer {
public:
    // Both lambdas capture by value, because requests are answered after the constructor's
    // arguments are gone.
    SwitchServer(int status, std::string body)
        : LoopbackHttpServer([status, body = std::move(body)](httplib::Server& s) {
              s.Get("/config/config.json", [status, body](const httplib::Request&, httplib::Response& res) {
                  res.status = status;
                  res.set_content(body, "application/json");
              });
          }) {}
};

// A loopback port that nobody listens on.
std::string closedHost() {
    // The bind yields a free port number; listen() is not called and the socket is closed, so a
    // connection to it should be refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = bindToFreeLoopbackPort(fd);
    close(fd);
    return "127.0.0.1:" + std::to_string(port);
}

TEST(AdSwitch, AddressByPlatform) {
    EXPECT_EQ(AdSwitch::address("android", "files.example.com"), "http://files.example.com/config/config.json");
    EXPECT_EQ(AdSwitch::address("ios", "files.example.com:8080"), "files.example.com:8080/config/config.json");
    for (const char* platform : {"mac", "windows", ""}) EXPECT_FALSE(AdSwitch::address(platform, "files.example.com"));
    // In turn: empty, with a path, with a scheme, with a query, an empty port, a port with a
    // letter, a space, no name before the port.
    for (const char* host : {"", "a/b", "http://x", "x?y", "x:", "x:12a", "x y", ":80"})
        EXPECT_FALSE(AdSwitch::address("android", host)) << host;
}

struct Reply {
    const char* name;
    bool serve;  // false: nobody listens
    int status;
    std::string body;
    bool storedBefore;              // "isCanShowAd" from an earlier run
    bool wantAllowed, wantStored;  // after the reply
};

TEST(AdSwitch, OnlyAValidReplyDecidesAndIsStored) {
    // A row whose reply does not count ends with adverts allowed and the stored value untouched:
    // the 404 after a stored false gives allowed true, stored false. The text "false" is not taken
    // for the boolean.
    const std::vector<Reply> replies = {
        {"200 false", true, 200, R"({"enabled": false, "other": 1})", true, false, false},
        {"200 true after a stored false", true, 200, R"({"enabled": true})", false, true, true},
        {"404", true, 404, R"({"enabled": false})", false, true, false},
        {"not JSON", true, 200, "enabled=false", true, true, true},
        {"text \"false\"", true, 200, R"({"enabled": "false"})", true, true, true},
        {"not an object", true, 200, "[false]", true, true, true},
        {"no server", false, 0, "", false, true, false},
    };
    for (const Reply& r : replies) {
        // Declared before the harness, so the server outlives the app that asks it.
        std::unique_ptr<SwitchServer> server;
        if (r.serve) server = std::make_unique<SwitchServer>(r.status, r.body);
        AppHarness h(nlohmann::json{{"adSwitchHost", server ? server->host() : closedHost()}});
        gametest::writeSounds(h.dir);
        // Written before start(), into the directory that the harness sets as dataDir, to stand
        // for an earlier run.
        h.dir.write("data/UserDefault.json", nlohmann::json{{"isCanShowAd", r.storedBefore}}.dump());

        std::vector<std::string> lines;
        auto previous = eng::Diagnostics::setSink([&](std::string_view l) {
            if (l.rfind("AdSwitch:", 0) == 0) lines.emplace_back(l);
        });
        MyApp& app = h.start();
        // Until a reply arrives adverts are allowed, even in the rows that stored false.
        EXPECT_TRUE(app.adsAllowed());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The reply comes over a real socket in real time, so the loop steps frames and sleeps
        // until a line starting with "AdSwitch:" shows up, for about 10 seconds at most.
        while (lines.empty() && std::chrono::steady_clock::now() < deadline) {
            h.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        h.frames(1);
        eng::Diagnostics::setSink(previous);
        EXPECT_FALSE(lines.empty()) << r.name;

        EXPECT_EQ(app.adsAllowed(), r.wantAllowed) << r.name;
        eng::UserDefaults stored(h.dir.file("data/UserDefault.json"));  // what reached the file
        // The default is the opposite of the wanted value, so a missing key fails too.
        EXPECT_EQ(stored.getBool("isCanShowAd", !r.wantStored), r.wantStored) << r.name;

        // Recording begins here, so that the count below is of calls made from showAd() on.
        h.platform().callLog().setRecording(true);
        app.showAd(1);
        EXPECT_EQ(gametest::takeCalls(h.platform().callLog()).size(), r.wantAllowed ? 1u : 0u) << r.name;
        h.stop();
    }
}

TEST(AdSwitch, ABadHostFromTheSettingsReachesTheConsoleOnlyEscaped) {
    std::vector<std::string> lines;
    auto previous = eng::Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(AdSwitch::address("android", "x\x1b[2J\x1b]0;owned\x07" + std::string(1000, 'x')));
    eng::Diagnostics::setSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("x\\x1b[2J"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find_first_of("\x1b\x07"), std::string::npos) << "a raw control reached the console";
    // The host is over 1000 characters long, so this bound shows that it was cut.
    EXPECT_LT(lines[0].size(), 300u);
}

TEST(AdSwitch, ARepliesTextReachesTheConsoleOnlyAsAShortEscapedExcerptAfterAFailedCheck) {
    std::vector<std::string> lines;
    auto previous = eng::Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
    eng::HttpResponse reply;
    reply.completed = true;
    reply.status = 200;
    reply.body = "\x1b[2J\x1b]0;pwned\x07<html>" + std::string(100000, 'x');
    // An optional holding false is itself true in a condition, so this passes only when there is
    // no answer at all; the next reply must give an answer, and that answer is false.
    EXPECT_FALSE(AdSwitch::readReply(reply));
    reply.body = R"({"enabled": false, "secret": "do not print"})";
    EXPECT_EQ(AdSwitch::readReply(reply), std::optional<bool>(false));
    eng::Diagnostics::setSink(previous);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\\x1b[2J"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << "a raw escape reached the console";
    EXPECT_EQ(lines[0].find('\x07'), std::string::npos);
    EXPECT_LT(lines[0].size(), 200u);
    EXPECT_EQ(lines[1].find("do not print"), std::string::npos) << "a valid reply is not printed: " << lines[1];
}

TEST(AdSwitch, TheDesktopBuildAsksNothingAndAllowsAdverts) {
    // The server would answer false, so adverts staying allowed with nothing stored shows that no
    // answer was used.
    SwitchServer server(200, R"({"enabled": false})");
    AppHarness h(nlohmann::json{{"adSwitchHost", server.host()}, {"platform", "mac"}});
    gametest::writeSounds(h.dir);
    MyApp& app = h.start();
    h.frames(30);
    EXPECT_TRUE(app.adsAllowed());
    EXPECT_FALSE(h.platform().userDefaults().has("isCanShowAd"));
    h.stop();
}

}  // namespace
