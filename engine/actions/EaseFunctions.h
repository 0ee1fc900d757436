#pragma once
// The easing curves: progress t (0..1) in, eased progress out. 0 maps to 0 and 1 to 1; elastic
// and back curves overshoot in between.
namespace eng::easing {

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

constexpr float kDefaultElasticPeriod = 0.3f;
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

}  // namespace eng::easing
