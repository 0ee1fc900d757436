#pragma once
// Back curves: pull back a little before moving, or overshoot and settle.
#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseFunctions.h"

namespace eng {

class EaseBackIn : public ActionEase {
public:
    explicit EaseBackIn(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseBackIn> create(Ptr<ActionInterval> inner) { return make<EaseBackIn>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::backIn(t); }
};

class EaseBackOut : public ActionEase {
public:
    explicit EaseBackOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseBackOut> create(Ptr<ActionInterval> inner) { return make<EaseBackOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::backOut(t); }
};

class EaseBackInOut : public ActionEase {
public:
    explicit EaseBackInOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseBackInOut> create(Ptr<ActionInterval> inner) { return make<EaseBackInOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::backInOut(t); }
};

}  // namespace eng
