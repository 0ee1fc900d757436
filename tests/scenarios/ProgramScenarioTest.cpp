// The program itself, run as a player or a CI job would run it: wrong set-ups stop it before the
// record is touched, signals and `quit` end it at once, and a failed script line fails the run.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "platform/TempDir.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::string kSettings = std::string(TORVEK_SOURCE_DIR) + "/settings.json";
// Start-up on a loaded machine can be slow; only what the test is about has a tight deadline.
constexpr auto kStartUp = 30s;

// Parses the file afresh on each call, so a test can erase or change keys in its own copy and
// write that to its temporary folder while the shipped file stays as it is.
json shippedSettings() {
    std::ifstream in(kSettings);
    return json::parse(in);
}

// Callers rely on this order: the value of `--script` sits at index 1, where "-" stands for
// standard input and a test can put a file path instead. The data folder is fixed inside `dir`, so
// two runs with the same `dir` work on the same record.
std::vector<std::string> flags(const TempDir& dir, const std::string& settings, const std::string& platform = "mac") {
    return {"--script", "-", "--settings", settings, "--data-dir", dir.file("data"), "--platform", platform,
            "--clock", "2026-12-26T10:00:00"};
}

// Gives -1 when the program outlives `kStartUp`; neither an exit status nor 128 + a signal number
// can be -1, so a hang is not mistaken for a result.
int runQuit(const TempDir& dir, const std::string& settings) {
    auto status = ProgramRun::runToEnd(flags(dir, settings), "frames 2\nquit\n", dir.file("stderr.txt"), kStartUp);
    return status.value_or(-1);
}

// Accepts connections into its backlog and never answers.
struct SilentServer {
    int fd = -1;
    // Stays 0 when bind, listen or getsockname fails, so a test has to check it before use.
    int port = 0;
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port in `a` is left zero, which lets the system pick a free one; getsockname then
        // writes the chosen port back into `a`.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), size) == 0 && ::listen(fd, 8) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port = ntohs(a.sin_port);
    }
    // The socket must stay open for as long as the program runs, so the server is declared before
    // the run that connects to it.
    ~SilentServer() { ::close(fd); }
};

TEST(ProgramScenario, NoWrongSetUpCostsTheRecord) {
    TempDir dir;
    // This first run creates the record that the later steps compare with byte for byte.
    ASSERT_EQ(runQuit(dir, kSettings), 0) << dir.read("stderr.txt");
    const std::string original = dir.read("data/gameTKData.txt");
    ASSERT_FALSE(original.empty());

    // A mistyped settings file, and one without the keys, stop the program before anything is read.
    json noKeys = shippedSettings();
    noKeys.erase("gameStateEncryption");
    noKeys.erase("gameStateEncryptionXxtea");
    dir.write("nokeys.json", noKeys.dump());
    struct Case {
        std::string settings, says;
    };
    for (const Case& c : {Case{dir.file("mistyped.json"), "no such settings file"},
                          Case{dir.file("nokeys.json"), "\"gameStateEncryption\" is missing"}}) {
        EXPECT_EQ(runQuit(dir, c.settings), 2);
        std::string err = dir.read("stderr.txt");
        // The message has to name the settings file at fault as well as the reason.
        EXPECT_NE(err.find(c.settings), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(dir.read("data/gameTKData.txt"), original);
        EXPECT_FALSE(dir.exists("data/gameTKData.txt.bad"));
    }

    // Keys of the right form but not the record's: the record is kept aside, and the next right
    // run keeps the other file beside it instead of over it.
    json otherKeys = shippedSettings();
    otherKeys["gameStateEncryption"] = "abcdef";
    otherKeys["gameStateEncryptionXxtea"] = "1234";
    dir.write("otherkeys.json", otherKeys.dump());
    // Keys that do not fit the record are no start-up error: the run ends with 0, unlike the
    // status 2 above.
    EXPECT_EQ(runQuit(dir, dir.file("otherkeys.json")), 0);
    // The record now in place was written under the other keys, so the right keys cannot read it
    // either. It goes to `.bad.1`, because `.bad` already holds the original.
    EXPECT_EQ(runQuit(dir, kSettings), 0);
    EXPECT_EQ(dir.read("data/gameTKData.txt.bad"), original);
    EXPECT_TRUE(dir.exists("data/gameTKData.txt.bad.1"));
}

TEST(ProgramScenario, ASignalEndsAHeadlessRunWithinASecond) {
    struct Case {
        int signal;
        const char* waitingOn;  // what the run is doing when the signal comes
    };
    // The empty case leaves the program waiting on an open input pipe. The expected statuses are
    // 128 + 15 = 143 for SIGTERM and 128 + 2 = 130 for SIGINT.
    for (const Case& c : {Case{SIGTERM, "frames 99999999999\n"}, Case{SIGINT, "frames 99999999999\n"},
                          Case{SIGTERM, ""}}) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " during \"" + c.waitingOn + "\"");
        TempDir dir;
        ProgramRun run(flags(dir, kSettings), dir.file("stderr.txt"));
        ASSERT_TRUE(run.started());
        run.write(std::string("scene\n") + c.waitingOn);
        // The answer to `scene` shows that start-up is over, so the one second below measures only
        // the reaction to the signal.
        ASSERT_TRUE(run.readLine(kStartUp)) << dir.read("stderr.txt");
        run.signal(c.signal);
        EXPECT_EQ(run.wait(1s), 128 + c.signal) << dir.read("stderr.txt");
    }
}

