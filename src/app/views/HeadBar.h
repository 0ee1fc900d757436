#pragma once
// The strip across the top of a play field: the title, the pause button, the score or a timer,
// and under it the combo bar that doubles the score when full.
//
// There is one bar at a time: create() builds a bar and resets the shared state, and every
// other function acts on the bar made last. The timers of a countdown (0.1 s) and a count-up
// (0.01 s) bar run on the global scheduler, so they go on while the bar is off the stage; each
// belongs to its bar and ends with it, or earlier through deleteTimeDown().
//
// Events, dispatched with no data: "TIME_OUT_SUCCESS" on a countdown bar when its time runs
// out; "DOUBLE_SUCCESS" and "DOUBLE_END" on the emitter given to setDoubleScoreBarValue.
#include <cstdint>
#include <string>

#include "app/views/HeadBarParams.h"
#include "engine/base/EventEmitter.h"
#include "engine/base/TimerHandle.h"
#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

class HeadBar : public eng::LayerColor, public eng::EventEmitter {
public:
    static inline const std::string TIME_OUT_SUCCESS = "TIME_OUT_SUCCESS";
    static inline const std::string DOUBLE_SUCCESS = "DOUBLE_SUCCESS";
    static inline const std::string DOUBLE_END = "DOUBLE_END";
    static constexpr int kDefaultDoubleBase = 100;

    static eng::Ptr<HeadBar> create(const HeadBarParams& params);
    explicit HeadBar(const HeadBarParams& params);
    ~HeadBar() override;

    // ---- on the bar made last
    static void setLabelTitle(const std::string& title);
    static std::string getLabelTitle();
    // Only with a score bar.
    static void setLabelScore(int64_t score);
    // Only with a timer bar.
    static void startTimeDownCount();
    static void pauseTimeDownCount();
    static void deleteTimeDown();
    static std::string getleftTimeStr();
    // Seconds left (countdown) or counted (count-up).
    static double getleftTimeNum();

    static void setDoubleScoreBase(int n);
    static int getDoubleScoreBase();
    static bool isDoubled();
    // The combo value n: equal to the base doubles (DOUBLE_SUCCESS on bar), below 10 while doubled
    // ends the doubling (DOUBLE_END on bar), and the fill follows n / base of the screen width.
    static void setDoubleScoreBarValue(int n, eng::EventEmitter& bar);
    static void showDoubleEffect();
    static void stopDoubleEffect();

    int type() const { return type_; }

private:
    void buildLabels(const HeadBarParams& params);
    void buildPauseButton(const HeadBarParams& params);
    void buildComboBar();
    void startTimer();
    void countDownTick();
    void countUpTick();

    int type_;
    eng::ScopedTimer timer_;
};
