/*
 * Answers the game's iOS calls: call() looks the method name up in a table, runs the member
 * function found and prints a line when it fails. The handlers read arguments by name through the
 * small helpers and return an empty result when a required one is missing or of the wrong kind.
 * Some answers go back in the result itself, others to a listener the game passed, delayed through
 * the core. Apart from the kept gift listener, the state lives in the shared core.
 */
#include "native/TorvekOC.h"

#include "engine/core/Diagnostics.h"
#include "native/StandinArg.h"
#include "native/StandinCore.h"

namespace {

// Success with no value to give back; an empty NativeResult stands for failure.
const eng::NativeResult kDone{true, nullptr};

// A missing argument, a listener and a value that is not text all give nothing, so a handler needs
// only one test.
std::optional<std::string> textArg(const eng::IosCall& c, const std::string& name) {
    const eng::IosArg* a = c.arg(name);
    if (!a || a->isListener()) return std::nullopt;
    return StandinArg::text(a->value());
}

std::optional<double> numberArg(const eng::IosCall& c, const std::string& name) {
    const eng::IosArg* a = c.arg(name);
    if (!a || a->isListener()) return std::nullopt;
    return StandinArg::number(a->value());
}

// The pointer reaches into the call's own argument, so code that answers later must copy the
// listener, as the handlers below do in their captures.
const eng::IosArg::Listener* listenerArg(const eng::IosCall& c, const std::string& name) {
    const eng::IosArg* a = c.arg(name);
    return a && a->isListener() ? &a->listener() : nullptr;
}

std::string flag(bool on) { return on ? "true" : "false"; }

}  // namespace

TorvekOC::TorvekOC(std::shared_ptr<StandinCore> core) : core_(std::move(core)) {}

// The keys must match the names the game sends exactly, and a handler not entered here is reported
// as unknown. The map is built once, on first use.
const std::map<std::string, TorvekOC::Method>& TorvekOC::methods() {
    static const std::map<std::string, Method> table = {
        {"shareGameToThird", &TorvekOC::shareGameToThird},
        {"getCurrentVersion", &TorvekOC::getCurrentVersion},
        {"skipToAppStoreToReviews", &TorvekOC::skipToAppStoreToReviews},
        {"showKTPlayView", &TorvekOC::showKTPlayView},
        {"getKTPlayActivity", &TorvekOC::getKTPlayActivity},
        {"openOrCloseBaiduMobAdViewBanner", &TorvekOC::openOrCloseBaiduMobAdViewBanner},
        {"openFullScreenBaiduMobAdView", &TorvekOC::openFullScreenBaiduMobAdView},
        {"uploadScoreWithScore", &TorvekOC::uploadScoreWithScore},
        {"showLeaderList", &TorvekOC::showLeaderList},
        {"isKTPlayLogin", &TorvekOC::isKTPlayLogin},
        {"ktplayLogin", &TorvekOC::ktplayLogin},
        {"getKtUserId", &TorvekOC::getKtUserId},
        {"getChallengeList", &TorvekOC::getChallengeList},
        {"pushChallengeSuccessNofi", &TorvekOC::pushChallengeSuccessNofi},
        {"isHasVideoAd", &TorvekOC::isHasVideoAd},
        {"showGameUnityAd", &TorvekOC::showGameUnityAd},
        {"getImageCachePath", &TorvekOC::getImageCachePath},
        {"pushOnKtPlayHanderId", &TorvekOC::pushOnKtPlayHanderId},
    };
    return table;
}

eng::NativeResult TorvekOC::call(const eng::IosCall& call) {
    // A wrong class name takes the same path as an unknown method. Comparing with a fresh
    // methods().end() works because each call returns the same static map.
    auto it = call.className == kClassName ? methods().find(call.methodName) : methods().end();
    if (it == methods().end()) {
        eng::Diagnostics::print("stand-in: no iOS method " + call.className + "." + call.methodName);
        return {};
    }
    eng::NativeResult result = (this->*(it->second))(call);
    if (!result.ok)
        eng::Diagnostics::print("stand-in: " + kClassName + "." + call.methodName + " failed: unexpected arguments");
    return result;
}

// Queues the value for the named listener; false means there is no such listener and nothing was
// queued. Listener and value are held by the closure, so neither depends on the call still
// existing when the answer runs.
bool TorvekOC::answer(const eng::IosCall& c, const std::string& name, nlohmann::json value) {
    const auto* listener = listenerArg(c, name);
    if (!listener) return false;
    core_->later([l = *listener, value = std::move(value)] { l(value); });
    return true;
}

// Uses the listener kept by pushOnKtPlayHanderId and returns false until there is one. The
// listener is copied when the gift is queued, so a later registration does not redirect a gift
// already on its way.
bool TorvekOC::sendGift(const nlohmann::json& gift) {
    if (!giftListener_) return false;
    core_->later([l = giftListener_, gift] { l(gift); });
    return true;
}

eng::NativeResult TorvekOC::shareGameToThird(const eng::IosCall& c) {
    auto title = textArg(c, "app_index"), text = textArg(c, "app_score"), file = textArg(c, "app_file");
    if (!title || !text) return {};
    // The picture is optional: with no app_file the path is empty, and save() then writes the text
    // alone.
    core_->shares().save(*title, *text, "", file.value_or(""));
    return kDone;
}

