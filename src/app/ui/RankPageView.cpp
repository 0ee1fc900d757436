/*
 * Shows the challenge board: a page per seat list, a header with two arrows, an energy counter and
 * a detail panel for one seat. The constructor builds the frame, then asks the native side for the
 * seat lists and the player's own id; showSeatLists fills the pages from the answer. A tap on a
 * seat goes through a login check before the panel opens, and its pay button either spends energy
 * and hands the seat to the listener or opens the shop. Native answers and touch callbacks hold
 * the board weakly, so one that comes after the board is gone does nothing. The fields panel_ and
 * detailLayer_ are set while a panel is open and null otherwise.
 */
#include "app/ui/RankPageView.h"

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/RankSingleView.h"
#include "app/ui/SeatListAnswer.h"
#include "app/ui/ShopLayer.h"
#include "app/ui/WebSprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

using namespace eng;

namespace {

const std::string kAndroidClass = "HostActivity";
const std::string kIosClass = "TorvekOC";
// The JNI signature of a method that takes one int and returns nothing. It goes with the calls
// that pass a callback.
const std::string kCallbackSignature = "(I)V";

constexpr Color3B kGreen{151, 195, 37};
constexpr Color3B kGold{253, 193, 47};
constexpr Color3B kShort{220, 20, 20};
constexpr Color3B kOwnSeat{38, 54, 68};
// addDetailHead and addDetailRows measure down from this height or from its middle, so a change
// here moves the contents of the panel too.
constexpr float kPanelHeight = 440;
constexpr float kHeaderTop = 110;
constexpr float kHeaderHeight = 90;
constexpr float kArrowArea = 120;

Size screen() { return Director::getInstance().getVisibleSize(); }
Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }
const std::string& platformName() { return app().platform().device().getPlatform(); }
bool onAndroid() { return platformName() == "android"; }
bool onIos() { return platformName() == "ios"; }
// The native side may answer with a JSON boolean or with the text "true". Anything else, the
// number 1 included, counts as no.
bool isTrue(const nlohmann::json& v) { return v == true || v == "true"; }

Ptr<Label> whiteLabel(const std::string& text, float size) {
    auto label = Label::createWithTTF(text, CONFIG_LEVEL_FONT, size);
    label->setTextColor(opaque(Color3B::white()));
    return label;
}

}  // namespace

Ptr<RankPageView> RankPageView::create(Listener listener) { return make<RankPageView>(std::move(listener)); }

// The order matters: showSeatLists adds pages to pageView_ and sets both arrows, so the page view
// and the header must exist by the time the seat lists are delivered.
RankPageView::RankPageView(Listener listener) : listener_(std::move(listener)) {
    setName("RankPageView");
    setContentSize(screen());
    addPageIndexLabel();
    addEnergyCounter();
    initBackBtn();
    createPageView();
    getChanllengeList();
    initModeSelectedBtn();
    getKTPlayUserId();
}

// ---- the frame of the board

void RankPageView::addPageIndexLabel() {
    auto label = Label::createWithSystemFont("-/-", 44);
    label->setTextColor(opaque(kGreen));
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(screen().width / 2, screen().height - 30);
    label->setName("pageIndexLabel");
    addChild(label, 0);
    pageIndexLabel_ = label.get();
}

void RankPageView::addEnergyCounter() {
    // The counter keeps its own running total. consumeEnergy and onEnergyBought change it by steps
    // and do not read the saved count again.
    shownEnergy_ = GameData.get(gd::energyCount);
    auto label = Label::createWithTTF(formatText("%d", {shownEnergy_}), CONFIG_COMMON_FONT, 38);
    label->setTextColor(opaque(Color3B::white()));
    label->setAnchorPoint({1, 1});
    label->setPosition(screen().width - 25, screen().height - 40);
    label->setName("energyLabel");
    addChild(label, kTopZ);
    energyLabel_ = label.get();

    auto icon = Sprite::create("common/ic_rank_energy.png");
    icon->setScale(0.6f);
    icon->setAnchorPoint({1, 0.5f});
    // The icon's right edge touches the label's left edge, and its middle is level with the
    // label's middle. The label must have its text by now, since its size is measured here.
    icon->setPosition(screen().width - 25 - label->getContentSize().width, screen().height - 40 - label->getContentSize().height / 2);
    icon->setName("energyIcon");
    addChild(icon, kTopZ);
    energyIcon_ = icon.get();
}

