/*
 * Checks how durations and timestamps become text, and how the clock and the count of days behave
 * when time is set by hand. The formatting tests run tables of input, format and expected text and
 * need no clock. The clock tests use a fixture that owns a loop and returns TimeUtils to the
 * system clock afterwards, since the setting outlives a single test. Dates are built from local
 * calendar fields, so the expected texts do not depend on the machine's time zone.
 */
#include "orvane/utils/TimeUtils.h"
#include "common/ManualLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

using orvane::TimeUtils;
using testing_support::ManualLoop;

namespace {

// Milliseconds since 1970 of a local calendar time.
double localMs(int year, int month, int day, int hour, int minute, int second = 0, int millis = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // read a summer time as standard time.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000 + millis;
}

// Runs the test body in another time zone, then restores the process's own.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* tz) {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", tz, 1);
        // The C library keeps its own zone data, which follows a change of TZ once tzset has read
        // it.
        tzset();
    }
    ~ZoneOverride() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of writing one.
    std::optional<std::string> old_;
};

class TimeUtilsClock : public testing::Test {
protected:
    void TearDown() override { TimeUtils::useSystemClock(); }
    ManualLoop loop;
};

} // namespace

TEST(TimeUtils, FormatsDurations) {
    struct Case {
        double duration;
        const char* format;
        const char* text;
    };
    // Capitals count the whole duration, small letters the rest within the next larger unit: 12
    // days and 5 hours give {H} 293 but {h} 05. Fractions are cut, not rounded, so 1999.9 shows
    // 01.999. An unknown name in braces vanishes, while an unclosed brace stays as text.
    const Case cases[] = {
        {0, "{H}:{m}:{s}", "00:00:00"},
        {3723000, "{H}:{m}:{s}", "01:02:03"},
        {100 * TimeUtils::HOUR, "{H}:{m}:{s}", "100:00:00"},
        {-61000, "{m}:{s}", "-01:01"},
        {90061000, "{d}d {h}:{m}:{s}", "01d 01:01:01"},
        {12 * TimeUtils::DAY + 5 * TimeUtils::HOUR, "{d}/{h}/{H}", "12/05/293"},
        {150 * TimeUtils::MINUTE + 59999, "{M} {m}", "150 30"},
        {1450, "{cs}", "45"},
        {1009, "{cs}", "00"},
        {5, "{ms}", "005"},
        {45, "{ms}", "045"},
        {1999.9, "{s}.{ms}", "01.999"},
        {61000, "{M}m {x}!", "01m !"},
        {61000, "t {M", "t {M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TimeUtils::time(c.duration, c.format), c.text);
        EXPECT_EQ(TimeUtils::createTimeFormatter(c.format)(c.duration), c.text);
    }
    EXPECT_EQ(TimeUtils::time(3723000), "01:02:03");
}

TEST(TimeUtils, FormatsClocks) {
    struct Case {
        double duration;
        bool ms, s, m, h, d;
        const char* text;
    };
    // Hours and days show only when there are some, and milliseconds only when they are not zero.
    // A part switched off is dropped, not carried over: 90061000 is 25 h 1 min 1 s and reads
    // 01:01:01 without days.
    const Case cases[] = {
        {0, false, true, true, true, true, "00:00"},
        {3723000, false, true, true, true, true, "01:02:03"},
        {90061000, false, true, true, true, true, "1d 01:01:01"},
        {90061000, false, true, true, true, false, "01:01:01"},
        {1500, true, true, true, true, true, "00:01.500"},
        {1000, true, true, true, true, true, "00:01"},
        {-61000, false, true, true, true, true, "-01:01"},
        {3723000, false, false, true, false, true, "02"},
        {3723000, false, false, false, true, true, "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeUtils::clock(c.duration, c.ms, c.s, c.m, c.h, c.d), c.text);
    }
}

TEST(TimeUtils, FormatsLocalDates) {
    struct Case {
        double timestamp;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {localMs(2024, 7, 5, 14, 3, 9, 45), "d/m/Y H:i", "05/07/2024 14:03"},
        {localMs(2024, 7, 5, 14, 3, 9, 45), "j/n/y h:i:s.u a A", "5/7/24 02:03:09.045 pm PM"},
        {localMs(2024, 1, 2, 0, 7), "h:i a", "12:07 am"},
        {localMs(2024, 1, 2, 12, 7), "h A", "12 PM"},
        {localMs(2024, 11, 22, 9, 0), "d d", "22 d"}, // only the first of each letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TimeUtils::date(c.timestamp, c.format), c.text);
    }
    EXPECT_EQ(TimeUtils::date(localMs(2024, 7, 5, 14, 3)), "05/07/2024 14:03");
    EXPECT_THROW(TimeUtils::date(std::nan("")), std::invalid_argument);
}

TEST_F(TimeUtilsClock, NowFollowsTheLoopClockAndHoldsWithinAMillisecond) {
    TimeUtils::setNow(1.7e12);
    EXPECT_EQ(TimeUtils::now(), 1.7e12);
    loop.advance(0.4);
    EXPECT_EQ(TimeUtils::now(), 1.7e12);
    // 1.1 ms have now passed in all, and the reading moves by a whole 1.
    loop.advance(0.7);
    EXPECT_EQ(TimeUtils::now(), 1.7e12 + 1);
    loop.advance(1000);
    EXPECT_EQ(TimeUtils::now(), 1.7e12 + 1001);

    // now2 adds the loop's progress to the last reading without taking a new one.
    loop.advance(5);
    EXPECT_EQ(TimeUtils::now2(), 1.7e12 + 1006);
    EXPECT_EQ(TimeUtils::now(), 1.7e12 + 1006);
}

TEST_F(TimeUtilsClock, DeltaDaysCountsLocalCalendarDays) {
    // Midnights crossed count, not spans of 24 hours: 00:30 the next day is 10.5 hours ahead and
    // gives 1, and 15 July at 08:00 is 9 days and 18 hours ahead and gives 10.
    TimeUtils::setNow(localMs(2024, 7, 5, 14, 0));
    EXPECT_EQ(TimeUtils::getDeltaDays(localMs(2024, 7, 5, 23, 59)), 0);
    EXPECT_EQ(TimeUtils::getDeltaDays(localMs(2024, 7, 6, 0, 30)), 1);
    EXPECT_EQ(TimeUtils::getDeltaDays(localMs(2024, 7, 4, 23, 59)), -1);
    EXPECT_EQ(TimeUtils::getDeltaDays(localMs(2024, 7, 15, 8, 0)), 10);
}

TEST_F(TimeUtilsClock, DeltaDaysSurvivesADaylightSavingNight) {
    // Must come before any localMs call here, as both mktime and the day count depend on the zone
    // in force.
    const ZoneOverride zone("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_EQ(localMs(2024, 4, 1, 0, 0) - localMs(2024, 3, 31, 0, 0), 23 * TimeUtils::HOUR);
    // 47 / 24 is about 1.96, so cutting off the fraction would give 1 day instead of 2.
    TimeUtils::setNow(localMs(2024, 3, 30, 12, 0));
    // The night of 31 March has 23 hours: two calendar days, 47 hours between the midnights.
    EXPECT_EQ(TimeUtils::getDeltaDays(localMs(2024, 4, 1, 0, 30)), 2);
    EXPECT_EQ(TimeUtils::getDeltaDays(localMs(2024, 3, 31, 12, 0)), 1);
}
