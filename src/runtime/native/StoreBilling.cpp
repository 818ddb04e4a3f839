/*
 * Names purchase states and keeps the process-wide billing extension. shared() creates the base
 * when the slot is empty, so setting null resets it; signal listeners stay with the instance they
 * were added to.
 */
#include "runtime/native/StoreBilling.h"

namespace rt {

namespace {

std::shared_ptr<StoreBilling>& sharedSlot() {
    static std::shared_ptr<StoreBilling> billing;
    return billing;
}

} // namespace

const char* StoreBilling::stateName(PurchaseState state) {
    switch (state) {
    case PurchaseState::Purchasing:
        return "purchasing";
    case PurchaseState::Deferred:
        return "deferred";
    case PurchaseState::Purchased:
        return "purchased";
    case PurchaseState::Failed:
        return "failed";
    case PurchaseState::Refunded:
        return "refunded";
    case PurchaseState::Restored:
        return "restored";
    case PurchaseState::Removed:
        return "removed";
    case PurchaseState::Cancelled:
        return "cancelled";
    case PurchaseState::NotAllowed:
        return "notAllowed";
    case PurchaseState::Unknown:
        // Leaves the switch for the shared fallback below, which also covers values outside the
        // enum. Without a default label, compilers can warn when a new state is not handled.
        break;
    }
    return "unknown";
}

std::shared_ptr<StoreBilling> StoreBilling::shared() {
    auto& billing = sharedSlot();
    if (!billing)
        billing = std::make_shared<StoreBilling>();
    return billing;
}

void StoreBilling::setShared(std::shared_ptr<StoreBilling> billing) {
    sharedSlot() = std::move(billing);
}

} // namespace rt
