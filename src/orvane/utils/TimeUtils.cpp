/*
 * Derives wall-clock time from the current loop's clock and turns times and durations into text.
 * now() and now2() share one static state: an offset, sampled once from the system clock or fixed
 * by setNow(), and the latest reading made with it. Duration formats are parsed once into pieces
 * that a formatter replays for each value, and time() keeps those formatters by format text.
 * Calendar functions go through localTime(), which throws for timestamps it cannot convert. The
 * static state has no locking, so calls must not overlap between threads.
 */
#include "orvane/utils/TimeUtils.h"

#include "runtime/loop/Loop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace orvane {

namespace {

// One sample of the wall clock, tagged with the loop and the whole millisecond it was taken at, so
// a later call can tell whether it still holds.
struct Reading {
    const rt::Loop* loop = nullptr;
    std::int64_t counter = 0;
    double wall = 0;
};

// The two flags are separate because setNow() drops the reading but keeps its offset, while
// useSystemClock() drops both so that the next read samples the system again.
struct ClockState {
    bool offsetSet = false;
    double offset = 0; // wall clock minus loop clock
    bool hasReading = false;
    Reading reading;
};

ClockState& clockState() {
    static ClockState state;
    return state;
}

double systemWallMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void read(ClockState& s, const rt::Loop& loop, std::int64_t counter) {
    // The system clock is sampled only while no offset is set; after that, wall time advances with
    // the loop alone. With an offset of 5000, a loop time of 120.7 reads as floor(5120.7) = 5120.
    if (!s.offsetSet) {
        s.offset = systemWallMs() - loop.now();
        s.offsetSet = true;
    }
    s.reading = Reading{&loop, counter, std::floor(s.offset + loop.now())};
    s.hasReading = true;
}

// Whole numbers as the formats show them; NaN and infinities as their names.
void appendNumber(std::string& out, double v, int digits) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // The padding compares magnitudes, so it expects v not to be negative. With 3 digits 7 becomes
    // 007 and 42 becomes 042; with 2 digits 7 becomes 07 and 123 stays as it is; 0 digits means no
    // padding.
    if (digits >= 3 && v < 10)
        out += "00";
    else if (digits >= 2 && v < (digits >= 3 ? 100 : 10))
        out += "0";
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.0f", v);
    out.append(buf, static_cast<std::size_t>(n));
}

std::string numberText(double v, int digits) {
    std::string s;
    appendNumber(s, v, digits);
    return s;
}

enum class Token {
    Literal,
    Days,
    HoursOfDay,
    Hours,
    MinutesOfHour,
    Minutes,
    SecondsOfMinute,
    Hundredths,
    Millis,
    None
};

struct Piece {
    Token token;
    std::string text;
};

Token tokenNamed(std::string_view name) {
    if (name == "d")
        return Token::Days;
    if (name == "h")
        return Token::HoursOfDay;
    if (name == "H")
        return Token::Hours;
    if (name == "m")
        return Token::MinutesOfHour;
    if (name == "M")
        return Token::Minutes;
    if (name == "s")
        return Token::SecondsOfMinute;
    if (name == "cs")
        return Token::Hundredths;
    if (name == "ms")
        return Token::Millis;
    return Token::None;
}

// "{H}:{m}" becomes Hours, the literal ":" and MinutesOfHour. An unknown name is dropped together
// with its braces and the text around it joins into one literal, so "a{x}b" gives "ab".
std::vector<Piece> parseFormat(std::string_view format) {
    std::vector<Piece> pieces;
    std::string literal;
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t open = format.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open + 1);
        if (close == std::string_view::npos) { // an unclosed brace is plain text
            literal += format.substr(i);
            break;
        }
        literal += format.substr(i, open - i);
        const Token t = tokenNamed(format.substr(open + 1, close - open - 1));
        if (t != Token::None) {
            if (!literal.empty())
                pieces.push_back(Piece{Token::Literal, std::move(literal)});
            // A moved-from string has an unspecified value, so it is cleared before it collects
            // the next literal.
            literal.clear();
            pieces.push_back(Piece{t, {}});
        }
        i = close + 1;
    }
    if (!literal.empty())
        pieces.push_back(Piece{Token::Literal, std::move(literal)});
    return pieces;
}

