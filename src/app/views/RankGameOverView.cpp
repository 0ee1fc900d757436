/*
 * Shows the result of a rank challenge as one column built from top to bottom. The constructor
 * stores the seat and the outcome, sends the totals and then lays everything out; each heading or
 * row is placed from the lower edge returned by the one above it. A win shows the cup with the
 * seat's number, the new score overtaking the old one and the reward, while a loss shows the
 * standing record. After that only timed actions change the picture, and the two buttons pass
 * control to the app. No score or reward is granted here.
 */
#include "app/views/RankGameOverView.h"

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/views/GameEndRecords.h"
#include "app/views/ScoreUpload.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr Color3B kGold{253, 193, 47};
constexpr Color3B kGrey{200, 200, 200};
constexpr Color3B kCupNumber{100, 100, 100};
constexpr Color3B kStrike{150, 150, 150};
// The final scale of the beaten score. The strike bar's width and centre are worked out from it
// too, so all three stay matched.
constexpr float kShrunk = 0.65f;

Vec2 centre() {
    Size s = Director::getInstance().getVisibleSize();
    return {s.width / 2, s.height / 2};
}
Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }
std::string plus(int amount) { return "+" + std::to_string(amount); }

Ptr<Label> scoreLabel(const std::string& text, float size, Color3B colour) {
    auto label = Label::createWithTTF(text, CONFIG_RANK_FONT, size);
    label->setTextColor(opaque(colour));
    return label;
}

}  // namespace

Ptr<RankGameOverView> RankGameOverView::create(const GameOverData& data) { return make<RankGameOverView>(data); }

RankGameOverView::RankGameOverView(const GameOverData& data) {
    setName("RankGameOverView");
    type_ = data.type;
    title_text_ = data.title;
    // A result without a seat gives an empty one, and the rank index then reads as 0.
    rankTables_ = data.rankTables.value_or(ChallengeSeat{});
    rankIndex_ = rankTables_.number("rankIndex").value_or(0);
    won_ = data.isNewRecord;
    ktplayIsLoggedIn();
    // Lets the fade-in of the whole view reach its children; without it they would show at full
    // strength from the first frame.
    setCascadeOpacityEnabled(true);
    // Must come last, because the steps it calls read won_, rankIndex_ and the other fields set
    // above.
    gameOverMenuLayer(data.totalScore, data.currentScore, data.isNewRecord);
}

// The total score and a pending combo record; on Android only while logged in.
void RankGameOverView::ktplayIsLoggedIn() { ScoreUpload::totalsOnly().sendWhenLoggedIn(); }

void RankGameOverView::gameOverMenuLayer(double totalScore, double currentScore, bool isNewRecord) {
    app().showAd(1);
    auto background = Sprite::create("common/torvek_blur_bg.png");
    background->setPosition(centre());
    background->setName("background");
    addChild(background, -1);

    // Each step takes the lower edge of the one before, so the order is fixed and a taller cup or
    // title pushes everything under it down. The buttons stand apart, at a fixed distance from the
    // centre.
    float cupBottom = addCup();
    float titleBottom = addTitle(cupBottom);
    float rowBottom = addScoreRow(titleBottom, totalScore, currentScore);
    float subBottom = addSubHeading(rowBottom);
    if (isNewRecord) addReward(subBottom);
    else addRecordRow(subBottom, totalScore);
    addButtons();

    setOpacity(0);
    runAction(FadeIn::create(0.15f));
    if (isNewRecord) {
        Weak<RankGameOverView> self(this);
        // The won title is invisible until this fires. By 1.5 seconds the old score has dropped
        // (1.15) and the new one has faded in (0.35 more), so the title follows the overtaking.
        scheduleOnce([self](float) {
            if (Ptr<RankGameOverView> view = self.lock()) view->cycleTitleColour();
        }, 1.5f, "titleColour");
    } else {
        // Replaces the gold given in addTitle, so this has to run after it.
        title_->setTextColor(opaque(kGrey));
    }
}

float RankGameOverView::addCup() {
    Vec2 c = centre();
    auto cup = Sprite::create(won_ ? "common/rank_game_success.png" : "common/rank_game_fail.png");
    cup->setPosition(c.x, c.y + 240);
    cup->setName("cup");
    addChild(cup);
    if (won_) {
        Size size = cup->getContentSize();
        auto number = scoreLabel(numberText(rankIndex_), 108, kCupNumber);
        number->setOpacity(220);
        // Measured inside the cup, whose child the number is: on a cup 300 by 300 it sits at 150,
        // 220.
        number->setPosition(size.width / 2, size.height * 2 / 3 + 20);
        number->setName("cupNumber");
        cup->addChild(number);
    }
    return cup->getBoundingBox().getMinY();
}

