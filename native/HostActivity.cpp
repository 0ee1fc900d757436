/*
 * Runs the game's Android calls on the desktop: call looks the method name up in a table of member
 * pointers and passes the arguments on by position. Each handler reads them through textAt,
 * numberAt and callbackAt, and returns false before doing anything if a needed one does not fit.
 * The lasting state, such as scores, shares, settings and login, sits in the StandinCore, and
 * texts for callbacks go out through its later queue.
 */
#include "native/HostActivity.h"

#include "engine/core/Diagnostics.h"
#include "engine/platform/GlobalFunctions.h"
#include "engine/platform/Json.h"
#include "native/StandinArg.h"
#include "native/StandinCore.h"

namespace {

using Args = std::vector<eng::AndroidArg>;

// The callback test must come before value() is read. A missing argument, a callback and a value
// that gives no text all end as nullopt, so callers need one test only.
std::optional<std::string> textAt(const Args& a, size_t i) {
    if (i >= a.size() || a[i].isCallback()) return std::nullopt;
    return StandinArg::text(a[i].value());
}

std::optional<double> numberAt(const Args& a, size_t i) {
    if (i >= a.size() || a[i].isCallback()) return std::nullopt;
    return StandinArg::number(a[i].value());
}

// The pointer leads into the argument list of the running call; whatever outlives the call must
// copy the callback.
const eng::AndroidArg::Callback* callbackAt(const Args& a, size_t i) {
    if (i >= a.size() || !a[i].isCallback()) return nullptr;
    return &a[i].callback();
}

// Callbacks take texts only, so a boolean travels as "true" or "false".
std::string flag(bool on) { return on ? "true" : "false"; }

}  // namespace

HostActivity::HostActivity(std::shared_ptr<StandinCore> core) : core_(std::move(core)) {}

// Names match exactly, upper and lower case included: "ShowKTPlay" is found, "showKTPlay" is not.
// A new handler needs a row here, or call reports it as unknown.
const std::map<std::string, HostActivity::Method>& HostActivity::methods() {
    static const std::map<std::string, Method> table = {
        {"Share", &HostActivity::share},
        {"getInstalledApkVersion", &HostActivity::getInstalledApkVersion},
        {"showEvaluationView", &HostActivity::showEvaluationView},
        {"ShowKTPlay", &HostActivity::showKTPlay},
        {"hasNewActivity", &HostActivity::hasNewActivity},
        {"showAds", &HostActivity::showAds},
        {"updateEventData", &HostActivity::updateEventData},
        {"uploadScore", &HostActivity::uploadScore},
        {"ShowKTPlayLeaderBoard", &HostActivity::showKTPlayLeaderBoard},
        {"isLoggedIn", &HostActivity::isLoggedIn},
        {"ShowKTPlayLoginCompleted", &HostActivity::showKTPlayLoginCompleted},
        {"ShowKTPlayLoginView", &HostActivity::showKTPlayLoginView},
        {"getKTPlayUserId", &HostActivity::getKTPlayUserId},
        {"getChallengeList", &HostActivity::getChallengeList},
        {"pushChallengeSuccessNofi", &HostActivity::pushChallengeSuccessNofi},
        {"canWatchUnity", &HostActivity::canWatchUnity},
        {"ShowUnityAds", &HostActivity::showUnityAds},
        {"getImageCachePath", &HostActivity::getImageCachePath},
    };
    return table;
}

eng::NativeResult HostActivity::call(const eng::AndroidCall& call) {
    // A wrong class name takes the same way out as an unknown method.
    auto it = call.className == kClassName ? methods().find(call.methodName) : methods().end();
    if (it == methods().end()) {
        eng::Diagnostics::print("stand-in: no Android method " + call.className + "." + call.methodName);
        return {};
    }
    // Unfit arguments are only logged: the result still says true, since it tells whether the
    // method exists, not whether it did its work.
    if (!(this->*(it->second))(call.args))
        eng::Diagnostics::print("stand-in: " + kClassName + "." + call.methodName + " ignored: unexpected arguments");
    return {true, nullptr};
}

bool HostActivity::answer(const Args& a, size_t index, std::string text) {
    const auto* cb = callbackAt(a, index);
    if (!cb) return false;
    // The callback is copied and the text moved in, because this runs after the call's arguments
    // may be gone.
    core_->later([cb = *cb, text = std::move(text)] { cb(text); });
    return true;
}

