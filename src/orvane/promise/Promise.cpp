#include "orvane/promise/Promise.h"

#include "orvane/log/Log.h"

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
        PromiseLoggers::log(category, level, message);
    } catch (const std::exception&) {
        auto error = std::current_exception();
        nextTick([error] { std::rethrow_exception(error); });
    }
}

void scheduleRethrowError(const Reason& reason) {
    nextTick([reason] { reason.raise(); });
}

} // namespace orvane::promise_detail