float RankGameOverView::addTitle(float cupBottom) {
    const char* key = won_ ? "rank_challenge_success_title" : "rank_challenge_fail_title";
    auto title = Label::createWithTTF(localizeTable[key], CONFIG_COMMON_FONT, 48);
    title->setTextColor(opaque(kGold));
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(centre().x, cupBottom - 20);
    title->setName("title");
    // Hidden by its own opacity, so the view's fade-in does not reveal it; cycleTitleColour does
    // that later.
    if (won_) title->setOpacity(0);
    addChild(title);
    title_ = title.get();
    // The anchor is the top edge, so the height is taken off to get the lower one: a cup ending at
    // 600 and a title 50 high give a top at 580 and return 530.
    return cupBottom - 20 - title->getContentSize().height;
}

float RankGameOverView::addScoreRow(float titleBottom, double totalScore, double currentScore) {
    auto star = Sprite::create("common/ic_star_score.png");
    auto score = scoreLabel(numberText(currentScore), 56, kGold);
    const float height = std::max(star->getContentSize().height, score->getContentSize().height);
    const float rowY = titleBottom - 50 - height / 2;
    // Star, gap and score are centred as one group. With a star 60 wide, a score 120 wide and a
    // centre at 320, the group is 200 wide, starts at 220, and the score starts at 300.
    const float width = star->getContentSize().width + 20 + score->getContentSize().width;
    const float left = centre().x - width / 2;
    star->setAnchorPoint({0, 0.5f});
    star->setPosition(left, rowY);
    star->setName("scoreStar");
    addChild(star);
    const float scoreLeft = left + star->getContentSize().width + 20;
    score->setAnchorPoint({0, 0.5f});
    score->setPosition(scoreLeft, rowY);
    score->setName("currentScore");
    addChild(score, 2);
    // The old score takes exactly the new one's place, and overtake hides the new one until the
    // old has moved away.
    if (won_) {
        auto old = scoreLabel(numberText(totalScore), 56, kGrey);
        old->setAnchorPoint({0, 0.5f});
        old->setPosition(scoreLeft, rowY);
        old->setName("oldScore");
        addChild(old, 1);
        overtake(*old, *score, rowY);
    }
    // The old score's later drop of 30 is not counted; it falls within the gap of 70 that
    // addSubHeading leaves.
    return rowY - height / 2;
}

// The seat's score shrinks and drops onto a strike bar; the new score grows in above it.
void RankGameOverView::overtake(Label& oldScore, Label& newScore, float rowY) {
    // Hidden and shrunk to nothing until the reveal below, or both scores would be drawn over each
    // other.
    newScore.setOpacity(0);
    newScore.setScale(0);
    newScore.setPositionY(rowY + 15);

    // This is the unscaled width. For 200 the shrunk text is 130 wide, so the bar is 150 wide and
    // centred 65 right of the text's left edge, reaching 10 past both ends.
    const float oldWidth = oldScore.getContentSize().width;
    auto bar = LayerColor::create(opaque(kStrike), kShrunk * oldWidth + 20, 4);
    // Needed for the centre anchor on the next line to count when the bar is placed.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(oldScore.getPositionX() + kShrunk * oldWidth / 2, rowY - 30);
    bar->setOpacity(0);
    bar->setName("strikeBar");
    addChild(bar, 3);

    // The reveal runs more than a second later, so it checks that both nodes still exist.
    Weak<LayerColor> strike(bar);
    Weak<Label> grown(&newScore);
    auto reveal = CallFunc::create([strike, grown] {
        if (Ptr<LayerColor> b = strike.lock()) b->runAction(FadeIn::create(0.15f));
        if (Ptr<Label> n = grown.lock()) {
            n->runAction(EaseBackOut::create(ScaleTo::create(0.45f, 1)));
            n->runAction(FadeIn::create(0.35f));
        }
    });
    // Wait 0.5, shrink 0.25, hold 0.25 and drop 0.15: the reveal comes 1.15 seconds after the
    // start. The anchor at the left middle keeps the left edge in place while the text shrinks.
    oldScore.runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.25f, kShrunk), DelayTime::create(0.25f),
                                        MoveBy::create(0.15f, {0, -30}), reveal));
}

float RankGameOverView::addSubHeading(float rowBottom) {
    auto sub = Label::createWithSystemFont(localizeTable[won_ ? "rank_challenge_reward" : "seat_current_record"], 40);
    sub->setAnchorPoint({0.5f, 1});
    sub->setPosition(centre().x, rowBottom - 70);
    sub->setName("subHeading");
    addChild(sub);
    return rowBottom - 70 - sub->getContentSize().height;
}

