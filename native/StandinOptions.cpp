#include "native/StandinOptions.h"

#include <algorithm>

#include "engine/platform/StandinAnswers.h"

namespace {
// These texts are also the keys a settings file uses, so renaming one would leave an existing
// setting without effect.
constexpr const char* kLoggedIn = "loggedIn";
constexpr const char* kLoginSucceeds = "loginSucceeds";
constexpr const char* kKtUserId = "ktUserId";
constexpr const char* kHasNewActivity = "hasNewActivity";
constexpr const char* kVideoReady = "videoReady";
constexpr const char* kVideoWatched = "videoWatched";
constexpr const char* kVideoFrames = "videoFrames";
constexpr const char* kSeatListFile = "seatListFile";
constexpr const char* kAnswerDelayFrames = "answerDelayFrames";
constexpr const char* kAppVersion = "appVersion";
}  // namespace

StandinOptions::StandinOptions(eng::StandinAnswers& answers) : answers_(answers) {
    answers_.declare(kLoggedIn, true);
    answers_.declare(kLoginSucceeds, true);
    answers_.declare(kKtUserId, "desktop-player");
    answers_.declare(kHasNewActivity, false);
    answers_.declare(kVideoReady, true);
    answers_.declare(kVideoWatched, true);
    // At 60 frames a second the default video lasts 90 / 60 = 1.5 seconds.
    answers_.declare(kVideoFrames, 90);
    answers_.declare(kSeatListFile, "");
    answers_.declare(kAnswerDelayFrames, 1);
    answers_.declare(kAppVersion, "1.0.0");
}

bool StandinOptions::loggedIn() const { return answers_.get(kLoggedIn).get<bool>(); }
void StandinOptions::setLoggedIn(bool on) { answers_.set(kLoggedIn, on); }
bool StandinOptions::loginSucceeds() const { return answers_.get(kLoginSucceeds).get<bool>(); }
std::string StandinOptions::ktUserId() const { return answers_.get(kKtUserId).get<std::string>(); }
bool StandinOptions::hasNewActivity() const { return answers_.get(kHasNewActivity).get<bool>(); }
bool StandinOptions::videoReady() const { return answers_.get(kVideoReady).get<bool>(); }
bool StandinOptions::videoWatched() const { return answers_.get(kVideoWatched).get<bool>(); }
// The video lasts at least one frame and at most a minute.
int StandinOptions::videoFrames() const { return whole(kVideoFrames, 1, 3600); }
std::string StandinOptions::seatListFile() const { return answers_.get(kSeatListFile).get<std::string>(); }
// Answers come one frame after the call at the earliest, and within a minute.
int StandinOptions::answerDelayFrames() const { return whole(kAnswerDelayFrames, 1, 3600); }
std::string StandinOptions::appVersion() const { return answers_.get(kAppVersion).get<std::string>(); }

// Limits a number from the table to low..high and cuts off its fraction: with limits 1 and 3600,
// 0.5 gives 1, 2.9 gives 2 and 5000 gives 3600.
int StandinOptions::whole(const char* key, int low, int high) const {
    double v = answers_.get(key).get<double>();
    if (!(v >= low)) return low;  // also NaN
    // The upper limit is applied before the cast, because converting a double too large for an int
    // is undefined.
    return int(std::min<double>(v, high));
}
