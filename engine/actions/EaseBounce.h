#pragma once
// Bounce curves: the motion ends (or starts) bouncing like a dropped ball.
#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseFunctions.h"

namespace eng {

class EaseBounceIn : public ActionEase {
public:
    explicit EaseBounceIn(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseBounceIn> create(Ptr<ActionInterval> inner) { return make<EaseBounceIn>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::bounceIn(t); }
};

class EaseBounceOut : public ActionEase {
public:
    explicit EaseBounceOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseBounceOut> create(Ptr<ActionInterval> inner) { return make<EaseBounceOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::bounceOut(t); }
};

class EaseBounceInOut : public ActionEase {
public:
    explicit EaseBounceInOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseBounceInOut> create(Ptr<ActionInterval> inner) { return make<EaseBounceInOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::bounceInOut(t); }
};

}  // namespace eng