// The reward was granted and saved with the game's points at the end of the game; the screen
// only shows it.
void RankGameOverView::addReward(float subBottom) {
    const float cx = centre().x;
    struct Item {
        const char* image;
        const char* name;
        float right;
        std::string text;
        float textLeft;
    };
    // Icons are placed by their right edge and amounts by their left. With the centre at 320 the
    // life icon ends at 250 and its text starts at 260; the energy icon ends at 410 and its text
    // starts at 400.
    const Item items[] = {{"common/ic_life_score_d.png", "lifeReward", cx - 70, plus(GameEndRecords::kRankLifeReward), cx - 70 + 10},
                          {"common/ic_rank_energy.png", "energyReward", cx + 90, plus(GameEndRecords::kRankEnergyReward),
                           cx + 90 - 10}};
    for (const Item& item : items) {
        auto icon = Sprite::create(item.image);
        icon->setAnchorPoint({1, 1});
        icon->setPosition(item.right, subBottom - 50);
        addChild(icon);
        auto text = scoreLabel(item.text, 40, Color3B::white());
        text->setAnchorPoint({0, 0.5f});
        // The icon hangs from its top edge, so half its height further down is its middle, where
        // the text is centred.
        text->setPosition(item.textLeft, subBottom - 50 - icon->getContentSize().height / 2);
        text->setName(item.name);
        // Drawn above the icons, which matters for the energy amount because it starts 10 inside
        // its icon.
        addChild(text, 1);
    }
}

void RankGameOverView::addRecordRow(float subBottom, double totalScore) {
    auto star = Sprite::create("common/ic_star_score.png");
    star->setScale(0.8f);
    auto score = scoreLabel(numberText(totalScore), 48, Color3B::white());
    // The content size ignores the scale set above, so the factor is applied by hand here and to
    // the height: a star 50 wide counts as 40.
    const float starWidth = star->getContentSize().width * 0.8f;
    const float height = std::max(star->getContentSize().height * 0.8f, score->getContentSize().height);
    const float y = subBottom - 40 - height / 2;
    const float left = centre().x - (starWidth + 10 + score->getContentSize().width) / 2;
    star->setAnchorPoint({0, 0.5f});
    star->setPosition(left, y);
    addChild(star);
    score->setAnchorPoint({0, 0.5f});
    score->setPosition(left + starWidth + 10, y);
    score->setName("recordScore");
    addChild(score);
}

void RankGameOverView::addButtons() {
    // This sprite is only measured and never added. Both buttons use its half width: at 100 wide
    // around a centre of 320 they stand at 250 and 390, with a gap of 40 between them if the menu
    // image is as wide.
    const float half = Sprite::create("common/share.png")->getContentSize().width / 2;
    addButton("shareButton", "common/share.png", centre().x - 20 - half);
    addButton("backButton", "common/menu.png", centre().x + 20 + half);
}

Button* RankGameOverView::addButton(const char* name, const std::string& image, float x) {
    auto button = Button::create(image, image);
    button->setPosition(x, centre().y - 340);
    button->setName(name);
    // The name decides the action, not just the lookup: anything other than "shareButton" goes
    // back.
    const bool share = std::string(name) == "shareButton";
    Weak<RankGameOverView> self(this);
    button->addTouchEventListener([self, share](Widget* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) sender->setOpacity(200);
        // Restored on a cancelled touch too, or a finger sliding off would leave the button
        // dimmed. Only a touch that ends on the button acts.
        if (type == Widget::TouchEventType::ENDED || type == Widget::TouchEventType::CANCELED) sender->setOpacity(255);
        if (type != Widget::TouchEventType::ENDED) return;
        // Holds the view for the rest of the call, as going back may replace the scene that owns
        // it.
        Ptr<RankGameOverView> view = self.lock();
        if (!view) return;
        if (share) view->onShare();
        else view->onBack();
    });
    addChild(button, 2);
    return button.get();
}

void RankGameOverView::cycleTitleColour() {
    title_->setOpacity(255);
    title_->setTextColor(opaque(Color3B::white()));  // the tint alone gives the colour
    title_->setColor(kGold);
    // One round takes 0.6 seconds. The gold above is only the starting tint; later rounds go from
    // the last colour straight to the first.
    title_->runAction(RepeatForever::create(Sequence::create(
        TintTo::create(0.2f, 226, 42, 117), TintTo::create(0.2f, 240, 124, 33), TintTo::create(0.2f, 34, 210, 176))));
}

void RankGameOverView::onShare() {
    app().playSound(GAME_SOUNDS.beep29Sound);
    app().showAd(0);
    // Passes the same number that a won cup shows, or 0 when the result carried no seat.
    app().captureScreenToShare3_2(GameType::RankChallenge, rankIndex_, title_text_);
}

void RankGameOverView::onBack() {
    app().playSound(GAME_SOUNDS.beep29Sound);
    app().showAd(0);
    app().enterTorvekScene2(GameType::RankChallenge, 0);
}