void RankPageView::initBackBtn() {
    auto back = Button::create("common/back_normal.png", "common/back_pressed.png");
    Size size = back->getContentSize();
    back->setPosition(20 + size.width / 2, screen().height - 20 - size.height / 2);
    back->setName("backButton");
    back->addTouchEventListener([](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        app().playSound(GAME_SOUNDS.beep29Sound);
        app().enterMenuScene("music");
    });
    addChild(back, kTopZ);
}

void RankPageView::createPageView() {
    auto pages = PageView::create();
    // The pages stop 200 below the top of the screen, exactly where the header band ends:
    // kHeaderTop 110 plus kHeaderHeight 90. The page containers in showSeatLists repeat this size
    // and must change with it.
    pages->setContentSize({screen().width, screen().height - 200});
    pages->setPosition(0, 0);
    pages->setCustomScrollThreshold(10);
    pages->setName("pageView");
    // The page view is a child of the board and keeps this listener. A strong pointer in it would
    // make the board own itself in a circle, and it would never be freed.
    Weak<RankPageView> self(this);
    pages->addPageSettledListener([self](PageView*, int index) {
        if (Ptr<RankPageView> board = self.lock()) board->onPageSettled(index);
    });
    addChild(pages, 0);
    pageView_ = pages.get();
}

void RankPageView::initModeSelectedBtn() {
    auto band = Scale9Sprite::create("common/rank_mode_bg.png");
    // The band is 50 wider than the screen and centred, so 25 hangs over on each side and its ends
    // stay out of sight.
    band->setContentSize({screen().width + 50, kHeaderHeight});
    band->setPosition(screen().width / 2, screen().height - kHeaderTop - kHeaderHeight / 2);
    band->setName("headerBand");
    addChild(band, kTopZ);

    Vec2 middle{band->getContentSize().width / 2, kHeaderHeight / 2};
    // These words stand until onPageSettled replaces them with the title of the page that has
    // settled; showSeatLists leaves them alone.
    auto title = Label::createWithSystemFont(localizeTable["menu_sub_btn_classic"], 48);
    title->setTextColor(opaque(kGreen));
    title->setPosition(middle);
    title->setName("headerTitle");
    title->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.98f), ScaleTo::create(0.2f, 1.0f),
                                                            ScaleTo::create(0.2f, 1.02f), ScaleTo::create(0.2f, 1.0f))));
    band->addChild(title);
    headerTitle_ = title.get();

    leftArrow_ = addArrow("leftArrow", "common/rank_mode_arrow_left.png", -260, -1);
    rightArrow_ = addArrow("rightArrow", "common/rank_mode_arrow_right.png", 260, +1);
    // The right arrow stays enabled until the lists arrive. A tap on it before then plays the
    // sound, but arrowClicked finds no page to go to.
    setArrowEnabled(*leftArrow_, false);
}

// Adds one arrow to the header band, which it looks up by name, so the band must already be a
// child of the board. The button is a square of 120 with the picture in its middle; on a band 90
// high, the touch area reaches 15 above and 15 below it.
Button* RankPageView::addArrow(const char* name, const std::string& image, float offsetX, int step) {
    auto arrow = Button::create("common/transport.png");
    arrow->setScale9Enabled(true);
    arrow->setContentSize({kArrowArea, kArrowArea});
    auto picture = Sprite::create(image);
    picture->setPosition(kArrowArea / 2, kArrowArea / 2);
    arrow->addChild(picture);
    Node* band = getChildByName("headerBand");
    arrow->setPosition(band->getContentSize().width / 2 + offsetX, kHeaderHeight / 2);
    arrow->setName(name);
    Weak<RankPageView> self(this);
    arrow->addTouchEventListener([self, step](Widget* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) sender->setOpacity(200);
        // Full opacity comes back before arrowClicked runs, so any dimming that updateArrows does
        // as a result of this tap is not overwritten.
        if (type == Widget::TouchEventType::ENDED || type == Widget::TouchEventType::CANCELED) sender->setOpacity(255);
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<RankPageView> board = self.lock()) board->arrowClicked(step);
    });
    band->addChild(arrow);
    return arrow.get();
}

