#pragma once
// What HostActivity and TorvekOC share on the desktop: the answer table, the kept shares and
// scores, the avatar cache, the seat lists, the login state, the screens and the timing of the
// answers. Answers always come later: `answerDelayFrames` frames after the call, plus the one
// frame in which the bridge delivers them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "native/AvatarCache.h"
#include "native/ScoreBoard.h"
#include "native/ShareStore.h"
#include "native/StandinContext.h"
#include "native/StandinOptions.h"

namespace eng {
class GlobalFunctions;
}

class StandinCore : public std::enable_shared_from_this<StandinCore> {
public:
    explicit StandinCore(StandinContext context);

    StandinOptions& options() { return options_; }
    ShareStore& shares() { return shares_; }
    ScoreBoard& scores() { return scores_; }
    AvatarCache& avatars() { return avatars_; }
    eng::GlobalFunctions& globals() { return context_.globals; }
    const std::string& dataFolder() const { return context_.dataFolder; }

    // Runs `answer` later on the main thread (dropped when the stand-in is gone).
    void later(std::function<void()> answer);
    // The rewarded video: a page for `videoFrames` frames, then `ended(watched)`; with no video
    // ready, `ended(false)` comes at once (later).
    void playVideo(std::function<void(bool watched)> ended);
    // The stand-in's own screens; each closes on a tap.
    void showCommunity();
    void showLeaderboards();
    void showReviewPage();
    // The social login; true when it succeeded (the stand-in's loginSucceeds).
    bool login();
    // The seat-list JSON text, or nothing when the named file cannot be served.
    std::optional<std::string> seatLists() const;
    // Banner and full-screen adverts ("banner", "fullscreen", "ads"), shown or hidden.
    void setAdvert(const std::string& kind, bool shown);

private:
    StandinContext context_;
    StandinOptions options_;
    ShareStore shares_;
    ScoreBoard scores_;
    AvatarCache avatars_;
};
