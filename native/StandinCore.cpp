/*
 * Joins the answer table, the stores and the screens into the operations the bridge objects call.
 * Delayed work goes through the main-thread queue and holds the core only weakly, so a queued
 * answer neither keeps the core alive nor runs after it is gone.
 */
#include "native/StandinCore.h"

#include "engine/core/Diagnostics.h"
#include "engine/platform/MainThreadQueue.h"
#include "native/SeatLists.h"
#include "native/StandinScreen.h"

// The parameter is moved from at once, so the other members are built from context_, which must
// stay declared before them in the class.
StandinCore::StandinCore(StandinContext context)
    : context_(std::move(context)),
      options_(context_.answers),
      shares_(context_.dataFolder),
      scores_(context_.dataFolder),
      avatars_(context_.http, context_.dataFolder) {}

void StandinCore::later(std::function<void()> answer) {
    // This needs the core to be owned by a shared_ptr; otherwise the weak pointer is empty and the
    // answer is dropped.
    std::weak_ptr<StandinCore> self = weak_from_this();
    context_.queue.postAfterFrames(unsigned(options_.answerDelayFrames()), [self, answer = std::move(answer)] {
        if (self.lock()) answer();
    });
}

void StandinCore::playVideo(std::function<void(bool watched)> ended) {
    if (!options_.videoReady()) {
        later([ended] { ended(false); });
        return;
    }
    eng::Weak<eng::Node> page = StandinScreen::showVideo("An advert plays here.");
    std::weak_ptr<StandinCore> self = weak_from_this();
    // The page is closed even if the core has gone meanwhile. Whether the video was watched is
    // read at its end, so a change made while it plays still counts.
    context_.queue.postAfterFrames(unsigned(options_.videoFrames()), [self, page, ended] {
        StandinScreen::close(page);
        if (auto core = self.lock()) ended(core->options_.videoWatched());
    });
}

void StandinCore::showCommunity() {
    StandinScreen::showPage("Community", options_.hasNewActivity() ? "There is new activity." : "Nothing new.");
}

void StandinCore::showLeaderboards() { StandinScreen::showPage("Leaderboards", scores_.summary()); }

void StandinCore::showReviewPage() { StandinScreen::showPage("Review page", "The store's review page opens here."); }

bool StandinCore::login() {
    // A failed login leaves the logged-in answer as it was, so a player already logged in stays
    // so.
    if (!options_.loginSucceeds()) return false;
    options_.setLoggedIn(true);
    return true;
}

std::optional<std::string> StandinCore::seatLists() const {
    return SeatLists::answer(options_.seatListFile(), context_.dataFolder, options_.ktUserId());
}

void StandinCore::setAdvert(const std::string& kind, bool shown) {
    eng::Diagnostics::print("stand-in: " + kind + " advert " + (shown ? "shown" : "hidden"));
}