void RankPageView::setArrowEnabled(Button& arrow, bool enabled) {
    arrow.setOpacity(enabled ? 255 : kDimmed);
    arrow.setEnabled(enabled);
}

// ---- the seat lists and the own id

void RankPageView::getChanllengeList() {
    // The indicator runs until showSeatLists has built the pages. Both platforms deliver to the
    // same function, which expects text, so an iOS answer that is not a string is first written
    // out as JSON.
    app().startWaitingIndicator(*this);
    Weak<RankPageView> self(this);
    auto deliver = [self](const std::string& text) {
        if (Ptr<RankPageView> board = self.lock()) board->showSeatLists(text);
    };
    if (onAndroid()) {
        app().platform().android().callStaticMethod(kAndroidClass, "getChallengeList", {AndroidArg(deliver)},
                                                    kCallbackSignature);
    } else if (onIos()) {
        app().platform().ios().callStaticMethod(
            kIosClass, "getChallengeList", IosArgs{{"listener", [deliver](const nlohmann::json& text) {
                                                        deliver(text.is_string() ? text.get<std::string>() : text.dump());
                                                    }}});
    }
}

// Builds a page for each list in the answer. pageArr_ and pageInfo_ grow together, so one index
// finds both the list and its title key. The pointers in pageArr_ are not owning: the lists belong
// to their containers in the page view.
void RankPageView::showSeatLists(const std::string& answerText) {
    if (!pageArr_.empty()) return;  // the lists come once
    SeatListAnswer answer = SeatListAnswer::parse(answerText);
    totalPage_ = int(answer.pages.size());
    Weak<RankPageView> self(this);
    for (auto& page : answer.pages) {
        auto container = Layer::create();
        container->setContentSize({screen().width, screen().height - 200});
        auto seats = RankSingleView::create(
            [self](ChallengeSeat& seat) {
                if (Ptr<RankPageView> board = self.lock()) board->onSeatTapped(seat);
            },
            std::move(page.seats), ktyplayID_);
        seats->setPosition(0, 0);
        container->addChild(seats, kPageZ);
        pageView_->addPage(container);
        // Only the first page is refreshed now. The others wait until onPageSettled reaches them.
        if (pageArr_.empty()) seats->refreshCellHeader();
        pageArr_.push_back(seats.get());
        pageInfo_.push_back({page.titleKey});
    }
    if (totalPage_ > 0) {
        showPageIndex(0);
        updateArrows(0);
    }
    app().stopWaitingIndicator();
}

// Android answers through a callback, iOS with the call's own result. Until an id is there,
// ktyplayID_ is empty and addPayButton treats no seat as the player's own.
void RankPageView::getKTPlayUserId() {
    Weak<RankPageView> self(this);
    if (onAndroid()) {
        app().platform().android().callStaticMethod(
            kAndroidClass, "getKTPlayUserId",
            {AndroidArg([self](const std::string& id) {
                if (Ptr<RankPageView> board = self.lock()) board->ktyplayID_ = id;
            })},
            kCallbackSignature);
    } else if (onIos()) {
        NativeResult answer = app().platform().ios().callStaticMethod(kIosClass, "getKtUserId");
        if (answer.ok && answer.value.is_string()) ktyplayID_ = answer.value.get<std::string>();
    }
}

// ---- pages and arrows

