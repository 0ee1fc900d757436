// The in-app leaderboard's building, its request to the rank server and the ways out.
#include "app/ui/RankList.h"

#include "Config.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/ui/RankServerRequest.h"
#include "engine/core/Diagnostics.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

Size screen() { return Director::getInstance().getVisibleSize(); }

Ptr<Label> whiteLabel(const std::string& text, float size) {
    auto label = Label::createWithSystemFont(text, size);
    label->setTextColor(kWhite);
    return label;
}

}  // namespace

// The waiting indicator starts here, ahead of the request, and turns until an accepted reply, the
// offline alert or one of the exits stops it. The strip and the box are built hidden.
RankList::RankList() {
    setName("RankList");
    app().startWaitingIndicator(*this);
    app().showAd(1);
    addBackButton();
    buildTitleStrip();
    buildSelfBox();
}

void RankList::addBackButton() {
    auto back = Button::create(PUSH_BACK_BUTTON_IMAGES.normal, PUSH_BACK_BUTTON_IMAGES.pressed,
                               PUSH_BACK_BUTTON_IMAGES.disabled);
    back->setAnchorPoint({0, 1});
    back->setPosition(20, screen().height - 20);
    back->setName("backButton");
    Weak<RankList> self(this);
    // Only a completed tap counts. The weak reference avoids a cycle, as the panel owns the button
    // that holds this callback.
    back->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<RankList> list = self.lock()) list->onBack();
    });
    backButton_ = back.get();
    addChild(back, 1);
}

// Sits just under the player's box: the strip's top is at screen height - 255, the box's lower
// edge at -250.
void RankList::buildTitleStrip() {
    Size s = screen();
    auto strip = Node::create();
    strip->setContentSize({s.width - 40, 40});
    strip->setPosition(20, s.height - 295);
    strip->setName("titleStrip");
    strip->setVisible(false);
    struct Column {
        const char* key;
        float x;
        float anchorX;
    };
    // Positions are relative to the strip. The record column is anchored at its right edge, so on
    // a 1080 wide screen its text ends at 1020, 20 short of the strip's end. Each text key also
    // serves as the label's node name.
    const Column columns[] = {{"rank_num", 20, 0}, {"rank_name", 105, 0}, {"rank_record", s.width - 60, 1}};
    for (const Column& c : columns) {
        auto label = whiteLabel(localizeTable[c.key], 24);
        label->setAnchorPoint({c.anchorX, 0.5f});
        label->setPosition(c.x, 20);
        label->setName(c.key);
        strip->addChild(label);
    }
    titleStrip_ = strip.get();
    addChild(strip);
}

void RankList::buildSelfBox() {
    Size s = screen();
    auto box = LayerColor::create(Color4B{72, 207, 173, 100}, s.width - 40, 140);
    box->setPosition(20, s.height - 250);
    box->setName("selfBox");
    box->setVisible(false);
    auto hint = whiteLabel(localizeTable["rank_modify_nick"], 22);
    hint->setAnchorPoint({0, 0});
    // The same x as the strip's name column; since both containers start at 20, the hint lines up
    // with the names. The score below shares the record column's right edge in the same way.
    hint->setPosition(105, 20);
    hint->setName("modifyHint");
    box->addChild(hint);
    auto score = whiteLabel("", 40);
    score->setAnchorPoint({1, 0.5f});
    score->setPosition(s.width - 60, 70);
    score->setName("selfScore");
    box->addChild(score);
    scoreLabel_ = score.get();
    selfBox_ = box.get();
    addChild(box);
}

// The range is checked before the table is indexed, so an unknown tag gives an empty id.
std::string RankList::getGameIDByTag(int tag) {
    if (tag < GameIdTable::kSurvival || tag > GameIdTable::kTotalScore) return "";
    return GameIDTable[tag];
}

// Board 2 joins two texts with a space. An unknown tag returns early, so it never yields the
// Chinese ending alone.
std::string RankList::titleText(int tag, const std::string& language) {
    std::string words;
    switch (tag) {
        case 1: words = localizeTable["rank_survival"]; break;
        case 2: words = localizeTable["rank_endless"] + " " + localizeTable["level_master"]; break;
        case 3: words = localizeTable["rank_combo"]; break;
        case 4: words = localizeTable["rank_total_score"]; break;
        default: return "";
    }
    return language == "cn" ? words + localizeTable["menu_btn_rank"] : words;
}

// Call this before getNetWorkRankListData, which reads rankTag when it builds the request.
void RankList::setRankTag(int index) {
    rankTag = index;
    auto title = whiteLabel(titleText(index, app().device().getLanguage()), 44);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(screen().width / 2, screen().height - 30);
    title->setName("title");
    addChild(title);
}

// Reachability is tested first, so without a network no request is built and the player gets the
// alert instead.
void RankList::getNetWorkRankListData() {
    if (!app().platform().http().isNetworkReachable()) return showOffline();
    const std::string board = getGameIDByTag(rankTag);
    auto request = RankServerRequest::make(app().device().getPlatform(), CONFIG_HOST_NAME(), board,
                                           app().device().getDeviceId(), CONFIG_GAME_ROWS);
    // No request can be made for some combinations of board and platform; that is logged and
    // nothing is sent.
    if (!request) {
        Diagnostics::print("RankList: no request for board " + std::to_string(rankTag) + " on this platform");
        return;
    }
    request->setOwner(alive_);
    Weak<RankList> self(this);
    // Has to be attached before the send below, which moves the request away.
    request->onComplete = [self](const HttpResponse& response) {
        if (Ptr<RankList> list = self.lock()) list->onRequestFinished(response);
    };
    app().platform().http().send(std::move(*request));
}

// Stops the indicator as well, since no reply will come to do it.
void RankList::showOffline() {
    app().stopWaitingIndicator();
    app().device().showAlert(localizeTable["alert_prompt"], localizeTable["alert_content"], {"OK"}, [](int) {});
}

void RankList::onRequestFinished(const HttpResponse& response) {
    RankReply reply = RankReply::read(response);
    if (reply.outcome == RankReply::Outcome::Failed) return;  // the spinner keeps turning
    app().stopWaitingIndicator();
    // An outcome that is neither Failed nor Show stops the indicator but adds no rows.
    if (reply.outcome == RankReply::Outcome::Show) fill(reply);
}

void RankList::exitRankBoard() {
    app().stopWaitingIndicator();
    // rankTag is static and outlives the panel, so without this the next panel would begin with
    // the board last shown.
    rankTag = 1;
}

void RankList::onBack() {
    // Disabled first, so that a second tap during the way out cannot send the event twice.
    backButton_->setEnabled(false);
    // A receiver may let go of the panel here. The touch callback holds a strong reference until
    // this method returns, so the panel is still alive for the rest of it.
    dispatchEvent("ENTER_MENU_VIEW");
    app().stopWaitingIndicator();
    // Counterpart of the showAd(1) in the constructor.
    app().showAd(0);
}