bool HostActivity::share(const Args& a) {
    auto title = textAt(a, 0), text = textAt(a, 1);
    auto mode = numberAt(a, 2);
    if (!title || !text || !mode) return false;
    // `mode` only proves that the third argument reads as a number; the argument itself is
    // encoded, so a whole number does not pass through a double.
    core_->shares().save(*title, *text, eng::Json::encode(a[2].value()));
    return true;
}

bool HostActivity::getInstalledApkVersion(const Args& a) { return answer(a, 0, core_->options().appVersion()); }

// Takes any arguments, so it is never logged as ignored.
bool HostActivity::showEvaluationView(const Args&) {
    core_->showReviewPage();
    return true;
}

bool HostActivity::showKTPlay(const Args&) {
    core_->showCommunity();
    return true;
}

bool HostActivity::hasNewActivity(const Args& a) { return answer(a, 0, flag(core_->options().hasNewActivity())); }

bool HostActivity::showAds(const Args& a) {
    auto show = numberAt(a, 0);
    if (!show) return false;
    // Exactly 1 turns the adverts on; 0, 2 or any other number turns them off.
    core_->setAdvert("banner and full-screen", *show == 1);
    return true;
}

bool HostActivity::updateEventData(const Args& a) {
    auto name = textAt(a, 0);
    if (!name) return false;
    eng::Diagnostics::print("stand-in: analytics event " + *name);
    return true;
}

bool HostActivity::uploadScore(const Args& a) {
    auto board = textAt(a, 0), name = textAt(a, 1), device = textAt(a, 2);
    auto score = numberAt(a, 3);
    if (!board || !name || !device || !score) return false;
    // The score arrives fourth but is the second parameter of upload.
    core_->scores().upload(*board, *score, *name);
    return true;
}

bool HostActivity::showKTPlayLeaderBoard(const Args&) {
    core_->showLeaderboards();
    return true;
}

bool HostActivity::isLoggedIn(const Args& a) { return answer(a, 0, flag(core_->options().loggedIn())); }

bool HostActivity::showKTPlayLoginCompleted(const Args&) {
    core_->login();
    return true;
}

// The login screen offered for a record: after a login the service takes the record itself.
bool HostActivity::showKTPlayLoginView(const Args& a) {
    auto board = textAt(a, 0);
    auto score = numberAt(a, 1);
    if (!board || !score) return false;
    // Without a successful login the score is not uploaded, yet the call counts as handled, since
    // its arguments were fine.
    if (core_->login()) core_->scores().upload(*board, *score);
    return true;
}

bool HostActivity::getKTPlayUserId(const Args& a) { return answer(a, 0, core_->options().ktUserId()); }

bool HostActivity::getChallengeList(const Args& a) {
    if (!callbackAt(a, 0)) return false;
    auto lists = core_->seatLists();
    // Without seat lists the callback stays unanswered. It was tested above, so that a call
    // lacking one is still reported as unexpected.
    if (lists) answer(a, 0, *lists);
    return true;
}

bool HostActivity::pushChallengeSuccessNofi(const Args& a) {
    // The exact count also keeps names[i] within its five entries.
    if (a.size() != 5) return false;
    nlohmann::json report = {{"platform", "android"}};
    const char* names[] = {"objectId", "currentScore", "mode", "speed", "nickName"};
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].isCallback()) return false;
        // Position gives the key: a second argument of 420 becomes "currentScore": 420, its JSON
        // type kept. A callback at any place drops the whole report, as nothing is handed over
        // before the loop ends.
        report[names[i]] = a[i].value();
    }
    core_->scores().reportChallenge(std::move(report));
    return true;
}

bool HostActivity::canWatchUnity(const Args& a) { return answer(a, 0, flag(core_->options().videoReady())); }

// The end of the video reaches the game through its global onVideoCompleted, as a text.
bool HostActivity::showUnityAds(const Args&) {
    // A strong pointer would keep the core alive as long as the callback is stored; with a weak
    // one, a video ending after the core is gone does nothing.
    std::weak_ptr<StandinCore> core = core_;
    core_->playVideo([core](bool watched) {
        if (auto c = core.lock()) c->globals().call("onVideoCompleted", flag(watched));
    });
    return true;
}

bool HostActivity::getImageCachePath(const Args& a) {
    auto url = textAt(a, 0);
    const auto* cb = callbackAt(a, 1);
    if (!url || !cb) return false;
    std::weak_ptr<StandinCore> core = core_;
    // The cache may answer at once, for a kept picture or a refused URL; going through later keeps
    // the game's callback out of the running call in those cases too.
    core_->avatars().getImageCachePath(*url, [core, cb = *cb](const std::string& path) {
        if (auto c = core.lock()) c->later([cb, path] { cb(path); });
    });
    return true;
}