void RankPageView::onPageSettled(int page) {
    // An index without a list is ignored, which also covers a page view that settles before the
    // lists have arrived.
    if (page < 0 || page >= int(pageArr_.size())) return;
    headerTitle_->setString(localizeTable[pageInfo_[size_t(page)].titleKey]);
    showPageIndex(page);
    updateArrows(page);
    // Pages count from 0 here, while modeindex_ counts from 1. Setting it on each settle keeps the
    // arrows right after a swipe: settling on page 1 of three shows "2/3", makes modeindex_ 2 and
    // enables both arrows.
    modeindex_ = page + 1;
    pageArr_[size_t(page)]->refreshCellHeader();
}

void RankPageView::showPageIndex(int page) { pageIndexLabel_->setString(formatText("%d/%d", {page + 1, totalPage_})); }

// Each arrow follows whether there is a page on its side.
void RankPageView::updateArrows(int page) {
    // With three pages, page 0 turns off the left arrow and page 2 the right one. With a single
    // page both are off.
    setArrowEnabled(*leftArrow_, page > 0);
    setArrowEnabled(*rightArrow_, page < totalPage_ - 1);
}

// Before the lists arrive, or past the last page, there is no page to scroll to.
void RankPageView::arrowClicked(int step) {
    app().playSound(GAME_SOUNDS.beep29Sound);
    const int target = modeindex_ + step;
    if (target < 1 || target > int(pageArr_.size())) return;
    // The index moves on before the scroll ends, so quick taps add up: from page 1, two taps on
    // the right arrow aim at 2 and then at 3.
    modeindex_ = target;
    pageView_->scrollToPage(target - 1);
}

// ---- the login check

void RankPageView::onSeatTapped(const ChallengeSeat& seat) {
    // While a panel is open, a tap on a seat neither sounds nor starts a new login check.
    if (panel_) return;
    app().playSound(GAME_SOUNDS.beep29Sound);
    ktplayIsLoggedIn(seat);
}

// Each check takes a new number, which travels with the answer so that checkIsCurrent can judge it
// when it comes back. The seat is captured by value because the callback may run long after this
// call has returned.
void RankPageView::ktplayIsLoggedIn(const ChallengeSeat& seat) {
    const int check = ++loginCheck_;
    Weak<RankPageView> self(this);
    if (onAndroid()) {
        app().platform().android().callStaticMethod(
            kAndroidClass, "isLoggedIn",
            {AndroidArg([self, check, seat](const std::string& answer) {
                // Only the text "false" means logged out; any other answer lets the player through
                // to the panel.
                if (Ptr<RankPageView> board = self.lock()) board->loginAnswered(check, answer != "false", seat);
            })},
            kCallbackSignature);
        return;
    }
    NativeResult answer = app().platform().ios().callStaticMethod(kIosClass, "isKTPlayLogin");
    // iOS answers at once, so the panel or the login offer appears within this call. If the call
    // fails, the tap has no further effect.
    if (answer.ok) loginAnswered(check, answer.value != "false", seat);
}

void RankPageView::loginAnswered(int check, bool loggedIn, const ChallengeSeat& seat) {
    if (!checkIsCurrent(check)) return;
    if (loggedIn) showRankDetailView(seat);
    else offerLogin(check, seat);
}

// Asks a player who is not logged in whether to log in now. The check number is tested again when
// a button is pressed, since the board may have moved on while the alert was open.
void RankPageView::offerLogin(int check, const ChallengeSeat& seat) {
    Weak<RankPageView> self(this);
    CommonAlertParams params{"", localizeTable["seat_login_offer"], localizeTable["seat_login_later"],
                             localizeTable["seat_login_challenge"], [self, check, seat](bool challenge) {
                                 Ptr<RankPageView> board = self.lock();
                                 if (board && challenge && board->checkIsCurrent(check)) board->ktplayLogin(check, seat);
                             }};
    app().showCommonAlert(std::move(params));
}

void RankPageView::ktplayLogin(int check, const ChallengeSeat& seat) {
    if (onAndroid()) {
        // No answer comes: once logged in, the player taps the seat again.
        app().platform().android().callStaticMethod(kAndroidClass, "ShowKTPlayLoginCompleted", {});
        return;
    }
    Weak<RankPageView> self(this);
    app().platform().ios().callStaticMethod(
        kIosClass, "ktplayLogin", IosArgs{{"listener", [self, check, seat](const nlohmann::json& done) {
                                               Ptr<RankPageView> board = self.lock();
                                               if (board && isTrue(done) && board->checkIsCurrent(check))
                                                   board->showRankDetailView(seat);
                                           }}});
}

