/*
 * Keeps a registry of named loggers and one running trace of their lines, all in a LogState that
 * lives as long as the process. beginLine hands out a buffer that already holds time, level and
 * name; endLine stores the finished line and tells the listener, while abandonLine gives the
 * buffer back unused. Each beginLine therefore needs exactly one of these two, innermost line
 * first. Restrictions are applied to a logger when it is made and to the existing ones whenever
 * rules are added.
 */
#include "orvane/log/Log.h"

#include "runtime/loop/Loop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <limits>
#include <map>
#include <memory>

namespace orvane {

struct LogState {
    std::string trace;
    std::optional<std::string> errorMessage;
    // Entries are not removed, even by resetForTesting, because callers keep the references that
    // use returns, often in a static. std::less<> allows a search by string_view without building
    // a string.
    std::map<std::string, std::unique_ptr<Log>, std::less<>> loggers;
    std::vector<LogRestriction> restrictions;
    std::unique_ptr<Log> instance;
    std::function<void(const std::string&)> logListener;
    std::function<void(std::exception_ptr)> errorListener;
    // Reading of the loop's clock, in milliseconds, from which line times count; the stamp in the
    // trace is wall-clock time.
    double start = 0;
    // Line buffers reused between lines; a deeper one serves a line made while another is
    // being made (a toString or listener that logs).
    std::deque<std::string> lines;
    // Number of lines being made now, and so the index of the next free buffer. Adding to the end
    // of a deque leaves references to the earlier buffers valid.
    std::size_t depth = 0;

    LogState() { restart(); }

    void restart() {
        trace.clear();
        appendStartStamp();
        start = rt::Loop::current().now();
    }

    void appendStartStamp() {
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        char buf[32];
        std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
        trace.append(buf, n);
        trace += '\n';
    }

    // A clock reading before start counts as 0, which keeps negative values out of
    // appendTwoDigits.
    double runTime() const {
        double t = rt::Loop::current().now() - start;
        return t > 0 ? t : 0;
    }

