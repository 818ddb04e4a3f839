// Test double of the store-billing extension: the desktop billing with its answers scripted —
// a refused or failing set-up, queries answered in part, failing or never, invalid-product notices,
// purchase failures (cancel, errors), consumptions that fail or never answer — and a record of calls.
#pragma once

#include "runtime/native/DesktopStoreBilling.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rt {

class ScriptedStoreBilling : public DesktopStoreBilling {
public:
    using DesktopStoreBilling::DesktopStoreBilling;

    bool isSupported() override;
    bool setup(const std::string& publicKey) override;
    void queryProducts(const std::vector<std::string>& productIds) override;
    void purchase(const std::string& productId, int quantity, const std::string& accountId) override;
    void finishPurchase(const Purchase& purchase) override;
    void queryPurchases() override;
    void consume(const std::string& productId) override;

    void setSupported(bool supported) { supported_ = supported; }
    // The set-up request is refused at once.
    void refuseSetup() { refuseSetup_ = true; }
    void failSetup(Failure failure) { setupFailure_ = std::move(failure); }
    // Queries answer only these products (the others count as invalid).
    void answerOnly(std::set<std::string> ids) { answerOnly_ = std::move(ids); }
    void failQueries(Failure failure) { queryFailure_ = std::move(failure); }
    // Queries never answer.
    void silenceQueries() { silentQueries_ = true; }
    // The next purchase fails so (for its own product when the failure names none).
    void failNextPurchase(Failure failure) { purchaseFailures_.push_back(std::move(failure)); }
    void failConsume(Failure failure) { consumeFailure_ = std::move(failure); }
    // Consumptions never answer.
    void silenceConsume() { silentConsume_ = true; }
    // Sends a purchase update now.
    void fireUpdate(const std::vector<Purchase>& purchases) { purchasesUpdated.dispatch(purchases); }

    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;
    const std::vector<Purchase>& finished() const { return finished_; }

private:
    bool supported_ = true;
    bool refuseSetup_ = false;
    std::optional<Failure> setupFailure_;
    std::optional<std::set<std::string>> answerOnly_;
    std::optional<Failure> queryFailure_;
    bool silentQueries_ = false;
    std::deque<Failure> purchaseFailures_;
    std::optional<Failure> consumeFailure_;
    bool silentConsume_ = false;
    std::vector<std::string> calls_;
    std::vector<Purchase> finished_;
};

} // namespace rt
