/*
 * Builds one play field and passes events between its parts. The constructor reads the options,
 * puts up the head bar, and creates the rules with a drawer as their listener before any button or
 * frame can reach them. From then on the scheduled update steps the rules each frame, a button
 * press becomes a fired column, and head-bar events switch the doubling or end a survival level.
 * In a rank challenge the field also shows the points left to the seat's score, which shrink as
 * points come in.
 */
#include "app/views/PlayViewNode.h"

#include <cmath>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/scenes/BoardHost.h"
#include "app/ui/DeathLine.h"
#include "app/views/Block.h"
#include "app/views/HeadBar.h"
#include "app/views/PlaySetup.h"
#include "app/views/ShootBand.h"
#include "app/views/SurvivalTable.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"

using namespace eng;

namespace {
constexpr float kHeadBarHeight = 44;
// Keeps the bar above the rank labels at 2 and the doubling letters at 11.
constexpr int kHeadBarZ = 200;
}  // namespace

Ptr<PlayViewNode> PlayViewNode::create(int type, const PlayOptions& options, EndListener gamaEndLisenter) {
    return make<PlayViewNode>(type, options, std::move(gamaEndLisenter));
}

// The order of the steps matters. The screen size comes first because the rank labels and the head
// bar are placed by it, and initParams must run before the rules' config takes effectValue_.
PlayViewNode::PlayViewNode(int type, const PlayOptions& options, EndListener gamaEndLisenter)
    : type_(type), options_(options) {
    setName("PlayViewNode");
    Size screen = Director::getInstance().getVisibleSize();
    screenWidth_ = screen.width;
    screenHeight_ = screen.height;
    setContentSize(screen);

    if (type_ == GameType::RankChallenge) {
        whichMusic_ = 0;
        rankType_ = options_.seat ? options_.seat->text("modeId") : "";
        bestRankScore_ = options_.seat ? PlaySetup::seatScoreToBeat(*options_.seat) : 0;
        showRankRecordScore(bestRankScore_);
    }
    initParams();
    initScene();
    // Comes after initParams, which resets level_ to 1; the start speed below reads the result.
    if (options_.level) level_ = *options_.level;
    whichMusic_ = options_.whichMusic;
    if (whichMusic_ > 0) songLen_ = app().getMusicLen(whichMusic_);
    // Enough rows to cover the screen, with two to spare: at a height of 960 and rows of 200, 4.8
    // rounds up to 5 and gives 7.
    totalBlockLayerNums_ = static_cast<int>(std::ceil(screenHeight_ / CONFIG_ROW_HEIGHT)) + 2;

    play::PlayRulesConfig config;
    config.type = type_;
    config.speed = PlaySetup::startSpeed(type_, level_, options_.seat);
    config.multiple = PlaySetup::multiple(type_);
    config.effectValue = effectValue_;
    config.iceRows = PlaySetup::iceRows(type_, options_.seat);
    config.songLen = songLen_;
    config.totalRows = totalBlockLayerNums_;
    config.rowHeight = CONFIG_ROW_HEIGHT;
    config.screenHeight = screenHeight_;
    config.deadLine = kDeadLine;
    PlayFieldDrawer::Layout layout = PlayFieldDrawer::layoutFor(screen);
    layout.songBursts = type_ == GameType::Music;
    play::PlayRulesListener& owner = *this;
    // The rules take the drawer as their listener, so it has to exist first; follow then gives it
    // the finished rules to read.
    drawer_ = std::make_unique<PlayFieldDrawer>(*this, owner, layout);
    rules_ = std::make_unique<play::PlayRules>(config, app().random(), drawer_.get());
    drawer_->follow(*rules_);

    initBottomBtns();
    // Scheduled only now because update uses rules_ without a null test.
    scheduleUpdate([this](float) { update(); });
    if (type_ == GameType::Endless || type_ == GameType::JieZou) app().eventClickUpdate(EVENT_NAME.mode_01_amount);
    if (type_ == GameType::Survival) app().eventClickUpdate(EVENT_NAME.mode_02_amount);
    endlessSelectSpeedMode(options_);
    gamaEndLisenter_ = std::move(gamaEndLisenter);
    androidBackBtnClickLisenter();
}

// Defined here because drawer_ and rules_ are unique pointers, and deleting what they hold needs
// the complete types.
PlayViewNode::~PlayViewNode() = default;

void PlayViewNode::initParams() {
    effectValue_ = PlaySetup::effectValue(type_);
    level_ = 1;
    isReverseSign_ = false;
    userLife_ = true;
}

