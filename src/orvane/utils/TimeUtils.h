// The system's wall clock and its duration and date formatters. Times are milliseconds since
// 1970 (wall clock) or milliseconds of duration.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class TimeUtils {
public:
    static constexpr double SECOND = 1000;
    static constexpr double MINUTE = 60000;
    static constexpr double HOUR = 3600000;
    static constexpr double DAY = 86400000;
    static constexpr double WEEK = 604800000;

    using Formatter = std::function<std::string(double)>;

    TimeUtils() = delete;

    // Wall clock = an offset + the current loop's clock, so a manual clock drives it exactly.
    // Re-read only when the loop's whole millisecond has moved: calls within one millisecond
    // give the same value.
    static double now();
    // The last reading plus the loop's progress since it; re-read when there is none or the
    // loop's clock went back.
    static double now2();
    // Makes now() read `wallMs` at the current loop time, and later times follow the loop's
    // clock (tests set "now" this way, then advance the manual loop).
    static void setNow(double wallMs);
    // Goes back to the system's wall clock (the default).
    static void useSystemClock();

    // Duration text by a format of {d} {h} {H} {m} {M} {s} {cs} {ms} tokens; formatters are
    // made once per format and cached.
    static std::string time(double duration, std::string_view format = "{H}:{m}:{s}");
    static Formatter createTimeFormatter(std::string_view format = "{H}:{m}:{s}");

    // Local calendar date: the first d j m n Y y a A h H i s u of the format are replaced.
    // Throws std::invalid_argument for a timestamp that is not a finite time.
    static std::string date(double timestamp, std::string_view format = "d/m/Y H:i");
    // Calendar days from today to the timestamp's day, local time (positive in the future).
    static std::int32_t getDeltaDays(double timestamp);

    // "1d 02:03:04" style text, the parts switched on or off.
    static std::string clock(double duration, bool millisecondsOn = false, bool secondsOn = true, bool minutesOn = true,
                             bool hoursOn = true, bool daysOn = true);
};

} // namespace orvane