std::string formatDuration(const std::vector<Piece>& pieces, double d) {
    std::string out;
    // The sign is written once and the rest works on the absolute value, so parts are cut toward
    // zero: with {s}, -1500 gives -01 and -500 gives -00.
    if (d < 0) {
        out += '-';
        d = -d;
    }
    using TU = TimeUtils;
    for (const auto& p : pieces) {
        switch (p.token) {
        case Token::Literal:
            out += p.text;
            break;
        case Token::Days:
            appendNumber(out, std::floor(d / TU::DAY), 2);
            break;
        // Lowercase h, m and s show what is left within the next larger unit, uppercase H and M
        // the whole duration. For 93784000 ms (1 day, 2 h, 3 min, 4 s) {h} gives 02 but {H} 26,
        // and {m} gives 03 but {M} 1563.
        case Token::HoursOfDay:
            appendNumber(out, std::floor(std::fmod(d, TU::DAY) / TU::HOUR), 2);
            break;
        case Token::Hours:
            appendNumber(out, std::floor(d / TU::HOUR), 2);
            break;
        case Token::MinutesOfHour:
            appendNumber(out, std::floor(std::fmod(d, TU::HOUR) / TU::MINUTE), 2);
            break;
        case Token::Minutes:
            appendNumber(out, std::floor(d / TU::MINUTE), 2);
            break;
        case Token::SecondsOfMinute:
            appendNumber(out, std::floor(std::fmod(d, TU::MINUTE) / TU::SECOND), 2);
            break;
        // Hundredths are cut, not rounded: 1239 ms gives 23.
        case Token::Hundredths:
            appendNumber(out, std::floor(std::fmod(d, 1000) * 0.1), 2);
            break;
        case Token::Millis:
            appendNumber(out, std::floor(std::fmod(d, 1000)), 3);
            break;
        case Token::None:
            break;
        }
    }
    return out;
}

// Together with std::equal_to<>, is_transparent lets the cache be searched by string_view without
// building a std::string for each lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Entries are never removed, so the cache grows with the number of distinct formats passed to
// time().
std::unordered_map<std::string, TimeUtils::Formatter, TextHash, std::equal_to<>>& formatterCache() {
    static std::unordered_map<std::string, TimeUtils::Formatter, TextHash, std::equal_to<>> cache;
    return cache;
}

struct LocalTime {
    std::tm tm{};
    int millis = 0;
};

LocalTime localTime(double timestamp, const char* operation) {
    LocalTime lt;
    // Floor keeps the millisecond part from going negative before 1970: a timestamp of -1 gives
    // second -1 and 999 ms, where truncation would give second 0 and -1 ms.
    const double secs = std::floor(timestamp / 1000);
    // time_t holds any real date; beyond that the calendar conversion cannot work.
    if (!std::isfinite(secs) || std::fabs(secs) > 1e14)
        throw std::invalid_argument(std::string(operation) + ": timestamp is not a valid time");
    // The range check has to come before this cast, since converting a double that does not fit
    // the integer type is undefined.
    const auto t = static_cast<std::time_t>(secs);
    if (!localtime_r(&t, &lt.tm))
        throw std::invalid_argument(std::string(operation) + ": timestamp is not a valid time");
    lt.millis = static_cast<int>(timestamp - secs * 1000);
    return lt;
}

void replaceFirst(std::string& s, char letter, const std::string& with) {
    const std::size_t at = s.find(letter);
    if (at != std::string::npos)
        s.replace(at, 1, with);
}

// Numbers the calendar date in days from 1970-01-01 and ignores the time of day, so two results
// can be subtracted across month and year ends.
std::int64_t civilDay(const std::tm& tm) {
    using namespace std::chrono;
    const year_month_day ymd{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                             day{static_cast<unsigned>(tm.tm_mday)}};
    return sys_days{ymd}.time_since_epoch().count();
}

} // namespace

double TimeUtils::now() {
    auto& s = clockState();
    const auto& loop = rt::Loop::current();
    const auto counter = static_cast<std::int64_t>(std::floor(loop.now()));
    if (!s.hasReading || s.reading.loop != &loop || s.reading.counter != counter)
        read(s, loop, counter);
    return s.reading.wall;
}

double TimeUtils::now2() {
    auto& s = clockState();
    const auto& loop = rt::Loop::current();
    const auto counter = static_cast<std::int64_t>(std::floor(loop.now()));
    if (!s.hasReading || s.reading.loop != &loop || counter < s.reading.counter)
        read(s, loop, counter);
    // Unlike now(), this keeps an older reading and adds the milliseconds since: a reading of 5000
    // taken at counter 100 gives 5007 at counter 107.
    return s.reading.wall + static_cast<double>(counter - s.reading.counter);
}

void TimeUtils::setNow(double wallMs) {
    auto& s = clockState();
    s.offset = wallMs - rt::Loop::current().now();
    s.offsetSet = true;
    // Without this, now() would go on returning the old reading until the loop's millisecond
    // moved.
    s.hasReading = false;
}

