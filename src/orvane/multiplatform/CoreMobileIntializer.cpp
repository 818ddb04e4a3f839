/*
 * Starts the native core behind a process-wide flag.
 */
#include "orvane/multiplatform/CoreMobileIntializer.h"

#include "orvane/log/Log.h"
#include "runtime/native/NativeCore.h"

namespace orvane {

void CoreMobileIntializer::create() {
    if (created_)
        return;
    // Set before the attempt, so a failed start is not tried again by the next call.
    created_ = true;
    try {
        rt::NativeCore::shared()->initialize();
    } catch (...) {
        static Log& log = Log::use(LogClass("orvane.multiplatform.CoreMobileIntializer"));
        log.error("create: failed", Log::uncaughtText(std::current_exception()));
    }
}

} // namespace orvane
