#pragma once
// The wall clock the game reads (day stamps, seeds). It is a virtual clock: it starts at the
// system time (or a set time), moves only through advance(), which the frame loop calls with
// each frame's step, and can be set at any moment. A real-window run may make it follow the
// system clock instead; a set time then becomes an offset from the system time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Clock {
public:
    Clock();

    // Seconds since the epoch, with fraction.
    double now() const;
    // Whole seconds since the epoch.
    int64_t seconds() const;
    // Today in local time as yyyymmdd.
    int dayStamp() const;

    void set(double secondsSinceEpoch);
    // Local time "YYYY-MM-DDTHH:MM:SS" (seconds may be left out); false for a malformed text.
    bool setIso(std::string_view localTime);
    void advance(double seconds);

    void setFollowSystem(bool follow);
    bool followsSystem() const { return followSystem_; }

    // Seconds since the epoch of a local "YYYY-MM-DDTHH:MM[:SS]", or nothing.
    static std::optional<int64_t> parseLocalIso(std::string_view text);
    static int dayStampOf(int64_t secondsSinceEpoch);

private:
    static double systemNow();

    double time_ = 0;     // the virtual time, or the offset from the system time when following
    bool followSystem_ = false;
};

}  // namespace eng