    static Log* make(std::string plainName, std::optional<LogClass> clas, unsigned level, bool traceEnabled) {
        return new Log(std::move(plainName), std::move(clas), level, traceEnabled);
    }
};

namespace {

// Never destroyed: objects torn down at exit may still log.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

// First 7 and last 6 characters around ".." when longer than the field, else padded with
// blanks. Counts characters, not bytes, so a cut never splits one.
std::string fitName(std::string_view name) {
    auto isStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    // Byte offset at which each UTF-8 character starts, so starts[7] is where the head ends. Cut
    // this way, "orvane.loading.VersionedFolder" becomes "orvane...Folder".
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (isStart(name[i]))
            starts.push_back(i);
    std::size_t count = starts.size();
    std::string out;
    if (count <= Log::logNameLength) {
        out.assign(name);
        out.append(Log::logNameLength - count, ' ');
        return out;
    }
    constexpr std::size_t head = 7, tail = 6;
    out.assign(name.substr(0, starts[head]));
    out += "..";
    out.append(name.substr(starts[count - tail]));
    return out;
}

// Needs v from 0 to 99; beginLine ensures this with its remainders by 60.
void appendTwoDigits(std::string& out, long long v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

} // namespace

Log::Log(std::string plainName, std::optional<LogClass> clas, unsigned level, bool traceEnabled)
    : plainName_(std::move(plainName)), class_(std::move(clas)), logLevel_(level), traceEnabled_(traceEnabled) {
    if (class_)
        packages_ = class_->packages();
}

// The first call for a name fixes the level and the trace flag; later calls return the same logger
// and ignore both arguments.
Log& Log::use(const LogClass& scope, unsigned level, bool traceEnabled) {
    LogState& s = state();
    std::string_view plain = scope.name();
    auto found = s.loggers.find(plain);
    if (found != s.loggers.end())
        return *found->second;
    std::unique_ptr<Log> log(LogState::make(std::string(plain), scope, level, traceEnabled));
    log->name_ = " " + fitName(plain);
    log->applyRestrictions();
    return *s.loggers.emplace(std::string(plain), std::move(log)).first->second;
}

// Shares the registry with the LogClass overload, so a name first used as text keeps a logger
// without a class, even when a LogClass of that name is passed later.
Log& Log::use(std::string_view scope, unsigned level, bool traceEnabled) {
    LogState& s = state();
    auto found = s.loggers.find(scope);
    if (found != s.loggers.end())
        return *found->second;
    std::unique_ptr<Log> log(LogState::make(std::string(scope), std::nullopt, level, traceEnabled));
    log->name_ = " " + fitName(scope);
    log->applyRestrictions();
    return *s.loggers.emplace(std::string(scope), std::move(log)).first->second;
}

Log& Log::instance() {
    LogState& s = state();
    // Kept outside the registry, which is why restrict and resetForTesting handle it in a step of
    // its own.
    if (!s.instance) {
        s.instance.reset(LogState::make("", std::nullopt, LOG_LEVEL_ALL, true));
        s.instance->applyRestrictions();
    }
    return *s.instance;
}

void Log::time(std::string_view name) {
    times_[std::string(name)] = state().runTime();
}

double Log::timeEnd(std::string_view name) {
    auto found = times_.find(std::string(name));
    // NaN, and no line, when time was not called for this name. A found mark is kept, so another
    // timeEnd measures from the same start.
    if (found == times_.end())
        return std::numeric_limits<double>::quiet_NaN();
    double elapsed = state().runTime() - found->second;
    std::string text = "Time: ";
    text += name;
    text += ' ';
    appendNumber(text, elapsed);
    text += "ms";
    info(text);
    return elapsed;
}

void Log::applyRestrictions() {
    bool on = true;
    for (const LogRestriction& rule : state().restrictions) {
        // A rule passes when its match result equals its inclusive flag, and one failing rule
        // turns the logger off. After only A and except B, a logger that matches both is off,
        // since the second rule compares true with false.
        if (rule.matches(*this) != rule.inclusive()) {
            on = false;
            break;
        }
    }
    enabled_ = on;
}

// Rules add up over calls instead of replacing earlier ones, so the loggers that exist already
// have to be judged again.
void Log::restrict(bool inclusive, std::initializer_list<LogRule> rules) {
    LogState& s = state();
    for (const LogRule& rule : rules)
        s.restrictions.emplace_back(inclusive, rule);
    for (auto& [plain, log] : s.loggers)
        log->applyRestrictions();
    if (s.instance)
        s.instance->applyRestrictions();
}

void Log::only(std::initializer_list<LogRule> rules) {
    restrict(true, rules);
}
void Log::except(std::initializer_list<LogRule> rules) {
    restrict(false, rules);
}
const std::vector<LogRestriction>& Log::restrictions() {
    return state().restrictions;
}

std::string Log::logs() {
    const LogState& s = state();
    std::string out;
    out.reserve(s.trace.size() + 64);
    if (s.errorMessage)
        out += *s.errorMessage;
    out += '\n';
    out.append(28, '-');
    out += '\n';
    out += s.trace;
    return out;
}

// Refers to the live trace, which grows with later lines and is emptied by a restart; copy it to
// keep a snapshot.
const std::string& Log::traces() {
    return state().trace;
}
const std::optional<std::string>& Log::errorMessage() {
    return state().errorMessage;
}

void Log::setErrorMessage(std::optional<std::string> message) {
    // It travels with the log in error reports, so it gets the same masking.
    if (message)
        SecretFilter::mask(*message);
    state().errorMessage = std::move(message);
}

void Log::setLogListener(std::function<void(const std::string&)> listener) {
    state().logListener = std::move(listener);
}

void Log::setErrorListener(std::function<void(std::exception_ptr)> listener) {
    state().errorListener = std::move(listener);
}

std::string Log::uncaughtText(std::exception_ptr error) {
    if (!error)
        return "Unknown error: null";
    // Rethrowing is how the type behind an exception_ptr is found. The null test for const char*
    // is needed because a std::string cannot be joined with a null pointer.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& text) {
        return "Unknown error: " + text;
    } catch (const char* text) {
        return std::string("Unknown error: ") + (text ? text : "null");
    } catch (const Value& value) {
        std::string out = "Unknown error: ";
        appendValue(out, value);
        return out;
    } catch (...) {
        return "Unknown error: unknown";
    }
}

void Log::logUncaughtErrors(std::function<void(std::exception_ptr)> listener) {
    // An empty listener leaves the present one in place; the loop's handler is installed either
    // way.
    if (listener)
        state().errorListener = std::move(listener);
    rt::Loop::current().setUncaughtErrorHandler([](std::exception_ptr error) {
        std::string text = uncaughtText(error);
        // The error is logged and stored before the listener runs, so a listener that calls logs()
        // finds its message there.
        instance().error("Uncaught " + text);
        setErrorMessage(std::move(text));
        // Copied: the listener may replace itself.
        auto listener = state().errorListener;
        if (listener)
            listener(error);
    });
}

void Log::resetForTesting() {
    LogState& s = state();
    s.restart();
    s.errorMessage.reset();
    s.restrictions.clear();
    s.logListener = nullptr;
    s.errorListener = nullptr;
    globalLevel_ = LOG_LEVEL_INFO;
    // Loggers stay registered and keep their own levels; only their restriction result and time
    // marks are reset.
    for (auto& [plain, log] : s.loggers) {
        log->enabled_ = true;
        log->times_.clear();
    }
    if (s.instance) {
        s.instance->enabled_ = true;
        s.instance->times_.clear();
    }
}

std::string& Log::beginLine(unsigned level) {
    LogState& s = state();
    if (s.depth == s.lines.size())
        s.lines.emplace_back();
    std::string& line = s.lines[s.depth++];
    line.clear();
    // Hours are dropped: 3725000 ms are 3725 seconds, or 62 minutes and 5 seconds, and show as
    // "02:05".
    auto seconds = static_cast<long long>(std::floor(s.runTime() / 1000));
    appendTwoDigits(line, seconds / 60 % 60);
    line += ':';
    appendTwoDigits(line, seconds % 60);
    // A level beyond the name table takes the name of entry 0.
    line += LOG_NAMES[level < LOG_NAMES.size() ? level : 0];
    line += name_;
    return line;
}

void Log::endLine(std::string& line) {
    LogState& s = state();
    // Stored before the listener is called, so lines that the listener logs follow this one in the
    // trace.
    s.trace += line;
    s.trace += '\n';
    if (s.logListener) {
        // Called through a copy, so a listener that replaces itself is not destroyed while it
        // runs. The depth is lowered only afterwards, since a line logged by the listener would
        // otherwise overwrite this buffer.
        auto listener = s.logListener;
        listener(line);
    }
    --s.depth;
}

// For a line begun but not finished; otherwise its buffer would stay taken and later lines would
// use deeper ones.
void Log::abandonLine() {
    --state().depth;
}

void Log::appendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buf[32];
    std::to_chars_result res;
    // Whole numbers below 1e21 are written in full, at most 21 digits and a sign, which fits the
    // buffer; others get the shortest exact form, so 1e21 gives "1e+21". The test for 0 turns
    // negative zero into plain 0.
    if (value == std::trunc(value) && std::fabs(value) < 1e21)
        res = std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value, std::chars_format::fixed, 0);
    else
        res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void Log::appendValue(std::string& out, const Value& value) {
    // Texts go in without quotes, and floats through appendNumber, so 2.0 shows as "2" where dump
    // would write "2.0".
    switch (value.type()) {
    case Value::value_t::string:
        out += value.get_ref<const std::string&>();
        break;
    case Value::value_t::number_float:
        appendNumber(out, value.get<double>());
        break;
    case Value::value_t::discarded:
        out += "undefined";
        break;
    default:
        // Broken UTF-8 in a text is replaced rather than losing the line.
        out += value.dump(-1, ' ', false, Value::error_handler_t::replace);
        break;
    }
}

} // namespace orvane
