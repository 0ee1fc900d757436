#pragma once
// Sine curves: a gentle start or end.
#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseFunctions.h"

namespace eng {

class EaseSineIn : public ActionEase {
public:
    explicit EaseSineIn(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseSineIn> create(Ptr<ActionInterval> inner) { return make<EaseSineIn>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::sineIn(t); }
};

class EaseSineOut : public ActionEase {
public:
    explicit EaseSineOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseSineOut> create(Ptr<ActionInterval> inner) { return make<EaseSineOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::sineOut(t); }
};

class EaseSineInOut : public ActionEase {
public:
    explicit EaseSineInOut(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    static Ptr<EaseSineInOut> create(Ptr<ActionInterval> inner) { return make<EaseSineInOut>(std::move(inner)); }

protected:
    float ease(float t) const override { return easing::sineInOut(t); }
};

}  // namespace eng
