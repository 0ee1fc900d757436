#pragma once
// The bar over the shooting band that marks the death line, with its ripples: thin lines leave
// it upward and downward, one pair at a time, fading as they travel. Four pairs make a cycle; a
// new cycle starts when every ripple of the last one has ended.
//
// The ripple timer (0.01 s) runs on the global scheduler, so it goes on while the bar is off
// the stage; it belongs to the bar and ends with it, or earlier through destroyDeathLineEffect().
// The counters are shared: there is one death line at a time.
#include <array>

#include "engine/base/TimerHandle.h"
#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"

class DeathLine : public eng::Scale9Sprite {
public:
    static constexpr int total_lines = 4;
    static constexpr float diff_distance = 150;
    static constexpr float animationtime = 2;
    static constexpr int maxSpacetime = 40;
    static constexpr int wawespacity = 200;
    static constexpr float diff_start = 5;
    static constexpr float kHeight = 16;

    static eng::Ptr<DeathLine> create();
    DeathLine();
    ~DeathLine() override;

    void showDeathLineEffect();
    void hideDeathLineEffect();
    void destroyDeathLineEffect();
    // One tick of the ripple timer.
    void update();
    // Launches the ripple of line index (1 to 4) of the up lines or the down lines.
    void moveLine(float time, int index, bool up);

    bool effectOn() const { return effect_; }
    bool destroyed() const { return destroyed_; }
    // Line index (1 to 4) of the up or down lines, or null once destroyed.
    eng::LayerColor* line(int index, bool up) const;
    eng::Vec2 restPosition(bool up) const;

    // The shared counters, as the ticks see them.
    static int spacetime();
    static int upPos();
    static bool upCanMove();
    static int completeCount();

private:
    void buildLines();
    void rest(eng::LayerColor& line, bool up);
    void rippleEnded(eng::LayerColor* line, bool up);

    float start_pos_y;
    std::array<eng::Ptr<eng::LayerColor>, total_lines> uparr, downarr;
    bool effect_ = true;  // unset at construction counts as on
    bool destroyed_ = false;
    eng::ScopedTimer frameScheduler;
};
