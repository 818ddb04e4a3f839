// Named loggers and the run's in-memory log that error reports carry. A class gets its logger
// once, e.g. `static Log& log = Log::use(LogClass("orvane.promise.Promise"));` or by a name,
// `Log::use("Promise")`, then calls log.info("loaded", count, value); Log::instance() is the unnamed one.
#pragma once

#include "orvane/log/LogClass.h"
#include "orvane/log/LogRestriction.h"
#include "orvane/log/SecretFilter.h"
#include "orvane/utils/Value.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace orvane {

// A scope that is neither a class nor a text: its logger is named by its text form.
template <class T>
concept OtherLogScope = !std::convertible_to<const T&, std::string_view> && !std::same_as<T, LogClass>;

class Log {
public:
    static constexpr unsigned LOG_LEVEL_ALL = 0;
    static constexpr unsigned LOG_LEVEL_DEBUG = 1;
    static constexpr unsigned LOG_LEVEL_INFO = 2;
    static constexpr unsigned LOG_LEVEL_WARN = 3;
    static constexpr unsigned LOG_LEVEL_ERROR = 4;
    static constexpr unsigned LOG_LEVEL_FATAL = 5;
    // Width of the name field.
    static constexpr std::size_t logNameLength = 15;
    // Level tags, by level.
    static constexpr std::array<std::string_view, 6> LOG_NAMES{"  ", " d", "  ", " !", " ERROR ", " FATAL "};

    // The logger of a class, a name, or any other value by its text form. Made once and cached
    // by plain name: a later call gets the cached logger unchanged, whatever its arguments.
    static Log& use(const LogClass& scope, unsigned level = LOG_LEVEL_ALL, bool traceEnabled = true);
    static Log& use(std::string_view scope, unsigned level = LOG_LEVEL_ALL, bool traceEnabled = true);
    template <OtherLogScope T>
    static Log& use(const T& scope, unsigned level = LOG_LEVEL_ALL, bool traceEnabled = true) {
        std::string text;
        appendText(text, scope);
        return use(std::string_view(text), level, traceEnabled);
    }
    // The anonymous logger: no name field in its lines.
    static Log& instance();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    template <class... A> void debug(const A&... args) { write(LOG_LEVEL_DEBUG, args...); }
    template <class... A> void info(const A&... args) { write(LOG_LEVEL_INFO, args...); }
    template <class... A> void warn(const A&... args) { write(LOG_LEVEL_WARN, args...); }
    template <class... A> void error(const A&... args) { write(LOG_LEVEL_ERROR, args...); }
    template <class... A> void fatal(const A&... args) { write(LOG_LEVEL_FATAL, args...); }

    // Starts a named timer on the run time.
    void time(std::string_view name);
    // Milliseconds since time(name), logged at info; NaN (and nothing logged) when never started.
    double timeEnd(std::string_view name);

    // Whether a line of this level would be written. Restrictions never silence error and fatal.
    bool accepts(unsigned level) const {
        return (enabled_ || level >= LOG_LEVEL_ERROR) && level >= logLevel_ && level >= globalLevel_;
    }

