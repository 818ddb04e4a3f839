// Sells the catalogue's items through the store-billing extension: set-up with the store's public
// key, localised prices, purchases of one unit, the store's purchase reports turned into transactions
// for verification, recovery of a product already owned, and consumption so it can be bought again.
#pragma once

#include "orvane/multiplatform/payment/PaymentAPIMobile.h"
#include "runtime/native/StoreBilling.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class PaymentAPINative : public PaymentAPIMobile {
public:
    static constexpr double QUERY_TIMEOUT = 10000;

    PaymentAPINative(std::string provider, std::string fullProvider, std::string storeKey = {},
                     std::shared_ptr<rt::StoreBilling> billing = rt::StoreBilling::shared(),
                     std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore());
    ~PaymentAPINative() override;

    Promise<bool> checkPurchaseAllowed(const Item& item) override;
    Promise<Payment> purchase(const std::string& serverId, const std::string& memberId, const std::string& itemId,
                              const std::optional<std::string>& option = std::nullopt) override;
    void dispose() override;

protected:
    Promise<Items> loadItems(Items items) override;
    void consumeItem(const std::string& itemId) override;
    void purchaseSettled(const Deferred<Payment>& d) override;
    // The set-up gate while the set-up runs, else resolved.
    Promise<bool> isInit();
    Log& log() const override;

private:
    void onPurchases(const std::vector<rt::StoreBilling::Purchase>& purchases);
    void onPurchaseFailed(const rt::StoreBilling::Failure& failure);
    void startConsumption(const std::string& itemId);
    void stopListening();

    std::shared_ptr<rt::StoreBilling> billing_;
    // Shared by every service: a new one after a reboot sets the extension up again.
    static inline std::optional<Deferred<bool>> initDeferred;
    // The tail of the consumption chain.
    Promise<void> _consumePromise = Promise<void>::resolvedWith();
    // Each waiting purchase by its product.
    std::map<std::string, Deferred<Payment>> waiting_;
    // Products whose purchase answered "already owned": the recovered purchase settles it.
    std::vector<std::string> recovering_;
    rt::SlotId updatesListener_ = 0;
    rt::SlotId failuresListener_ = 0;
    rt::SlotId setupListener_ = 0;
};

} // namespace orvane
