/*
 * Each override first adds an entry to calls_, then either answers from the script held in the
 * optional fields and flags or hands the request to DesktopStoreBilling. Scripted failures are
 * wrapped in a lambda and given to later() rather than dispatched directly from the call.
 */
#include "testing/runtime/native/ScriptedStoreBilling.h"

#include <algorithm>

namespace rt {

// Compares whole entries, so a purchase is counted by "purchase coins" and not by "purchase"
// alone.
std::size_t ScriptedStoreBilling::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

bool ScriptedStoreBilling::isSupported() {
    calls_.emplace_back("isSupported");
    return supported_;
}

bool ScriptedStoreBilling::setup(const std::string& publicKey) {
    calls_.emplace_back("setup");
    if (refuseSetup_)
        return false;
    // A scripted failure still returns true: the request counts as accepted and the bad news comes
    // through setupAnswered. A refusal is tested earlier and wins when both are set.
    if (setupFailure_) {
        later([this] { setupAnswered.dispatch({false, *setupFailure_}); });
        return true;
    }
    return DesktopStoreBilling::setup(publicKey);
}

void ScriptedStoreBilling::queryProducts(const std::vector<std::string>& productIds) {
    calls_.emplace_back("queryProducts");
    if (silentQueries_)
        return;
    if (queryFailure_) {
        later([this] { productsFailed.dispatch(*queryFailure_); });
        return;
    }
    if (!answerOnly_)
        return DesktopStoreBilling::queryProducts(productIds);
    std::vector<std::string> kept;
    std::vector<std::string> invalid;
    for (const std::string& id : productIds)
        (answerOnly_->count(id) ? kept : invalid).push_back(id);
    // The lambda takes a copy of invalid because the local vector ends with this call. With "a" as
    // the only answered product, a query for "a" and "b" reports "b" here and passes "a" on.
    later([this, invalid] {
        if (!invalid.empty())
            invalidProducts.dispatch(invalid);
    });
    DesktopStoreBilling::queryProducts(kept);
}

void ScriptedStoreBilling::purchase(const std::string& productId, int quantity, const std::string& accountId) {
    calls_.push_back("purchase " + productId);
    if (!purchaseFailures_.empty()) {
        // Moved out before pop_front destroys the element. Each purchase uses up one queued
        // failure, oldest first, and reaches the desktop billing once the queue is empty.
        Failure failure = std::move(purchaseFailures_.front());
        purchaseFailures_.pop_front();
        if (failure.productId.empty())
            failure.productId = productId;
        later([this, failure] { purchaseFailed.dispatch(failure); });
        return;
    }
    DesktopStoreBilling::purchase(productId, quantity, accountId);
}

void ScriptedStoreBilling::finishPurchase(const Purchase& purchase) {
    calls_.push_back("finish " + purchase.productId);
    finished_.push_back(purchase);
    DesktopStoreBilling::finishPurchase(purchase);
}

void ScriptedStoreBilling::queryPurchases() {
    calls_.emplace_back("queryPurchases");
    DesktopStoreBilling::queryPurchases();
}

void ScriptedStoreBilling::consume(const std::string& productId) {
    calls_.push_back("consume " + productId);
    // Silence is tested before the scripted failure, so it wins when both are set; the call is
    // recorded either way.
    if (silentConsume_)
        return;
    if (consumeFailure_) {
        later([this] { consumeFailed.dispatch(*consumeFailure_); });
        return;
    }
    DesktopStoreBilling::consume(productId);
}

} // namespace rt
