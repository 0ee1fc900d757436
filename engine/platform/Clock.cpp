/*
 * Keeps a time in seconds since the epoch that either stands still until advance() moves it or
 * runs along with the system clock. followSystem_ decides what time_ means, an absolute time or an
 * offset, and now() and set() translate between the two. Calendar dates are read and made in the
 * process's local time zone.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {
namespace {

// Reads `count` digits at `pos`; false unless they are all there.
bool readDigits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

Clock::Clock() : time_(systemNow()) {}

double Clock::systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::now() const { return followSystem_ ? systemNow() + time_ : time_; }

// floor, not a plain cast, so that times before the epoch also round down: -0.5 gives -1, not 0.
int64_t Clock::seconds() const { return static_cast<int64_t>(std::floor(now())); }

int Clock::dayStamp() const { return dayStampOf(seconds()); }

void Clock::set(double secondsSinceEpoch) {
    time_ = followSystem_ ? secondsSinceEpoch - systemNow() : secondsSinceEpoch;
}

bool Clock::setIso(std::string_view localTime) {
    auto t = parseLocalIso(localTime);
    if (!t) return false;
    set(double(*t));
    return true;
}

void Clock::advance(double seconds) {
    // When following, the system clock already moves the time, and a step added here would shift
    // the offset.
    if (!followSystem_ && seconds > 0) time_ += seconds;
}

void Clock::setFollowSystem(bool follow) {
    if (follow == followSystem_) return;
    // Read under the old mode before the flag flips, so that set() can store the same moment in
    // the new meaning. With the system at 1000 and the clock at 400, time_ becomes -600.
    double current = now();
    followSystem_ = follow;
    set(current);
}

std::optional<int64_t> Clock::parseLocalIso(std::string_view s) {
    // The length check also keeps the fixed positions indexed below within the text.
    if (s.size() != 16 && s.size() != 19) return std::nullopt;
    int year, month, day, hour, minute, second = 0;
    if (!readDigits(s, 0, 4, year) || s[4] != '-' || !readDigits(s, 5, 2, month) || s[7] != '-' ||
        !readDigits(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') || !readDigits(s, 11, 2, hour) ||
        s[13] != ':' || !readDigits(s, 14, 2, minute))
        return std::nullopt;
    if (s.size() == 19 && (s[16] != ':' || !readDigits(s, 17, 2, second))) return std::nullopt;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime rolls 31 April over into May: such a date does not exist.
    if (t == std::time_t(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) return std::nullopt;
    return int64_t(t);
}

int Clock::dayStampOf(int64_t secondsSinceEpoch) {
    std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace eng