eng::NativeResult TorvekOC::getCurrentVersion(const eng::IosCall&) { return {true, core_->options().appVersion()}; }

eng::NativeResult TorvekOC::skipToAppStoreToReviews(const eng::IosCall&) {
    core_->showReviewPage();
    return kDone;
}

eng::NativeResult TorvekOC::showKTPlayView(const eng::IosCall&) {
    core_->showCommunity();
    return kDone;
}

// The badge listener takes a boolean.
eng::NativeResult TorvekOC::getKTPlayActivity(const eng::IosCall& c) {
    // The flag is read at the time of the call, not when the listener is run.
    return answer(c, "listener", core_->options().hasNewActivity()) ? kDone : eng::NativeResult{};
}

eng::NativeResult TorvekOC::advert(const eng::IosCall& c, const std::string& kind) {
    auto show = numberArg(c, "isShow");
    if (!show) return {};
    // Only exactly 1 shows the advert, so 0 and 2 both hide it; the numeric text "1" counts as 1
    // too.
    core_->setAdvert(kind, *show == 1);
    return kDone;
}

eng::NativeResult TorvekOC::openOrCloseBaiduMobAdViewBanner(const eng::IosCall& c) { return advert(c, "banner"); }
eng::NativeResult TorvekOC::openFullScreenBaiduMobAdView(const eng::IosCall& c) { return advert(c, "full-screen"); }

eng::NativeResult TorvekOC::uploadScoreWithScore(const eng::IosCall& c) {
    auto score = numberArg(c, "score");
    auto board = textArg(c, "type");
    if (!score || !board) return {};
    // No name is sent here, so upload() leaves a name already kept for the board as it is.
    core_->scores().upload(*board, *score);
    return kDone;
}

eng::NativeResult TorvekOC::showLeaderList(const eng::IosCall&) {
    core_->showLeaderboards();
    return kDone;
}

// Answered as text: the game tests for exactly "false".
eng::NativeResult TorvekOC::isKTPlayLogin(const eng::IosCall&) { return {true, flag(core_->options().loggedIn())}; }

eng::NativeResult TorvekOC::ktplayLogin(const eng::IosCall& c) {
    const auto* listener = listenerArg(c, "listener");
    if (!listener) return {};
    // The login takes place when the answer is due, so isKTPlayLogin gives the old state until
    // then. A strong pointer in the closure would keep the core alive and defeat the check in
    // later() that drops answers.
    std::weak_ptr<StandinCore> core = core_;
    core_->later([core, l = *listener] {
        if (auto k = core.lock()) l(k->login());
    });
    return kDone;
}

eng::NativeResult TorvekOC::getKtUserId(const eng::IosCall&) { return {true, core_->options().ktUserId()}; }

eng::NativeResult TorvekOC::getChallengeList(const eng::IosCall& c) {
    // Tested before the lists are read, so a call without a listener fails. When there are no
    // lists to serve, the call still succeeds but the listener is never run.
    if (!listenerArg(c, "listener")) return {};
    if (auto lists = core_->seatLists()) answer(c, "listener", *lists);
    return kDone;
}

// The whole seat record comes along; it is kept as it came.
eng::NativeResult TorvekOC::pushChallengeSuccessNofi(const eng::IosCall& c) {
    if (!c.args) return {};
    // The platform is set first, so an argument with that same name would replace it. Listeners
    // are left out, as they are callbacks and not data to keep.
    nlohmann::json report = {{"platform", "ios"}};
    for (const auto& [name, a] : *c.args)
        if (!a.isListener()) report[name] = a.value();
    core_->scores().reportChallenge(std::move(report));
    return kDone;
}

eng::NativeResult TorvekOC::isHasVideoAd(const eng::IosCall&) { return {true, flag(core_->options().videoReady())}; }

// listener2 is told whether the player skipped the video.
eng::NativeResult TorvekOC::showGameUnityAd(const eng::IosCall& c) {
    const auto* listener = listenerArg(c, "listener2");
    if (!listener) return {};
    // The result is turned round: a watched video tells the listener false. With no video ready,
    // playVideo reports false, so the listener hears true, as for a skipped one.
    core_->playVideo([l = *listener](bool watched) { l(!watched); });
    return kDone;
}

eng::NativeResult TorvekOC::getImageCachePath(const eng::IosCall& c) {
    auto url = textArg(c, "headUrl");
    const auto* listener = listenerArg(c, "listener");
    if (!url || !listener) return {};
    std::weak_ptr<StandinCore> core = core_;
    // However soon the cache calls back, going through later() keeps the listener from running
    // inside this call. The core is held weakly, so a path that arrives after it has gone is
    // dropped.
    core_->avatars().getImageCachePath(*url, [core, l = *listener](const std::string& path) {
        if (auto k = core.lock()) k->later([l, path] { l(path); });
    });
    return kDone;
}

eng::NativeResult TorvekOC::pushOnKtPlayHanderId(const eng::IosCall& c) {
    const auto* listener = listenerArg(c, "listener");
    if (!listener) return {};
    // A copy is kept beyond this call and serves every later gift; registering again replaces it.
    giftListener_ = *listener;
    return kDone;
}
