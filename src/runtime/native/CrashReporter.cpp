/*
 * Hands out one reporter per process, which setShared can replace at runtime.
 */
#include "runtime/native/CrashReporter.h"

namespace rt {

namespace {

std::shared_ptr<CrashReporter>& sharedSlot() {
    static std::shared_ptr<CrashReporter> reporter;
    return reporter;
}

} // namespace

std::shared_ptr<CrashReporter> CrashReporter::shared() {
    auto& reporter = sharedSlot();
    // An empty slot gets the base class, so the result is never null.
    if (!reporter)
        reporter = std::make_shared<CrashReporter>();
    return reporter;
}

void CrashReporter::setShared(std::shared_ptr<CrashReporter> reporter) {
    sharedSlot() = std::move(reporter);
}

} // namespace rt
