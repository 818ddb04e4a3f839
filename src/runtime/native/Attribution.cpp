/*
 * Keeps one process-wide instance in a function-local static, built on first use.
 */
#include "runtime/native/Attribution.h"

namespace rt {

namespace {

std::shared_ptr<Attribution>& sharedSlot() {
    static std::shared_ptr<Attribution> attribution;
    return attribution;
}

} // namespace

std::shared_ptr<Attribution> Attribution::shared() {
    auto& attribution = sharedSlot();
    // Also refills the slot after setShared(nullptr), so callers never receive null.
    if (!attribution)
        attribution = std::make_shared<Attribution>();
    return attribution;
}

void Attribution::setShared(std::shared_ptr<Attribution> attribution) {
    sharedSlot() = std::move(attribution);
}

} // namespace rt
