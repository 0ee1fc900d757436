#pragma once
// The desktop stand-in for the app's Android activity: every static method the game calls, with
// the answers the game relies on. Callbacks are answered later, never inside the call.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/AndroidHandler.h"

class StandinCore;

class HostActivity : public eng::AndroidHandler {
public:
    inline static const std::string kClassName = "HostActivity";

    explicit HostActivity(std::shared_ptr<StandinCore> core);

    // {true, null} for a method it knows, {false, null} for any other call.
    eng::NativeResult call(const eng::AndroidCall& call) override;

private:
    using Args = std::vector<eng::AndroidArg>;
    using Method = bool (HostActivity::*)(const Args&);

    // Each returns false when its arguments are not what the game sends.
    bool share(const Args& a);
    bool getInstalledApkVersion(const Args& a);
    bool showEvaluationView(const Args& a);
    bool showKTPlay(const Args& a);
    bool hasNewActivity(const Args& a);
    bool showAds(const Args& a);
    bool updateEventData(const Args& a);
    bool uploadScore(const Args& a);
    bool showKTPlayLeaderBoard(const Args& a);
    bool isLoggedIn(const Args& a);
    bool showKTPlayLoginCompleted(const Args& a);
    bool showKTPlayLoginView(const Args& a);
    bool getKTPlayUserId(const Args& a);
    bool getChallengeList(const Args& a);
    bool pushChallengeSuccessNofi(const Args& a);
    bool canWatchUnity(const Args& a);
    bool showUnityAds(const Args& a);
    bool getImageCachePath(const Args& a);

    // Answers the callback at `index` later with `text`; false when there is no callback there.
    bool answer(const Args& a, size_t index, std::string text);

    std::shared_ptr<StandinCore> core_;
    static const std::map<std::string, Method>& methods();
};
