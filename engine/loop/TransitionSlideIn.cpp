/*
 * Places two scenes one screen apart and moves both by the same progress, so no gap opens between
 * them. With a width of 480 from the right, t = 0.25 puts the new scene at x = 360 and the old at
 * -120.
 */
#include "engine/loop/TransitionSlideIn.h"

#include "engine/loop/Director.h"

namespace eng {

TransitionSlideIn::TransitionSlideIn(float duration, Ptr<Scene> scene, From from)
    : TransitionScene(duration, std::move(scene)) {
    Size s = Director::getInstance().getVisibleSize();
    switch (from) {
        case From::Right: offset_ = {s.width, 0}; break;
        case From::Left: offset_ = {-s.width, 0}; break;
        case From::Top: offset_ = {0, s.height}; break;
        case From::Bottom: offset_ = {0, -s.height}; break;
    }
}

void TransitionSlideIn::updateProgress(float t) {
    if (Scene* in = getInScene()) in->setPosition(offset_ * (1 - t));
    if (Scene* out = getOutScene()) out->setPosition(-offset_ * t);
}

}  // namespace eng