    const std::string& plainName() const { return plainName_; }
    // The name field of a line: a blank and the name fitted to logNameLength; empty when anonymous.
    const std::string& name() const { return name_; }
    const std::optional<LogClass>& clas() const { return class_; }
    const std::vector<std::string>& packages() const { return packages_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    unsigned logLevel() const { return logLevel_; }
    void setLogLevel(unsigned level) { logLevel_ = level; }
    bool traceEnabled() const { return traceEnabled_; }
    void setTraceEnabled(bool enabled) { traceEnabled_ = enabled; }

    static unsigned globalLogLevel() { return globalLevel_; }
    static void setGlobalLogLevel(unsigned level) { globalLevel_ = level; }

    // Add inclusive / exclusive rules (they accumulate) and re-apply all of them to every logger.
    static void only(std::initializer_list<LogRule> rules);
    static void except(std::initializer_list<LogRule> rules);
    static const std::vector<LogRestriction>& restrictions();

    // The last recorded error (none until one is recorded) + "\n" + 28 hyphens + "\n" + the log.
    static std::string logs();
    // The in-memory log: the start date and time, then every line, never cut.
    static const std::string& traces();
    static const std::optional<std::string>& errorMessage();
    static void setErrorMessage(std::optional<std::string> message);

    // Given each finished line (without its line break).
    static void setLogListener(std::function<void(const std::string&)> listener);
    // Given each uncaught error once the hook has logged it.
    static void setErrorListener(std::function<void(std::exception_ptr)> listener);
    // Makes the log the current loop's uncaught-error handler: each error is logged at error
    // level as "Uncaught " + its text and becomes errorMessage; a listener becomes errorListener.
    static void logUncaughtErrors(std::function<void(std::exception_ptr)> listener = nullptr);
    // The text of an uncaught error: what() of a std::exception, else "Unknown error: " + value.
    static std::string uncaughtText(std::exception_ptr error);

    // Clears the log, the error, restrictions, listeners and the global level, restarts the
    // run time at the current loop's now, and re-enables every cached logger (tests).
    static void resetForTesting();

    // The text form of a value as a log argument: texts as they are, numbers and booleans as
    // written in code, Value objects and arrays as JSON text, exceptions by what(), objects by
    // toString(), other ranges as their elements joined by commas.
    template <class T> static void appendText(std::string& out, const T& value);
    static void appendNumber(std::string& out, double value);
    static void appendValue(std::string& out, const Value& value);

private:
    Log(std::string plainName, std::optional<LogClass> clas, unsigned level, bool traceEnabled);

    static inline unsigned globalLevel_ = LOG_LEVEL_INFO;
    static void restrict(bool inclusive, std::initializer_list<LogRule> rules);
    void applyRestrictions();

    template <class... A> void write(unsigned level, const A&... args) {
        if (!accepts(level))
            return;
        std::string* line = nullptr;
        try {
            line = &beginLine(level);
            (appendArgument(*line, args), ...);
            endLine(*line);
        } catch (...) {
            // A line that cannot be made is lost; nothing else is.
            if (line)
                abandonLine();
        }
    }
    template <class T> static void appendArgument(std::string& line, const T& value) {
        line += ' ';
        std::size_t from = line.size();
        appendText(line, value);
        SecretFilter::mask(line, from);
    }
    std::string& beginLine(unsigned level);
    static void endLine(std::string& line);
    static void abandonLine();

    std::string plainName_;
    std::string name_;
    std::optional<LogClass> class_;
    std::vector<std::string> packages_;
    bool enabled_ = true;
    unsigned logLevel_;
    bool traceEnabled_;
    std::unordered_map<std::string, double> times_;

    friend struct LogState;
};

template <class T> void Log::appendText(std::string& out, const T& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_array_v<D>) {
        static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<D>>, char>, "Log: no text form");
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<D, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        out += "null";
    } else if constexpr (std::is_same_v<D, char>) {
        out += value;
    } else if constexpr (std::is_integral_v<D>) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, res.ptr);
    } else if constexpr (std::is_floating_point_v<D>) {
        appendNumber(out, static_cast<double>(value));
    } else if constexpr (std::is_enum_v<D>) {
        appendText(out, static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        out += value ? std::string_view(value) : std::string_view("null");
    } else if constexpr (std::is_same_v<D, Value>) {
        appendValue(out, value);
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_base_of_v<std::exception, D>) {
        out += value.what();
    } else if constexpr (requires { value.toString(); }) {
        appendText(out, value.toString());
    } else if constexpr (requires {
                             static_cast<bool>(value);
                             value->toString();
                         }) {
        if (value)
            appendText(out, value->toString());
        else
            out += "null";
    } else if constexpr (std::ranges::range<const D>) {
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            appendText(out, element);
        }
    } else {
        static_assert(std::is_void_v<T>, "Log: this value has no text form");
    }
}

} // namespace orvane
