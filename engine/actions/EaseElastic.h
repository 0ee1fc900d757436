#pragma once
// Elastic curves: the motion springs past its end (or start) and swings back; the period
// (default 0.3) sets how fast it swings.
#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseFunctions.h"

namespace eng {

class EaseElasticIn : public ActionEase {
public:
    explicit EaseElasticIn(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod)
        : ActionEase(std::move(inner)), period_(period) {}
    static Ptr<EaseElasticIn> create(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod) {
        return make<EaseElasticIn>(std::move(inner), period);
    }
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override { return easing::elasticIn(t, period_); }

private:
    float period_;
};

class EaseElasticOut : public ActionEase {
public:
    explicit EaseElasticOut(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod)
        : ActionEase(std::move(inner)), period_(period) {}
    static Ptr<EaseElasticOut> create(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod) {
        return make<EaseElasticOut>(std::move(inner), period);
    }
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override { return easing::elasticOut(t, period_); }

private:
    float period_;
};

class EaseElasticInOut : public ActionEase {
public:
    explicit EaseElasticInOut(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod)
        : ActionEase(std::move(inner)), period_(period) {}
    static Ptr<EaseElasticInOut> create(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod) {
        return make<EaseElasticInOut>(std::move(inner), period);
    }
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override { return easing::elasticInOut(t, period_); }

private:
    float period_;
};

}  // namespace eng
