#pragma once
// The band of an intro banner: a translucent strip across the middle of the screen that opens
// 8 points a step, lets its texts play, closes 10 points a step and removes itself. It steps
// every 0.01 s, at most once a displayed frame. The kinds of banner put their texts on it.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

class IntroBanner : public eng::Layer {
public:
    static constexpr float kStartHeight = 10;
    static constexpr float kGrowStep = 8;
    static constexpr float kShrinkStep = 10;
    static constexpr float kClosedHeight = 5;

    enum class Phase { Opening, Texts, Closing, Closed };

    // onClosed runs once the banner has removed itself.
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    Phase phase() const { return phase_; }
    float bandHeight() const;
    eng::LayerColor* band() const { return band_; }
    // One step of the band (the timer's tick).
    void step();

protected:
    explicit IntroBanner(float openHeight);
    // The texts' sequence, run once the band is open; it calls close() at its end.
    virtual void playTexts() = 0;
    void close();
    eng::Size screen() const { return getContentSize(); }

private:
    void setBandHeight(float h);
    void finish();

    float openHeight_;
    Phase phase_ = Phase::Opening;
    eng::LayerColor* band_ = nullptr;  // a child of this banner
    std::function<void()> onClosed_;
};
