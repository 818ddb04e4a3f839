/*
 * Fetches the crash report of an earlier run through the extension and turns on crash recording
 * for this run.
 */
#include "orvane/multiplatform/errors/ErrorAPIMobile.h"

namespace orvane {

std::optional<std::string> ErrorAPIMobile::getPendingException() {
    std::optional<std::string> text;
    try {
        if (!reporter_ || !reporter_->isSupported())
            return std::nullopt;
        if (const auto pending = reporter_->pendingReport()) {
            text = pending->name + "\n" + pending->reason + "\n" + pending->report;
            log().info("pending exception:", *text);
            // Purged after the text is complete, so an exception while building or logging it
            // leaves the report for a later call.
            reporter_->purgePendingReport();
        } else {
            log().debug("no pending exception");
        }
        reporter_->installHandler();
    } catch (...) {
        log().error("error:", Log::uncaughtText(std::current_exception()));
    }
    return text;
}

Log& ErrorAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.errors.ErrorAPIMobile"));
    return log;
}

} // namespace orvane