// ---- the detail panel

void RankPageView::showRankDetailView(const ChallengeSeat& seat) {
    if (panel_) return;  // one panel at a time
    // A copy, because pay needs the seat later, when the reference passed in here may no longer be
    // valid.
    panelSeat_ = seat;
    energyneed_ = seat.energyCost().value_or(0);

    auto layer = LayerColor::create(Color4B{0, 0, 0, 100});
    layer->setName("detailLayer");
    addChild(layer, kDetailZ);
    detailLayer_ = layer.get();
    initTouchResponse(*layer);

    auto panel = LayerColor::create(Color4B{0, 0, 0, 255}, screen().width, kPanelHeight);
    // With the anchor point taken into account, the position below is the panel's centre and not
    // its corner, so the panel sits in the middle of the screen.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(screen().width / 2, screen().height / 2);
    // Lets the fade-in below reach the labels and pictures on the panel. Without it only the black
    // background would fade.
    panel->setCascadeOpacityEnabled(true);
    panel->setName("detailPanel");
    layer->addChild(panel);
    panel_ = panel.get();

    addDetailHead(*panel, seat);
    addDetailRows(*panel, seat);
    addPayButton(*panel, seat);

    // The panel starts at half size and invisible, then fades in over 0.25 seconds while it grows,
    // overshooting its full size a little before it settles.
    panel->setScale(0.5f);
    panel->setOpacity(0);
    panel->runAction(FadeIn::create(0.25f));
    panel->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1)));
}

void RankPageView::addDetailHead(Node& panel, const ChallengeSeat& seat) {
    const float cx = screen().width / 2;
    auto head = Sprite::create("common/ic_rank_head_bg.png");
    head->setScale(0.8f);
    head->setAnchorPoint({0.5f, 1});
    head->setPosition(cx - 120, kPanelHeight - 25);
    head->setName("headBackground");
    panel.addChild(head, 1);
    Size own = head->getContentSize();

    auto plate = Sprite::create("common/ic_rank_name_background.png");
    plate->setAnchorPoint({0, 0.5f});
    plate->setPosition(own.width / 2, own.height / 2);
    head->addChild(plate, -1);
    auto frame = Sprite::create("common/ic_rank_head_frame.png");
    frame->setPosition(own.width / 2, own.height / 2);
    head->addChild(frame, 1);

    // Must be read after the scale, anchor and position are set. The box is in the panel's space
    // with the 0.8 scale included, and the avatar and the name are placed by it. Both are children
    // of the panel, so that scale does not shrink them.
    Rect box = head->getBoundingBox();
    auto avatar = WebSprite::create(seat.text("headerUrl"), "", {70, 70});
    // Half of the 70 by 70 avatar is taken off each way, as it is placed by its lower left corner,
    // to centre it on the head.
    avatar->setPosition(box.getMidX() - 35, box.getMidY() - 35);
    avatar->setName("detailAvatar");
    panel.addChild(avatar, 2);
    avatar->refreshHead();

    auto name = Label::createWithSystemFont(RankSingleView::shownName(seat), 28);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(box.getMaxX(), box.getMidY());
    name->setName("detailName");
    panel.addChild(name, 2);
}

