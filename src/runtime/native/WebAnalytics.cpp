/*
 * Keeps one process-wide extension in a function-local static: shared() fills an empty slot with
 * the base, so setting null brings the base back.
 */
#include "runtime/native/WebAnalytics.h"

namespace rt {

namespace {

std::shared_ptr<WebAnalytics>& sharedSlot() {
    static std::shared_ptr<WebAnalytics> analytics;
    return analytics;
}

} // namespace

std::shared_ptr<WebAnalytics> WebAnalytics::shared() {
    auto& analytics = sharedSlot();
    if (!analytics)
        analytics = std::make_shared<WebAnalytics>();
    return analytics;
}

void WebAnalytics::setShared(std::shared_ptr<WebAnalytics> analytics) {
    sharedSlot() = std::move(analytics);
}

} // namespace rt