TEST(ProgramScenario, QuitNeverWaitsForARequestInFlight) {
    SilentServer server;
    ASSERT_GT(server.port, 0);
    TempDir dir;
    json settings = shippedSettings();
    settings["adSwitchHost"] = "127.0.0.1:" + std::to_string(server.port);
    // Far longer than the one second allowed after `quit`, so an exit that waited for the request
    // to time out would fail the test.
    settings["httpTimeoutSeconds"] = 60;
    dir.write("s.json", settings.dump());
    ProgramRun run(flags(dir, dir.file("s.json"), "android"), dir.file("stderr.txt"));
    ASSERT_TRUE(run.started());
    run.write("frames 30\nscene\n");
    ASSERT_TRUE(run.readLine(kStartUp)) << dir.read("stderr.txt");
    run.write("quit\n");
    EXPECT_EQ(run.wait(1s), 0) << dir.read("stderr.txt");
    EXPECT_EQ(dir.read("stderr.txt").find("AdSwitch"), std::string::npos) << "the request had ended already";
}

TEST(ProgramScenario, AScriptWithABadLineExitsWithOne) {
    struct Case {
        const char* script;
        int status;
    };
    // In the second case the bad line is followed by good ones and a `quit`, and the status must
    // still be 1.
    for (const Case& c : {Case{"frames 2\nscene\nquit\n", 0}, Case{"frames 2\njump\nframes 2\nquit\n", 1},
                          Case{"native noSuchGlobal 1\nquit\n", 1}}) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        dir.write("script.txt", c.script);
        std::vector<std::string> args = flags(dir, kSettings);
        // Replaces the "-" from `flags`, so the script comes from the file and standard input
        // stays empty.
        args[1] = dir.file("script.txt");
        EXPECT_EQ(ProgramRun::runToEnd(args, "", dir.file("stderr.txt"), kStartUp), c.status)
            << dir.read("stderr.txt");
    }
}

// The width and height a PNG file's header gives, or zeros.
std::pair<uint32_t, uint32_t> pngSize(const std::string& file) {
    // Width and height are bytes 16 to 19 and 20 to 23, after the 8-byte signature and the length
    // and type of the first chunk; a shorter file cannot hold both.
    if (file.size() < 24) return {0, 0};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        // The most significant byte comes first: 00 00 02 80 gives 2 * 256 + 128 = 640. The cast
        // keeps a byte of 0x80 or more from being sign-extended over the bits already gathered.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(file[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST(ProgramScenario, TheScreenIsA16To9PhoneUnlessTheFlagNamesAnother) {
    TempDir dir;
    json noScreen = shippedSettings();
    // Without the setting the program must fall back to the same 640 by 1136 that the shipped file
    // leads to.
    noScreen.erase("screen");
    dir.write("noscreen.json", noScreen.dump());
    struct Case {
        std::string settings;
        std::vector<std::string> more;
        uint32_t width, height;
    };
    for (const Case& c : {Case{kSettings, {}, 640, 1136}, Case{dir.file("noscreen.json"), {}, 640, 1136},
                          Case{kSettings, {"--screen", "640x960"}, 640, 960},
                          Case{kSettings, {"--screen", "768x1024"}, 768, 1024}}) {
        // `more` is either empty or a flag and its value, so index 1 is the size.
        SCOPED_TRACE(c.settings + (c.more.empty() ? "" : " " + c.more[1]));
        std::vector<std::string> args = flags(dir, c.settings);
        args.insert(args.end(), c.more.begin(), c.more.end());
        ProgramRun run(args, dir.file("stderr.txt"));
        ASSERT_TRUE(run.started());
        run.write("frames 2\nscene\nshot " + dir.file("shot.png") + "\nquit\n");
        auto scene = run.readLine(kStartUp);
        ASSERT_TRUE(scene) << dir.read("stderr.txt");
        // Waiting for the exit first makes sure the picture is completely written before it is
        // read below.
        EXPECT_EQ(run.wait(kStartUp), 0) << dir.read("stderr.txt");
        json root = json::parse(*scene)["root"];
        EXPECT_EQ(root["w"], c.width) << "these screens are as many design points as pixels";
        EXPECT_EQ(root["h"], c.height);
        EXPECT_EQ(pngSize(dir.read("shot.png")), std::make_pair(c.width, c.height));
    }
}

}  // namespace
