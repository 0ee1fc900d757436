#pragma once
// The desktop stand-in for the app's iOS class: every class method the game calls, with the
// answers the game relies on (returned at once, or through a listener later). The gift listener
// the menu hands over is kept; sendGift() passes a gift to it, as the social service would.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/IosHandler.h"

class StandinCore;

class TorvekOC : public eng::IosHandler {
public:
    inline static const std::string kClassName = "TorvekOC";

    explicit TorvekOC(std::shared_ptr<StandinCore> core);

    // {false, null} for a method it does not know or arguments it cannot use.
    eng::NativeResult call(const eng::IosCall& call) override;

    // Sends {typeid, award} to the kept gift listener, later; false when none is kept.
    bool sendGift(const nlohmann::json& gift);

private:
    using Method = eng::NativeResult (TorvekOC::*)(const eng::IosCall&);

    eng::NativeResult shareGameToThird(const eng::IosCall& c);
    eng::NativeResult getCurrentVersion(const eng::IosCall& c);
    eng::NativeResult skipToAppStoreToReviews(const eng::IosCall& c);
    eng::NativeResult showKTPlayView(const eng::IosCall& c);
    eng::NativeResult getKTPlayActivity(const eng::IosCall& c);
    eng::NativeResult openOrCloseBaiduMobAdViewBanner(const eng::IosCall& c);
    eng::NativeResult openFullScreenBaiduMobAdView(const eng::IosCall& c);
    eng::NativeResult uploadScoreWithScore(const eng::IosCall& c);
    eng::NativeResult showLeaderList(const eng::IosCall& c);
    eng::NativeResult isKTPlayLogin(const eng::IosCall& c);
    eng::NativeResult ktplayLogin(const eng::IosCall& c);
    eng::NativeResult getKtUserId(const eng::IosCall& c);
    eng::NativeResult getChallengeList(const eng::IosCall& c);
    eng::NativeResult pushChallengeSuccessNofi(const eng::IosCall& c);
    eng::NativeResult isHasVideoAd(const eng::IosCall& c);
    eng::NativeResult showGameUnityAd(const eng::IosCall& c);
    eng::NativeResult getImageCachePath(const eng::IosCall& c);
    eng::NativeResult pushOnKtPlayHanderId(const eng::IosCall& c);

    eng::NativeResult advert(const eng::IosCall& c, const std::string& kind);
    // Calls the function under `name` later with `value`; false when there is none.
    bool answer(const eng::IosCall& c, const std::string& name, nlohmann::json value);

    std::shared_ptr<StandinCore> core_;
    std::function<void(const nlohmann::json&)> giftListener_;
    static const std::map<std::string, Method>& methods();
};