void RankPageView::addDetailRows(Node& panel, const ChallengeSeat& seat) {
    const float cx = screen().width / 2;
    std::string record = seat.shownValue("score");
    // A seat without a score to show falls back to its scoreTag.
    if (record.empty()) record = seat.shownValue("scoreTag");
    const std::string tries = seat.has("tryTotal") ? seat.shownValue("tryTotal") : "0";
    struct Row {
        const char* image;
        float scale;
        const char* titleKey;
        std::string value;
    };
    const Row rows[] = {{"common/silver_medal@2x.png", 0.5f, "seat_difficulty", seat.shownValue("speed")},
                        {"common/ic_star_score.png", 0.6f, "seat_current_record", record},
                        {"common/ic_rank_hot.png", 0.6f, "seat_tries", tries}};
    // This sprite serves only to measure the picture. The medal is drawn at half size, so each row
    // lies one drawn medal plus 10 below the last. If the picture were 80 high, the rows would be
    // at 270, 220 and 170.
    const float medalHeight = Sprite::create(rows[0].image)->getContentSize().height;
    const float row1 = kPanelHeight / 2 + 50;
    const float ys[] = {row1, row1 - (medalHeight / 2 + 10), row1 - (medalHeight + 20)};
    for (int i = 0; i < 3; ++i) {
        auto icon = Sprite::create(rows[i].image);
        icon->setScale(rows[i].scale);
        icon->setAnchorPoint({1, 0.5f});
        icon->setPosition(cx - 120, ys[i]);
        panel.addChild(icon, 1);
        auto title = whiteLabel(localizeTable[rows[i].titleKey], 32);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(cx - 110, ys[i]);
        panel.addChild(title, 1);
        auto value = whiteLabel(rows[i].value, 32);
        value->setAnchorPoint({1, 0.5f});
        value->setPosition(cx + 160, ys[i]);
        value->setName(formatText("detailValue%d", {i + 1}));
        panel.addChild(value, 1);
    }
}

void RankPageView::addPayButton(Node& panel, const ChallengeSeat& seat) {
    auto button = Button::create("common/ranking_star_btn.png", "common/ranking_star_btn.png");
    button->setScale(0.6f);
    button->setPosition(screen().width / 2, 65);
    button->setName("payButton");
    panel.addChild(button, 2);
    payButton_ = button.get();
    Size size = button->getContentSize();
    // The test for an empty id matters: without it, a seat with an empty userId would pass for the
    // player's own while the id is unknown.
    const bool own = !ktyplayID_.empty() && seat.text("userId") == ktyplayID_;
    if (own) {
        // A seat of one's own cannot be bought: the held face, on which the slate words show.
        button->loadTextureDisabled("common/ranking_star_btn_held.png");
        button->setEnabled(false);
        auto text = Label::createWithTTF(localizeTable["seat_record_holder"], CONFIG_COMMON_FONT, 56);
        text->setTextColor(opaque(kOwnSeat));
        text->setPosition(size.width / 2, size.height / 2);
        text->setName("payText");
        button->addChild(text, 1);
        return;
    }
    // A seat without a whole, non-negative cost or without a positive speed cannot be played.
    const std::optional<int64_t> cost = seat.energyCost();
    const bool playable = cost && seat.hasPlayableSpeed();
    auto text = Label::createWithTTF(cost ? formatText("%d", {*cost}) : "-", CONFIG_COMMON_FONT, 76);
    // Too little energy turns the number red but leaves the button enabled, as the tap then leads
    // to the shop. With a cost of 5, an energy of 3 shows red and an energy of 5 shows gold.
    const bool shortOfEnergy = cost && GameData.get(gd::energyCount) < *cost;
    text->setTextColor(opaque(shortOfEnergy ? kShort : kGold));
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(size.width / 2 - 5, size.height / 2);
    text->setName("payText");
    button->addChild(text, 1);
    auto icon = Sprite::create("common/ic_rank_energy.png");
    icon->setAnchorPoint({1, 0.5f});
    icon->setPosition(size.width / 2 + 5, size.height / 2);
    button->addChild(icon, 1);
    button->setEnabled(playable);
    Weak<RankPageView> self(this);
    button->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<RankPageView> board = self.lock()) board->pay();
    });
}

// Carries out a tap on the pay button. The panel goes first, without animation, so it is not left
// over the shop or whatever the listener shows. Cost and energy are judged afresh at the tap, not
// taken from the button's colour: with 7 energy and a cost of 5, 2 remain and the listener gets
// the seat; with 3, the shop opens and nothing is spent.
void RankPageView::pay() {
    if (!panel_) return;
    Ptr<RankPageView> keep(this);  // the listener takes the board away
    const ChallengeSeat seat = panelSeat_;
    const std::optional<int64_t> cost = seat.energyCost();
    closeDetail(false);
    if (!cost || !seat.hasPlayableSpeed()) return;
    if (GameData.get(gd::energyCount) >= *cost) {
        // The energy is taken and saved before the listener runs, since the listener may remove
        // the board.
        consumeEnergy(-*cost);
        if (listener_) listener_(seat);
    } else {
        gotoShop();
    }
}

