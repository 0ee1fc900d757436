/*
 * Shows title, score or time, a pause button and the combo bar, and drives the game clock. Clock,
 * combo state and weak references to the labels sit in one static Module, so the accessors work on
 * the bar built last and need no pointer to it; a label that is gone turns its setter into a
 * no-op. A timed bar starts its timer on construction, but the clock stands still until
 * startTimeDownCount.
 */
#include "app/views/HeadBar.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr float kComboBarHeight = 30;
constexpr float kLabelMargin = 10;
const char* const kPauseNormal = "common/pause_normal.png";
const char* const kPausePressed = "common/pause_pressed.png";

// The state shared by every bar; create() resets what belongs to a new bar.
struct Module {
    // Seconds left in a countdown, seconds elapsed in a count-up.
    double countDownTime = 0;
    bool isTimeRunning = false;
    TimerHandle headSchelduler;
    int doubleHitBase = HeadBar::kDefaultDoubleBase;
    bool isDouble = false;
    Weak<Label> labelTitle;
    Weak<Label> labelScore;
    Weak<Label> labelLife;
    Weak<Scale9Sprite> deadLineBar;
    Weak<LayerGradient> shadows;
};
Module& module() {
    static Module m;
    return m;
}

float screenWidth() { return Director::getInstance().getVisibleSize().width; }

// 9.5 with "%02.1fs" gives "9.5s": the width of 2 adds no zero, as even "0.0" has three
// characters.
std::string timeText(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

Ptr<Label> barLabel(const std::string& text, float size) {
    auto label = Label::createWithSystemFont(text, size);
    label->setTextColor({255, 255, 255, 255});
    return label;
}

}  // namespace

Ptr<HeadBar> HeadBar::create(const HeadBarParams& params) { return make<HeadBar>(params); }

HeadBar::HeadBar(const HeadBarParams& params) : type_(params.type) {
    Module& m = module();
    // Comes before buildLabels, which prints this value as the first time text.
    m.countDownTime = params.type == HeadBarParams::kCountUp ? 0 : params.time;
    m.isTimeRunning = false;
    m.doubleHitBase = kDefaultDoubleBase;
    m.isDouble = false;

    setName("headBar");
    setColor({1, 1, 1});
    setOpacity(255);
    setContentSize(params.size);
    buildLabels(params);
    buildPauseButton(params);
    buildComboBar();
    if (params.type == HeadBarParams::kCountdown || params.type == HeadBarParams::kCountUp) startTimer();
}

HeadBar::~HeadBar() = default;

void HeadBar::buildLabels(const HeadBarParams& params) {
    Module& m = module();
    float h = getContentSize().height;
    auto title = barLabel("", 30);
    title->setName("labelTitle");
    title->setPosition(screenWidth() / 2, h / 2);
    addChild(title, 3);
    m.labelTitle = title;

    // A timed bar fills labelLife, the others labelScore; one value label is built either way.
    bool timer = params.type == HeadBarParams::kCountdown || params.type == HeadBarParams::kCountUp;
    auto value = barLabel(timer ? timeText("%02.1fs", m.countDownTime) : "0", 36);
    value->setName(timer ? "labelLife" : "labelScore");
    value->setAnchorPoint({1, 0.5f});
    value->setPosition(screenWidth() - kLabelMargin, h / 2);
    addChild(value, 3);
    (timer ? m.labelLife : m.labelScore) = value;
}

void HeadBar::buildPauseButton(const HeadBarParams& params) {
    auto button = Button::create(kPauseNormal, kPausePressed, kPausePressed);
    button->setScale9Enabled(true);
    button->setContentSize({40, 40});
    button->setName("pauseButton");
    button->setPosition(kLabelMargin + 20, getContentSize().height / 2);
    // Copied because the closure outlives params. It fires on BEGAN, so the pause comes as the
    // finger goes down, not when it lifts.
    auto listener = params.listener;
    button->addTouchEventListener([listener](Widget*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN && listener) listener();
    });
    addChild(button, 3);
}

void HeadBar::buildComboBar() {
    Module& m = module();
    float w = screenWidth();
    auto background = Scale9Sprite::create("background/life_bg.png");
    background->setName("comboBarBg");
    background->setContentSize({w, kComboBarHeight});
    background->setAnchorPoint({0, 1});
    // Anchored by its top left corner at the bar's lower edge, so the combo bar hangs 30 units
    // below it; the fill sits likewise and grows from the left.
    background->setPosition(0, 0);
    addChild(background);

    auto fill = Scale9Sprite::create("background/life_pro_bg.png");
    fill->setName("deadLineBar");
    fill->setContentSize({0, kComboBarHeight});
    fill->setAnchorPoint({0, 1});
    fill->setPosition(0, 0);
    addChild(fill);
    m.deadLineBar = fill;

    auto flash = LayerGradient::create({255, 11, 11, 200}, {10, 19, 15, 200}, {0, 0.4f});
    flash->setName("shadows");
    flash->setContentSize({w, 60});
    flash->setPosition(0, 0);
    flash->setOpacity(0);
    addChild(flash, 1);
    m.shadows = flash;
}

