/*
 * Shows the given name on a dark translucent layer and keeps the arguments and the answer
 * callback. choose runs the callback first and then removes the layer if the arguments ask for it.
 */
#include "app/scenes/StandInScreen.h"

#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"

using namespace eng;

Ptr<StandInScreen> StandInScreen::create(const std::string& standsFor, nlohmann::json args, Answer answer) {
    return make<StandInScreen>(standsFor, std::move(args), std::move(answer));
}

StandInScreen::StandInScreen(const std::string& standsFor, nlohmann::json args, Answer answer)
    : args_(std::move(args)), answer_(std::move(answer)) {
    setName(standsFor);
    Size screen = Director::getInstance().getVisibleSize();
    setColor({20, 30, 40});
    setOpacity(120);
    setContentSize(screen);
    auto label = Label::createWithSystemFont(standsFor, 32);
    label->setName("standInLabel");
    label->setPosition(screen.width / 2, screen.height / 2);
    addChild(label);
}

void StandInScreen::choose(const nlohmann::json& value) {
    // Without an answer nothing happens at all, not even the removal below.
    if (!answer_) return;
    Ptr<StandInScreen> keep(this);  // the answer may remove this screen
    answer_(value);
    // The selectors that remove themselves once they have handed back their choice.
    if (args_.value("leavesAfterChoice", false)) removeFromParent();
}

void StandInScreen::describe(nlohmann::json& out) const {
    LayerColor::describe(out);
    out["text"] = getName();
    out["args"] = args_;
}
