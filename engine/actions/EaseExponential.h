#pragma once
// Exponential curves: a slow start or end that gets steep.
#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseFunctions.h"

namespace eng {

class EaseExponentialIn : public ActionEase {
public:
    explicit EaseExponentialIn(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseExponentialIn> create(Ptr<ActionInterval> inner) { return make<EaseExponentialIn>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::exponentialIn(t); }
};

class EaseExponentialOut : public ActionEase {
public:
    explicit EaseExponentialOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseExponentialOut> create(Ptr<ActionInterval> inner) { return make<EaseExponentialOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::exponentialOut(t); }
};

class EaseExponentialInOut : public ActionEase {
public:
    explicit EaseExponentialInOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseExponentialInOut> create(Ptr<ActionInterval> inner) { return make<EaseExponentialInOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::exponentialInOut(t); }
};

}  // namespace eng
