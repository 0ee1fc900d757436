#pragma once
// One ease per curve: Ease<easing::sineIn> runs its inner action along that curve. A curve that
// takes a period (the elastic ones) gives the ease a period too, 0.3 unless told.
#include <type_traits>

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseFunctions.h"

namespace eng {

template <auto Curve>
class Ease : public ActionEase {
public:
    static constexpr bool kHasPeriod = std::is_invocable_r_v<float, decltype(Curve), float, float>;

    explicit Ease(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    Ease(Ptr<ActionInterval> inner, float period) requires kHasPeriod : ActionEase(std::move(inner)), period_(period) {}

    static Ptr<Ease> create(Ptr<ActionInterval> inner) { return make<Ease>(std::move(inner)); }
    static Ptr<Ease> create(Ptr<ActionInterval> inner, float period) requires kHasPeriod {
        return make<Ease>(std::move(inner), period);
    }
    float getPeriod() const requires kHasPeriod { return period_; }

protected:
    float ease(float t) const override {
        if constexpr (kHasPeriod)
            return Curve(t, period_);
        else
            return Curve(t);
    }

private:
    float period_ = easing::kDefaultElasticPeriod;  // read only by curves with a period
};

}  // namespace eng