void HeadBar::startTimer() {
    bool countdown = type_ == HeadBarParams::kCountdown;
    Weak<HeadBar> self(this);
    auto tick = [self, countdown](float) {
        if (Ptr<HeadBar> bar = self.lock()) countdown ? bar->countDownTick() : bar->countUpTick();
    };
    // The handle is kept twice: in the shared state, where deleteTimeDown can cancel it, and in
    // the bar's own timer_. The interval must match the step the tick applies, 0.1 or 0.01,
    // because the ticks ignore the elapsed time they are passed.
    TimerHandle handle = Director::getInstance().getScheduler().scheduleGlobal(tick, countdown ? 0.1f : 0.01f);
    module().headSchelduler = handle;
    timer_ = ScopedTimer(handle);
}

void HeadBar::countDownTick() {
    Module& m = module();
    if (!m.isTimeRunning) return;
    m.countDownTime -= 0.1;
    // Zero itself does not end the game: 0.2 goes to 0.1, then 0, and the third tick falls below.
    // The time is clamped and the clock stopped before the event, so a listener reads 0 from
    // getleftTimeNum and later ticks send no second event.
    if (m.countDownTime < 0) {
        m.countDownTime = 0;
        m.isTimeRunning = false;
        Ptr<HeadBar> keep(this);  // a listener may drop the bar
        dispatchEvent(TIME_OUT_SUCCESS);
    }
    if (Ptr<Label> label = m.labelLife.lock()) label->setString(timeText("%02.1f s", m.countDownTime));
}

void HeadBar::countUpTick() {
    Module& m = module();
    if (!m.isTimeRunning) return;
    m.countDownTime += 0.01;
    if (Ptr<Label> label = m.labelLife.lock()) label->setString(timeText("%02.2f s", m.countDownTime));
}

void HeadBar::setLabelTitle(const std::string& title) {
    if (Ptr<Label> label = module().labelTitle.lock()) label->setString(title);
}

std::string HeadBar::getLabelTitle() {
    Ptr<Label> label = module().labelTitle.lock();
    return label ? label->getString() : "";
}

void HeadBar::setLabelScore(int64_t score) {
    if (Ptr<Label> label = module().labelScore.lock()) label->setString(std::to_string(score));
}

// These two only flip the flag; the timer goes on firing and its ticks return early. After
// deleteTimeDown the flag no longer has a tick to act on.
void HeadBar::startTimeDownCount() { module().isTimeRunning = true; }
void HeadBar::pauseTimeDownCount() { module().isTimeRunning = false; }
void HeadBar::deleteTimeDown() { module().headSchelduler.cancel(); }

std::string HeadBar::getleftTimeStr() {
    Ptr<Label> label = module().labelLife.lock();
    return label ? label->getString() : "";
}

double HeadBar::getleftTimeNum() { return module().countDownTime; }
void HeadBar::setDoubleScoreBase(int n) { module().doubleHitBase = n; }
int HeadBar::getDoubleScoreBase() { return module().doubleHitBase; }
bool HeadBar::isDoubled() { return module().isDouble; }

// Starts doubling when n equals the base and ends it when n falls below 10. With a base of 20, 5
// fills a quarter; 20 fills the bar, sends DOUBLE_SUCCESS and starts the flash; 21 changes
// nothing; 12 shrinks the fill to 0.6 but stays doubled; 0 sends DOUBLE_END and empties it. Only
// the exact value starts doubling, so n has to land on the base.
void HeadBar::setDoubleScoreBarValue(int n, EventEmitter& bar) {
    Module& m = module();
    if (n == m.doubleHitBase) {
        bar.dispatchEvent(DOUBLE_SUCCESS);
        m.isDouble = true;
        showDoubleEffect();
    } else if (n < 10 && m.isDouble) {
        m.isDouble = false;
        stopDoubleEffect();
        bar.dispatchEvent(DOUBLE_END);
    } else if (n >= m.doubleHitBase) {
        return;
    }
    if (Ptr<Scale9Sprite> fill = m.deadLineBar.lock()) {
        // A base of 0 or less has no fill to speak of; the bar stays empty rather than dividing by it.
        float share = m.doubleHitBase > 0 ? float(n) / float(m.doubleHitBase) : 0;
        fill->setContentSize({share * screenWidth(), kComboBarHeight});
    }
}

void HeadBar::showDoubleEffect() {
    Ptr<LayerGradient> flash = module().shadows.lock();
    if (!flash) return;
    // Clears a running pulse or fade-out first, so that two actions never pull at the opacity
    // together.
    flash->stopAllActions();
    flash->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 200), FadeTo::create(0.3f, 10))));
}

void HeadBar::stopDoubleEffect() {
    Ptr<LayerGradient> flash = module().shadows.lock();
    if (!flash) return;
    // The pulse repeats forever and would bring the flash back after the fade if it were not
    // stopped.
    flash->stopAllActions();
    flash->runAction(FadeTo::create(0.1f, 0));
}