void PlayViewNode::initScene() {
    HeadBarParams params;
    params.type = PlaySetup::headBarType(type_);
    // Reads the option and not level_, which still holds the default 1 while the scene is built.
    // Types other than survival get a time of 0.
    params.time = type_ == GameType::Survival ? SurvivalTable::holdSeconds(options_.level.value_or(1)) : 0;
    params.size = {screenWidth_, kHeadBarHeight};
    // The bar is a child of this field and keeps these listeners. A strong pointer in them would
    // close a cycle and keep both alive, so each call locks the weak one and does nothing once the
    // field is gone.
    Weak<PlayViewNode> self(this);
    params.listener = [self] {
        if (Ptr<PlayViewNode> field = self.lock()) field->pauseGame();
    };
    headBar_ = HeadBar::create(params);
    headBar_->setPosition(0, screenHeight_);  // out of sight; the start sequence slides it down
    addChild(headBar_, kHeadBarZ);

    if (type_ == GameType::Survival) {
        HeadBar::setLabelTitle(formatText(localizeTable["mode_survival_day"], {options_.level.value_or(1)}));
        headBar_->addEventListener(HeadBar::TIME_OUT_SUCCESS, [self](const Event&) {
            if (Ptr<PlayViewNode> field = self.lock()) field->timeOutSuccessCompleted();
        });
    }
    if (type_ == GameType::SurvivalChallenge) HeadBar::setLabelTitle(localizeTable["survival_challenge"]);
    if (type_ == GameType::MixChallenge) HeadBar::setLabelTitle(localizeTable["survival_sb_mix"]);
    if (type_ == GameType::FillBlock) HeadBar::setLabelTitle("极限消除");
    if (type_ == GameType::RankChallenge) HeadBar::setLabelTitle(options_.seat ? options_.seat->text("mode") : "");
    // Passed on only when the type has a base and it differs from the bar's default; music games
    // have none.
    if (auto base = PlaySetup::doublingBase(type_); base && *base != HeadBar::kDefaultDoubleBase)
        HeadBar::setDoubleScoreBase(*base);
    if (type_ == GameType::Lightning) lightningModeAnimation(1);
    if (type_ != GameType::Music) {
        headBar_->addEventListener(HeadBar::DOUBLE_SUCCESS, [self](const Event&) {
            if (Ptr<PlayViewNode> field = self.lock()) field->doubleSuccessCompleted();
        });
        headBar_->addEventListener(HeadBar::DOUBLE_END, [self](const Event&) {
            if (Ptr<PlayViewNode> field = self.lock()) field->doubleEndCompleted();
        });
    }
}

// ---------------------------------------------------------------- the rank challenge's target

void PlayViewNode::showRankRecordScore(double score) {
    recordStar_ = Sprite::create("common/ic_star_score.png");
    recordStar_->setName("recordStar");
    recordStar_->setScale(0.8f);
    recordStar_->setAnchorPoint({1, 0.5f});
    recordStar_->setOpacity(0);
    addChild(recordStar_, 2);

    recordLabel_ = Label::createWithTTF(numberText(score), CONFIG_RANK_FONT, 48);
    recordLabel_->setName("recordLabel");
    recordLabel_->setTextColor(Color4B{255, 255, 255, 255});
    recordLabel_->enableShadow(Color4B{0, 0, 0, 150}, Size{2, -6});
    recordLabel_->setAnchorPoint({0, 0.5f});
    recordLabel_->setOpacity(0);
    addChild(recordLabel_, 2);
    // Needs both nodes, since the pair is centred by their two widths.
    placeRankLabels();

    for (Node* n : {static_cast<Node*>(recordStar_.get()), static_cast<Node*>(recordLabel_.get())})
        n->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.15f, 255)));
}

// The star and the number centred as a pair on the screen, 100 points under its top.
void PlayViewNode::placeRankLabels() {
    // The star is anchored at its right edge and the label at its left, so both are set from the
    // gap between them. The 0.8 repeats the star's scale. On a width of 640 with a star of 50 and
    // a label of 100, starRight is 320 - 75 + 40 = 285; the star covers 245 to 285 and the label
    // 295 to 395.
    float starWidth = recordStar_->getContentSize().width;
    float pair = starWidth + recordLabel_->getContentSize().width;
    float starRight = screenWidth_ / 2 - pair / 2 + 0.8f * starWidth;
    float y = screenHeight_ - 100;
    recordStar_->setPosition(starRight, y);
    recordLabel_->setPosition(starRight + 10, y);
}

