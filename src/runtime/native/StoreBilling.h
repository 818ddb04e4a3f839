// The store-billing extension: set-up with the store's public key, product queries, purchases of
// one unit for a buyer's account, the store's purchase reports, finishing and consuming purchases.
// Every answer is a loop event. This base is "not available".
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class StoreBilling {
public:
    struct Product {
        std::string productId;
        std::string currencyCode;
        double price = 0;
        std::string localizedPrice;
    };
    enum class PurchaseState {
        Purchasing,
        Deferred,
        Purchased,
        Failed,
        Refunded,
        Restored,
        Removed,
        Cancelled,
        NotAllowed,
        Unknown
    };
    struct Purchase {
        std::string productId;
        PurchaseState state = PurchaseState::Unknown;
        std::string developerPayload;
        std::string signature;
        std::string transactionId;
        std::string receipt;
        std::string signedData;
    };
    // A failed set-up, query, purchase or consumption; a purchase failure may carry purchases, and
    // names the product it was for (empty when the store does not say).
    struct Failure {
        std::string code;
        std::string message;
        std::vector<Purchase> purchases;
        std::string productId;
    };
    struct SetupResult {
        bool ok = false;
        Failure failure;
    };

    StoreBilling() = default;
    virtual ~StoreBilling() = default;
    StoreBilling(const StoreBilling&) = delete;
    StoreBilling& operator=(const StoreBilling&) = delete;

    virtual bool isSupported() { return false; }
    // False when the request is refused at once; otherwise the result follows as a set-up event.
    virtual bool setup(const std::string& /*publicKey*/) { return false; }
    virtual void queryProducts(const std::vector<std::string>& /*productIds*/) {}
    // accountId: the buyer's account in the game; the store signs it into the purchase record.
    virtual void purchase(const std::string& /*productId*/, int /*quantity*/, const std::string& /*accountId*/) {}
    virtual void finishPurchase(const Purchase& /*purchase*/) {}
    // The purchases the store holds come back as a purchase update.
    virtual void queryPurchases() {}
    virtual void consume(const std::string& /*productId*/) {}

    Signal<const SetupResult&> setupAnswered;
    Signal<const std::vector<Product>&> productsAnswered;
    Signal<const Failure&> productsFailed;
    Signal<const std::vector<std::string>&> invalidProducts;
    Signal<const std::vector<Purchase>&> purchasesUpdated;
    Signal<const Failure&> purchaseFailed;
    Signal<const std::string&> consumed;
    Signal<const Failure&> consumeFailed;

    static const char* stateName(PurchaseState state);

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<StoreBilling> shared();
    static void setShared(std::shared_ptr<StoreBilling> billing);
};

} // namespace rt