void TimeUtils::useSystemClock() {
    auto& s = clockState();
    s.offsetSet = false;
    s.hasReading = false;
}

std::string TimeUtils::time(double duration, std::string_view format) {
    auto& cache = formatterCache();
    auto it = cache.find(format);
    if (it == cache.end())
        it = cache.emplace(std::string(format), createTimeFormatter(format)).first;
    return it->second(duration);
}

TimeUtils::Formatter TimeUtils::createTimeFormatter(std::string_view format) {
    // The pieces own their text, so the formatter may outlive the format view, and copies of it
    // share one list.
    auto pieces = std::make_shared<const std::vector<Piece>>(parseFormat(format));
    return [pieces](double duration) { return formatDuration(*pieces, duration); };
}

std::string TimeUtils::date(double timestamp, std::string_view format) {
    const LocalTime lt = localTime(timestamp, "date");
    const std::tm& tm = lt.tm;
    const std::string year = std::to_string(tm.tm_year + 1900);
    std::string s(format);
    // Each replacement searches the text left by the ones before it, so the order matters: m must
    // be done before a, or it would hit the m of an inserted "am" or "pm".
    replaceFirst(s, 'd', numberText(tm.tm_mday, 2));
    replaceFirst(s, 'j', std::to_string(tm.tm_mday));
    replaceFirst(s, 'm', numberText(tm.tm_mon + 1, 2));
    replaceFirst(s, 'n', std::to_string(tm.tm_mon + 1));
    replaceFirst(s, 'Y', year);
    replaceFirst(s, 'y', year.size() > 2 ? year.substr(2) : std::string());
    replaceFirst(s, 'a', tm.tm_hour < 12 ? "am" : "pm");
    replaceFirst(s, 'A', tm.tm_hour < 12 ? "AM" : "PM");
    // Maps 0 to 12, 12 to 12 and 13 to 1, as a 12-hour clock shows them.
    replaceFirst(s, 'h', numberText((tm.tm_hour + 11) % 12 + 1, 2));
    replaceFirst(s, 'H', numberText(tm.tm_hour, 2));
    replaceFirst(s, 'i', numberText(tm.tm_min, 2));
    replaceFirst(s, 's', numberText(tm.tm_sec, 2));
    replaceFirst(s, 'u', numberText(lt.millis, 3));
    return s;
}

std::int32_t TimeUtils::getDeltaDays(double timestamp) {
    // Counted on the calendar, not as elapsed time / 24 h, so a day shortened by a daylight
    // saving change still counts as one.
    const auto target = civilDay(localTime(timestamp, "getDeltaDays").tm);
    // Today comes from now(), so setNow() shifts it too. At 23:59, a timestamp two minutes later
    // already counts as 1.
    const auto today = civilDay(localTime(now(), "getDeltaDays").tm);
    return static_cast<std::int32_t>(target - today);
}

std::string TimeUtils::clock(double duration, bool millisecondsOn, bool secondsOn, bool minutesOn, bool hoursOn,
                             bool daysOn) {
    const double d = std::fabs(duration);
    const double whole = std::floor(d);
    const double ms = std::fmod(whole, 1000);
    const double secs = std::fmod(std::floor(d / SECOND), 60);
    const double mins = std::fmod(std::floor(d / MINUTE), 60);
    const double hours = std::fmod(std::floor(d / HOUR), 24);
    const double days = std::floor(d / DAY);

    std::string text;
    auto prepend = [&text](std::string part) { text = text.empty() ? std::move(part) : part + ":" + text; };
    // Milliseconds bring the seconds with them even when secondsOn is false, and a zero
    // millisecond part is left out: 4005 gives 04.005 but 4000 gives 04 before the minutes are
    // added.
    if (millisecondsOn) {
        text = numberText(secs, 2);
        if (ms != 0)
            text += "." + numberText(ms, 3);
    } else if (secondsOn) {
        text = numberText(secs, 2);
    }
    if (minutesOn)
        prepend(numberText(mins, 2));
    // Hours appear once there is an hour or a day to show, while minutes stay even at zero: 4000
    // gives 00:04, 93784000 gives 1d 02:03:04, and exactly one day gives 1d 00:00:00.
    if (hoursOn && (hours > 0 || days > 0))
        prepend(numberText(hours, 2));
    if (daysOn && days > 0)
        text = numberText(days, 0) + "d " + text;
    return duration < 0 ? "-" + text : text;
}

} // namespace orvane
