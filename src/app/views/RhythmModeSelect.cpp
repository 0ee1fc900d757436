/*
 * Builds a screen-filling chooser from two half-height layers, each with a drawn triangle, a text
 * and a large button. The constructor builds both panels and then starts their entry slides. A tap
 * turns the button's tag into the choice number, which decides the panel that leaves first; the
 * listener is called by the last action of the other panel's exit. Button and action callbacks
 * hold the chooser weakly, so they do nothing once it is gone.
 */
#include "app/views/RhythmModeSelect.h"

#include "Config.h"
#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

const Color4F kBorder{0, 0, 0, 0.5f};
const Color4F kRhythmFill{55 / 255.f, 200 / 255.f, 226 / 255.f, 0.8f};
const Color4F kPianoFill{1, 213 / 255.f, 69 / 255.f, 0.8f};

// Eased so that a panel covers most of its way early and settles slowly; entry and exit both use
// it.
Ptr<ActionInterval> slide(float seconds, Vec2 to) { return EaseExponentialOut::create(MoveTo::create(seconds, to)); }

}  // namespace

Ptr<RhythmModeSelect> RhythmModeSelect::create(std::function<void(int)> listener) {
    return make<RhythmModeSelect>(std::move(listener));
}

RhythmModeSelect::RhythmModeSelect(std::function<void(int)> listener) : listenerFun_(std::move(listener)) {
    Size screen = Director::getInstance().getVisibleSize();
    setName("RhythmModeSelect");
    setContentSize(screen);
    upLayer_ = Layer::create();
    upLayer_->setName("upLayer");
    downLayer_ = Layer::create();
    downLayer_->setName("downLayer");
    for (const Ptr<Layer>& panel : {upLayer_, downLayer_}) {
        // The size must be set before buildPanel(), which derives each position from it.
        panel->setContentSize({screen.width, screen.height / 2});
        buildPanel(*panel, panel == upLayer_);
        addChild(panel);
    }
    initLayer();
}

void RhythmModeSelect::buildPanel(Layer& panel, bool rhythm) {
    const float w = panel.getContentSize().width, h = panel.getContentSize().height;
    auto triangle = DrawNode::create();
    if (rhythm) {
        // Both triangles share the diagonal from (4, h - 8) to (w - 8, 4) in panel coordinates:
        // this one fills the corner below it, the other the corner above.
        triangle->drawPolygon({{4, 4}, {4, h - 8}, {w - 8, 4}}, kRhythmFill, 8, kBorder);
    } else {
        triangle->drawPolygon({{w - 8, h - 8}, {4, h - 8}, {w - 8, 4}}, kPianoFill, 8, kBorder);
    }
    panel.addChild(triangle);

    auto info = Label::createWithSystemFont(localizeTable[rhythm ? "jie_zou_info" : "paino_info"], 28, Size{w - 20, 80},
                                            rhythm ? TextHAlignment::LEFT : TextHAlignment::RIGHT);
    info->setTextColor(Color4B{255, 255, 255, 255});
    // The anchor is the corner the text is placed by: lower left for rhythm, upper right for
    // piano.
    info->setAnchorPoint(rhythm ? Vec2{0, 0} : Vec2{1, 1});
    info->setPosition(rhythm ? Vec2{20, 0} : Vec2{w - 28, h});
    info->setName(rhythm ? "jieZouInfo" : "painoInfo");
    panel.addChild(info);

    auto button = Button::create("common/transport.png");
    button->setScale9Enabled(true);
    // Half the panel each way puts the button in the triangle's filled corner, with its inner
    // corner close to the middle of the diagonal.
    button->setContentSize({w / 2, h / 2});
    button->setTitleText(localizeTable[rhythm ? "jie_zou_btnTitle" : "paino_btnTitle"]);
    if (!CONFIG_COMMON_FONT.empty()) button->setTitleFontName(CONFIG_COMMON_FONT);
    button->setTitleFontSize(48);
    button->setTitleColor(Color3B{255, 255, 255}, Button::State::NORMAL);
    button->setTitleColor(Color3B{245, 213, 69}, Button::State::PRESSED);
    button->setAnchorPoint(rhythm ? Vec2{0, 0} : Vec2{1, 1});
    button->setPosition(rhythm ? Vec2{0, 0} : Vec2{w - 8, h - 8});
    // The tag is what onButtonClick() turns back into the choice.
    button->setTag(rhythm ? kUpTag : kDownTag);
    button->setName(rhythm ? "upBtn" : "downBtn");
    // The chooser owns the button, so a strong pointer in the button's listener would close a
    // cycle and keep both alive.
    Weak<RhythmModeSelect> self(this);
    // Taps count in every state, during the slides as well.
    button->addTouchEventListener([self](Widget* sender, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        Ptr<RhythmModeSelect> chooser = self.lock();
        auto* pressed = dynamic_cast<Button*>(sender);
        if (chooser && pressed) chooser->onButtonClick(*pressed);
    });
    panel.addChild(button);
    (rhythm ? upBtn_ : downBtn_) = button;
}

// The rhythm panel comes in from the left over the upper half, the piano panel 0.4 s later from
// the right over the lower half.
void RhythmModeSelect::initLayer() {
    // Both panels must stand outside the screen before their moves start. The upper one then
    // travels from 0.2 to 1.0 s, the lower one from 0.6 to 1.4 s.
    const Size screen = getContentSize();
    const float half = screen.height / 2;
    upLayer_->setPosition(-screen.width, half);
    downLayer_->setPosition(screen.width, 0);
    upLayer_->runAction(Sequence::create(DelayTime::create(0.2f), slide(0.8f, {0, half})));
    downLayer_->runAction(Sequence::create(DelayTime::create(0.6f), slide(0.8f, {0, 0})));
}

// Tag 401 gives 1 and tag 402 gives 2, so the tags must stay 400 above the choice numbers.
void RhythmModeSelect::onButtonClick(Button& button) { closeRhythmModeSelect(button.getTag() - 400); }

// The chosen panel leaves first over 0.8 s; 0.2 s later the other leaves over 0.4 s, and the
// end of that move reports the choice.
void RhythmModeSelect::closeRhythmModeSelect(int selectType) {
    const Size screen = getContentSize();
    Vec2 upOut{-screen.width, screen.height / 2}, downOut{screen.width, 0};
    Layer* first = selectType == 1 ? upLayer_.get() : downLayer_.get();
    Layer* second = selectType == 1 ? downLayer_.get() : upLayer_.get();
    // An entry slide still running would pull against the exit. Stopping also drops a report still
    // pending from an earlier tap, so the newer choice replaces it.
    first->stopAllActions();
    second->stopAllActions();
    first->runAction(slide(0.8f, selectType == 1 ? upOut : downOut));
    Weak<RhythmModeSelect> self(this);
    // The report comes 0.2 + 0.4 = 0.6 s after the tap, while the chosen panel's 0.8 s move is
    // still easing out.
    second->runAction(Sequence::create(DelayTime::create(0.2f), slide(0.4f, selectType == 1 ? downOut : upOut),
                                       CallFunc::create([self, selectType] {
                                           Ptr<RhythmModeSelect> chooser = self.lock();
                                           if (chooser && chooser->listenerFun_) chooser->listenerFun_(selectType);
                                       })));
}