// Claims and swallows the touches that reach the dark layer, so the board below does not react
// while the panel is up. A touch that ends outside the panel closes it.
void RankPageView::initTouchResponse(LayerColor& layer) {
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch&) { return true; };
    Weak<RankPageView> self(this);
    touches->onTouchEnded = [self](Touch& touch) {
        Ptr<RankPageView> board = self.lock();
        if (!board || !board->panel_) return;
        Node* panel = board->panel_;
        // The panel's bounding box is in its parent's space, so the touch point is converted to
        // that space before the two are compared.
        if (panel->getBoundingBox().containsPoint(panel->getParent()->convertToNodeSpace(touch.getLocation()))) return;
        board->closeDetail(true);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, &layer);
}

// The panel is forgotten at once; an animated close removes it when the animation ends.
void RankPageView::closeDetail(bool animated) {
    // Local copies, because the fields are cleared before the nodes are done with. From then on
    // pay and the outside tap do nothing, and a new panel can be opened without the old layer's
    // removal touching its pointers.
    LayerColor* layer = detailLayer_;
    Node* panel = panel_;
    detailLayer_ = nullptr;
    panel_ = nullptr;
    payButton_ = nullptr;
    if (!layer) return;
    if (!animated) {
        layer->removeFromParent();
        return;
    }
    // The button is found by name because payButton_ is already null. It must not take taps while
    // the panel shrinks.
    static_cast<Button*>(panel->getChildByName("payButton"))->setEnabled(false);
    layer->setCascadeOpacityEnabled(true);
    // The fade of 0.25 and the wait of 0.05 add up to the 0.3 seconds the panel takes to shrink,
    // so the layer is removed only when that ends.
    layer->runAction(Sequence::create(FadeOut::create(0.25f), DelayTime::create(0.05f), RemoveSelf::create()));
    panel->runAction(EaseBackIn::create(ScaleTo::create(0.3f, 0)));
}

// ---- energy

void RankPageView::consumeEnergy(int64_t delta) {
    // The change is signed, so spending passes a negative number: -5 turns 7 into 2, in the saved
    // record and on the label alike.
    GameData.add(gd::energyCount, delta);
    app().saveGameState();
    // ScaleTo sets absolute scales, so each step is multiplied by the icon's resting 0.6: up to
    // 0.72, down to 0.54 and back to 0.6.
    energyIcon_->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f * 0.6f), ScaleTo::create(0.2f, 0.9f * 0.6f),
                                            ScaleTo::create(0.2f, 0.6f)));
    shownEnergy_ = GameDataRecord::sum(shownEnergy_, delta);
    energyLabel_->setString(formatText("%d", {shownEnergy_}));
}

// Opens the shop over the board on its energy page and records it in GLB_ShopView. The number
// passed to the callback is ignored: each call counts as one energy bought.
void RankPageView::gotoShop() {
    Weak<RankPageView> self(this);
    auto shop = ShopLayer::create(ShopLayer::kEnergyPage, [self](int) {
        if (Ptr<RankPageView> board = self.lock()) board->onEnergyBought();
    });
    shop->setPosition(0, 0);
    addChild(shop, kShopZ);
    GLB_ShopView = shop;
}

// Raises only the number on display, by one for each call, and makes it pulse. The saved count is
// not changed here.
void RankPageView::onEnergyBought() {
    shownEnergy_ = GameDataRecord::sum(shownEnergy_, 1);
    energyLabel_->setString(formatText("%d", {shownEnergy_}));
    energyLabel_->runAction(
        Sequence::create(ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.15f, 0.95f), ScaleTo::create(0.1f, 1.0f)));
}
