// Calls into the desktop stand-in of the app's native part, through both bridges, with argument
// values of any kind. The input is one JSON record:
//   {"standin": {answer settings}, "calls": [{"android": METHOD, "args": [value...]},
//                                             {"ios": METHOD, "args": {name: value...}}, ...]}
// where the text "<callback>" stands for a callback (Android) or a listener (iOS). The stand-in
// is built afresh per input over a scratch data folder, its answers then run out (its delayed
// answers and videos drained, its pages taken down). Avatar URLs that could be fetched are not
// sent (that would reach the network): for those the cache's naming is checked instead. The
// screenshot to share ("app_file") is a scratch file holding the given text.
// Checks: a settings value of the wrong kind is refused as such; the answer table's numbers read
// within their bounds; an Android callback is answered at most once, and no answer comes during
// the call that asked for it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Node.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/GlobalFunctions.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Json.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeCallLog.h"
#include "engine/platform/SettingsError.h"
#include "engine/platform/StandinAnswers.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/UntrackedSetup.h"
#include "native/AvatarCache.h"
#include "native/NativeStandin.h"
#include "native/StandinCore.h"

namespace {

constexpr const char* kCallback = "<callback>";
// The longest a video plays and its answer then waits, in frames (the answer table's bounds).
constexpr int kMostFrames = 2 * 3600 + 2;

struct Shared {
    std::string folder;
    eng::MainThreadQueue httpQueue;
    std::unique_ptr<eng::HttpClient> http;
};

Shared& shared() {
    static Shared* s = untrackedSetup([] {
        auto* made = new Shared;
        made->folder = ScratchFolder::path("StandinCalls");
        made->http = std::make_unique<eng::HttpClient>(made->httpQueue, eng::HttpClient::Options{1, 1000});
        if (!eng::Director::getInstance().init({})) std::abort();
        eng::Label::createWithSystemFont("the font system's own caches", 24);  // made once, here
        return made;
    });
    return *s;
}

// Counts the answers of one callback; an answer while its call runs is a broken promise.
struct Answers {
    int count = 0;
    bool inCall = false;
};

eng::AndroidArg androidArg(const nlohmann::json& value, std::vector<std::shared_ptr<Answers>>& answers) {
    if (value != kCallback) {
        if (value.is_string()) return value.get<std::string>();
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number_integer()) return value.get<int64_t>();
        if (value.is_number()) return value.get<double>();
        return value.dump();  // the Android side takes texts, numbers and booleans only
    }
    auto a = answers.emplace_back(std::make_shared<Answers>());
    a->inCall = true;
    return eng::AndroidArg([a](const std::string&) {
        if (a->inCall) std::abort();
        ++a->count;
    });
}

eng::IosArg iosArg(const nlohmann::json& value, std::vector<std::shared_ptr<Answers>>& answers) {
    if (value != kCallback) return eng::IosArg(value);
    auto a = answers.emplace_back(std::make_shared<Answers>());
    a->inCall = true;
    return eng::IosArg([a](const nlohmann::json&) {
        if (a->inCall) std::abort();
    });
}

// An avatar URL the cache would fetch stays here; its file name is checked instead.
bool fetchesAvatar(const std::string& method, const nlohmann::json& url, const AvatarCache& cache) {
    if (method != "getImageCachePath" || !url.is_string()) return false;
    const std::string& text = url.get_ref<const std::string&>();
    if (!AvatarCache::isFetchable(text)) return false;
    if (!cache.contains(cache.pathFor(text))) std::abort();
    return true;
}

// The screenshot to share is a file the game wrote: here one in the scratch folder, holding the
// given text.
eng::IosArg screenshot(const std::string& folder, const nlohmann::json& content) {
    if (!content.is_string()) return eng::IosArg(content);
    std::string path = folder + "shot.png";
    std::ofstream(path, std::ios::binary) << content.get<std::string>();
    return eng::IosArg(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto input = eng::Json::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!input || !input->is_object()) return 0;
    Shared& s = shared();
    ScratchFolder::clear(s.folder);

    nlohmann::json settings = input->value("standin", nlohmann::json::object());
    // The seat-list file is a path of the machine; the scratch folder holds none.
    if (settings.is_object()) settings.erase("seatListFile");
    eng::MainThreadQueue queue;
    eng::NativeCallLog log;
    eng::StandinAnswers table(settings, "fuzz settings");
    eng::GlobalFunctions globals(queue);
    globals.registerFunction("onVideoCompleted", [](const nlohmann::json&) {});
    NativeStandin standin;
    try {
        standin = NativeStandin::make({queue, table, globals, *s.http, s.folder});
    } catch (const eng::SettingsError&) {
        return 0;  // refused: a value of the wrong kind
    }
    StandinOptions& options = standin.core->options();
    if (options.answerDelayFrames() < 1 || options.answerDelayFrames() > 3600) std::abort();
    if (options.videoFrames() < 1 || options.videoFrames() > 3600) std::abort();

    eng::AndroidBridge android(queue, log);
    eng::IosBridge ios(queue, log);
    android.setHandler(standin.hostActivity);
    ios.setHandler(standin.torvekOC);

    std::vector<std::shared_ptr<Answers>> answers;
    const nlohmann::json& calls = input->value("calls", nlohmann::json::array());
    for (const auto& call : calls.is_array() ? calls : nlohmann::json::array()) {
        if (!call.is_object()) continue;
        auto args = call.find("args");
        nlohmann::json given = args == call.end() ? nlohmann::json() : *args;
        if (auto m = eng::Json::getString(call, "android")) {
            std::vector<eng::AndroidArg> list;
            size_t first = answers.size();
            if (given.is_array()) {
                if (!given.empty() && fetchesAvatar(*m, given[0], standin.core->avatars())) continue;
                for (const auto& v : given) list.push_back(androidArg(v, answers));
            }
            android.callStaticMethod("HostActivity", *m, std::move(list), std::string("(I)V"));
            for (size_t i = first; i < answers.size(); ++i) answers[i]->inCall = false;
        } else if (auto m = eng::Json::getString(call, "ios")) {
            std::optional<eng::IosArgs> named;
            size_t first = answers.size();
            if (given.is_object()) {
                if (fetchesAvatar(*m, given.value("headUrl", nlohmann::json()), standin.core->avatars())) continue;
                named.emplace();
                for (const auto& [name, v] : given.items())
                    named->emplace_back(name, name == "app_file" ? screenshot(s.folder, v) : iosArg(v, answers));
            }
            ios.callStaticMethod("TorvekOC", *m, std::move(named));
            for (size_t i = first; i < answers.size(); ++i) answers[i]->inCall = false;
        }
    }
    for (int frame = 0; frame < kMostFrames && queue.pending() > 0; ++frame) queue.drain();
    for (const auto& a : answers)
        if (a->count > 1) std::abort();
    eng::Director::getInstance().getOverlay().removeAllChildren();
    return 0;
}
