/*
 * Holds the non-template helpers behind Promise: text for log lines, outcome logging and the
 * raising of rejections. Errors meant to surface as uncaught are thrown from a nextTick callback,
 * outside the promise callbacks that would turn them into rejections. A call site stores bare
 * addresses, and names are looked up only when an error is raised.
 */
#include "orvane/promise/Promise.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/promise/RethrownError.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace orvane::promise_detail {

namespace {
Log& promiseLog() {
    static Log& log = Log::use(LogClass("orvane.promise.Promise"));
    return log;
}
} // namespace

void appendDescription(std::string& out, const Value& value) {
    if (value.is_string()) {
        out += value.get_ref<const std::string&>();
    } else {
        Log::appendValue(out, value);
    }
}

void appendDescription(std::string& out, double number) {
    Log::appendNumber(out, number);
}

void logSilent(const char* what, const std::string& text) {
    promiseLog().debug(what, text);
}

void logOutcome(const std::string& category, int level, const std::string& message) {
    try {
        // A thrown value that is no std::exception leaves this function and rejects the promise
        // derived by log().
        PromiseLoggers::log(category, level, message);
    } catch (const std::exception&) {
        auto error = std::current_exception();
        nextTick([error] { std::rethrow_exception(error); });
    }
}

CallSite CallSite::here() {
    CallSite site;
    site.count = backtrace(site.frames, kFrames);
    return site;
}

void scheduleRethrowError(const Reason& reason, const CallSite& site) {
    nextTick([reason, site] {
        const auto* error = reason.as<std::exception>();
        if (!error)
            reason.raise();
        std::string text = Err::textOf(*error) + "\nRethrown from:";
        // The names come in one malloc block, so a single free releases them; on failure it is
        // null and frames print as "?".
        std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(site.frames, site.count), &std::free);
        // The first frame is CallSite::here itself.
        for (int i = 1; i < site.count; ++i)
            text.append("\n\tat ").append(names ? names.get()[i] : "?");
        try {
            reason.raise();
        } catch (...) {
            // Thrown inside the handler, while the original error is still current and can be
            // nested.
            throw RethrownError(text);
        }
    });
}

} // namespace orvane::promise_detail
