/*
 * Drives the Android and iOS bridges and the table of named functions with fake native handlers. A
 * bridge passes each call to its handler, if it has one, and notes it in the log while recording
 * is on. Callback answers go onto the main queue, so the test sees them only after drain(). The
 * log is compared as JSON text, which also pins the order of the keys. Tests that install an error
 * handler or a diagnostics sink reset it to nullptr, because both are global and capture locals.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/CallbackGuard.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/GlobalFunctions.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Json.h"

using namespace eng;
using nlohmann::json;

namespace {

// Answers every callback at once, inside the call, and twice: the bridge must still deliver one
// answer, later.
struct EagerAndroid : AndroidHandler {
    std::vector<AndroidCall> calls;
    NativeResult call(const AndroidCall& c) override {
        // Keeps the call so that the test can look at its arguments after callStaticMethod() has
        // returned.
        calls.push_back(c);
        for (const auto& a : c.args)
            if (a.isCallback()) {
                a.callback()("1.0.3");
                a.callback()("again");
            }
        return {true, "ignored"};
    }
};

struct EagerIos : IosHandler {
    NativeResult call(const IosCall& c) override {
        // arg() gives a null pointer when the call has no argument of that name, as with
        // "explode", so the pointer is tested before its kind.
        if (const IosArg* l = c.arg("listener"); l && l->isListener()) {
            // A listener may be answered repeatedly: both values are expected in this order,
            // unlike an Android callback, where the first answer wins.
            l->listener()(true);
            l->listener()(json{{"typeid", "0001"}, {"award", 5}});
        }
        if (c.methodName == "getCurrentVersion") return {true, "2.1"};
        if (c.methodName == "explode") throw std::runtime_error("native fault");
        // A call that registers a listener also ends here, so a failed result does not stop the
        // listener's values from being delivered.
        return {false, nullptr};
    }
};

}  // namespace

TEST(AndroidBridge, LogsCallsAndAnswersEachCallbackOnceLater) {
    MainThreadQueue queue;
    NativeCallLog log;
    log.setRecording(true);
    AndroidBridge bridge(queue, log);
    auto handler = std::make_shared<EagerAndroid>();
    bridge.setHandler(handler);

    std::vector<std::string> answers;
    // The lambda in the argument list becomes a callback argument. The signature travels apart
    // from the arguments and appears in the log only for the calls that were given one.
    bridge.callStaticMethod("HostActivity", "getInstalledApkVersion",
                            {[&](const std::string& v) { answers.push_back(v); }}, "(I)V");
    bridge.callStaticMethod("HostActivity", "uploadScore", {"0002", "Abc123", "f00d", 150});
    bridge.callStaticMethod("HostActivity", "showAds", {1});
    bridge.callStaticMethod("HostActivity", "Share", {"title", "text", 3, 2.5, true});
    EXPECT_TRUE(answers.empty());
    queue.drain();
    EXPECT_EQ(answers, std::vector<std::string>{"1.0.3"});

    // Argument types survive into the log: "0002" stays a string with its zeros, while 150, 2.5
    // and true stay bare. A callback has no JSON form, so a fixed text takes its place.
    EXPECT_EQ(Json::encode(log.take()),
              R"([{"platform":"android","class":"HostActivity","method":"getInstalledApkVersion","args":["<callback>"],"signature":"(I)V"},)"
              R"({"platform":"android","class":"HostActivity","method":"uploadScore","args":["0002","Abc123","f00d",150]},)"
              R"({"platform":"android","class":"HostActivity","method":"showAds","args":[1]},)"
              R"({"platform":"android","class":"HostActivity","method":"Share","args":["title","text",3,2.5,true]}])");
    EXPECT_EQ(Json::encode(log.take()), "[]");  // forgotten once printed
    ASSERT_EQ(handler->calls.size(), 4u);
    EXPECT_EQ(handler->calls[1].args[3].value(), 150);
}

TEST(AndroidBridge, WithoutAHandlerTheCallIsLoggedAndNothingAnswers) {
    MainThreadQueue queue;
    NativeCallLog log;
    log.setRecording(true);
    AndroidBridge bridge(queue, log);
    bool answered = false;
    // With no handler there is nobody to hold the callback, so the result is not ok and the drain
    // finds no answer; the log entry is made all the same.
    NativeResult r = bridge.callStaticMethod("HostActivity", "isLoggedIn", {[&](const std::string&) { answered = true; }},
                                             "(I)V");
    EXPECT_FALSE(r.ok);
    queue.drain();
    EXPECT_FALSE(answered);
    EXPECT_EQ(log.take().size(), 1u);
}

TEST(IosBridge, ReturnsThePairAndDeliversListenersLater) {
    MainThreadQueue queue;
    NativeCallLog log;
    log.setRecording(true);
    IosBridge bridge(queue, log);
    bridge.setHandler(std::make_shared<EagerIos>());

    NativeResult version = bridge.callStaticMethod("TorvekOC", "getCurrentVersion");
    EXPECT_TRUE(version.ok);
    EXPECT_EQ(version.value, "2.1");

    std::vector<json> heard;
    bridge.callStaticMethod("TorvekOC", "pushOnKtPlayHanderId", IosArgs{{"listener", [&](const json& v) { heard.push_back(v); }}});
    bridge.callStaticMethod("TorvekOC", "uploadScoreWithScore", IosArgs{{"score", 150}, {"type", "0002"}});
    EXPECT_TRUE(heard.empty());
    queue.drain();
    EXPECT_EQ(heard, (std::vector<json>{true, json{{"typeid", "0001"}, {"award", 5}}}));

    std::vector<std::string> errors;
    CallbackGuard::setHandler([&](const std::string& m) { errors.push_back(m); });
    // What the handler throws does not leave callStaticMethod(). It goes to the error handler, the
    // caller gets a result that is not ok, and the call still has its entry in the log below.
    NativeResult failed = bridge.callStaticMethod("TorvekOC", "explode");
    CallbackGuard::setHandler(nullptr);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(errors, std::vector<std::string>{"native fault"});

    // A call made without arguments has no "args" key at all, rather than an empty object.
    EXPECT_EQ(Json::encode(log.take()),
              R"([{"platform":"ios","class":"TorvekOC","method":"getCurrentVersion"},)"
              R"({"platform":"ios","class":"TorvekOC","method":"pushOnKtPlayHanderId","args":{"listener":"<callback>"}},)"
              R"({"platform":"ios","class":"TorvekOC","method":"uploadScoreWithScore","args":{"score":150,"type":"0002"}},)"
              R"({"platform":"ios","class":"TorvekOC","method":"explode"}])");
}

TEST(NativeCallLog, RecordsNothingUntilSwitchedOn) {
    MainThreadQueue queue;
    // A new log starts with recording off, so the call below passes through the bridge without
    // leaving an entry.
    NativeCallLog log;
    AndroidBridge bridge(queue, log);
    bridge.callStaticMethod("HostActivity", "ShowKTPlay");
    EXPECT_EQ(Json::encode(log.take()), "[]");
}

TEST(GlobalFunctions, CallsByNameAndIgnoresUnknownNames) {
    MainThreadQueue queue;
    GlobalFunctions globals(queue);
    std::vector<json> seen;
    globals.registerFunction("onKtplayGiftCompleted", [&](const json& v) { seen.push_back(v); });
    EXPECT_TRUE(globals.call("onKtplayGiftCompleted", 100));

    std::vector<std::string> lines;
    // The sink receives a view, so the text is copied into a string that can be checked after the
    // call.
    Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(globals.call("noSuchFunction", "x"));
    Diagnostics::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("noSuchFunction"), std::string::npos);

    // Unlike call(), which runs the function before it returns, this only queues it: the count
    // stays at 1 until the drain.
    globals.callLater("onKtplayGiftCompleted", "200");
    EXPECT_EQ(seen.size(), 1u);
    queue.drain();
    EXPECT_EQ(seen, (std::vector<json>{100, "200"}));

    // A function may unregister itself while it runs; what it throws is reported, not raised.
    std::vector<std::string> errors;
    CallbackGuard::setHandler([&](const std::string& m) { errors.push_back(m); });
    globals.registerFunction("once", [&](const json&) {
        // The table entry goes while its function is still executing and has yet to throw, so
        // call() cannot lean on that entry once the function has started.
        globals.unregisterFunction("once");
        throw std::runtime_error("bad gift");
    });
    EXPECT_NO_THROW(globals.call("once", nullptr));
    CallbackGuard::setHandler(nullptr);
    EXPECT_FALSE(globals.has("once"));
    EXPECT_EQ(errors, std::vector<std::string>{"bad gift"});
}