void PlayViewNode::showCurrentRankScore(int diff) {
    if (type_ != GameType::RankChallenge || !recordLabel_) return;
    // From here on the member holds the remainder, not the target. With 100 to beat, a gain of 60
    // shows 40 and another 60 shows +20; an exact tie shows 0 without a sign.
    bestRankScore_ -= diff;
    // The points still missing, then the lead once the seat's score is passed.
    recordLabel_->setString(bestRankScore_ >= 0 ? numberText(std::trunc(bestRankScore_))
                                                : "+" + numberText(std::trunc(-bestRankScore_)));
    // The new text can have another width, so the pair is centred again.
    placeRankLabels();
}

// ---------------------------------------------------------------- head-bar events

void PlayViewNode::timeOutSuccessCompleted() {
    // The countdown ran out with the player alive, so the level is won. The rules stop first, so
    // that no later step moves the stack while the win is saved.
    rules_->setMoving(false);
    HeadBar::deleteTimeDown();
    bottomShotBg_->destroyDeathLineEffect();
    saveScoreGameState(true);
}

void PlayViewNode::doubleSuccessCompleted() {
    rules_->doubleSuccess();
    showDoubleRemind();
}

// Nothing to take off the screen here, as the letters of the sign remove themselves.
void PlayViewNode::doubleEndCompleted() { rules_->doubleEnd(); }

void PlayViewNode::showDoubleRemind() {
    // The two letters fly in from opposite sides and stop 5 points either side of the centre, at
    // 315 and 325 on a width of 640. Their anchors face each other, so the gap stays the same
    // while they grow and shrink. Each removes itself after one second.
    const float y = kDeadLine + 100;
    auto makeLetter = [&](const char* text, Color3B color, Vec2 anchor, float x, float toX) {
        auto label = Label::createWithTTF(text, "font/Alpha1.ttf", 64);
        label->setName("doubleRemind");
        label->setTextColor(Color4B{color.r, color.g, color.b, 255});
        label->setScale(0.6f);
        label->setAnchorPoint(anchor);
        label->setPosition(x, y);
        addChild(label, 11);
        label->runAction(Sequence::create(MoveTo::create(0.3f, {toX, y}),
                                          EaseElasticOut::create(ScaleTo::create(0.5f, 1)),
                                          EaseElasticIn::create(ScaleTo::create(0.2f, 0)), RemoveSelf::create()));
    };
    makeLetter("X", Color3B{255, 255, 255}, {1, 0.5f}, -40, screenWidth_ / 2 - 5);
    makeLetter("2", Color3B{255, 0, 0}, {0, 0.5f}, screenWidth_ + 40, screenWidth_ / 2 + 5);
}

// ---------------------------------------------------------------- column buttons, dividers, death line

void PlayViewNode::initBottomBtns() {
    Weak<PlayViewNode> self(this);
    ShootBand::Parts band = ShootBand::build(*this, getContentSize(), [self](int i) {
        if (Ptr<PlayViewNode> field = self.lock()) field->pressButton(i);
    });
    bottomLayer_ = band.bottomLayer;
    shootDividers_ = band.dividers;
    bottomShotBg_ = band.deathLine;
}

void PlayViewNode::pressButton(int index) {
    // With a song chosen the press itself makes no sound.
    if (whichMusic_ == 0) app().playSound(GAME_SOUNDS.poppupSliding);
    if (type_ == GameType::MixChallenge && !rules_->dataRow(1)) return;  // no rows yet: nothing fires
    // The flame and the shot share this column, so on a mirrored field both appear opposite the
    // pressed button.
    int column = PlaySetup::firedColumn(type_, options_.seat, index);
    drawer_->shootFlame(column, screenHeight_);
    // The rules ignore a press while the game stands still, though the flame has been asked for by
    // then.
    rules_->press(column);
}

void PlayViewNode::update() {
    // This type's stack does not advance with the frames.
    if (type_ == GameType::FillBlock) return;
    // While the proxy exists, its height is the front row's height. It is copied in before the
    // step, so the step works with this frame's position.
    if (slideProxy_) rules_->setFrontY(slideProxy_->getPositionY());
    rules_->step();
}

// Null when the field has no parent or the parent is no BoardHost, so callers have to test the
// result.
BoardHost* PlayViewNode::host() const { return dynamic_cast<BoardHost*>(getParent()); }

Node* PlayViewNode::frontRowLayer() const { return drawer_->frontRowLayer(); }
