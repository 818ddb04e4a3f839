#include "orvane/multiplatform/payment/PaymentAPINative.h"

#include "orvane/Err.h"
#include "runtime/loop/Loop.h"

#include <algorithm>

namespace orvane {

namespace {

using Billing = rt::StoreBilling;

} // namespace

PaymentAPINative::PaymentAPINative(std::string provider, std::string fullProvider, std::string storeKey,
                                   std::shared_ptr<rt::StoreBilling> billing,
                                   std::shared_ptr<rt::SharedRecordStore> store)
    : PaymentAPIMobile(std::move(store)), billing_(std::move(billing)) {
    _provider = std::move(provider);
    _fullProvider = std::move(fullProvider);
    try {
        if (!billing_ || !billing_->isSupported()) {
            log().info("AndroidIAB not supported on this platform.");
            return;
        }
        initDeferred.emplace();
        const Deferred<bool> gate = *initDeferred;
        std::weak_ptr<void> life = lifeToken();
        setupListener_ = billing_->setupAnswered.add([this, life, gate](const Billing::SetupResult& result) {
            if (life.expired())
                return;
            billing_->setupAnswered.remove(setupListener_);
            setupListener_ = 0;
            if (result.ok) {
                log().info("setup ok");
                gate.resolve(true);
            } else {
                log().error("setup failed:", result.failure.message, result.failure.code);
                gate.reject(Reason(result.failure.message));
            }
            if (initDeferred && initDeferred->promise() == gate.promise())
                initDeferred.reset();
        });
        updatesListener_ = billing_->purchasesUpdated.add([this, life](const std::vector<Billing::Purchase>& list) {
            if (!life.expired())
                onPurchases(list);
        });
        failuresListener_ = billing_->purchaseFailed.add([this, life](const Billing::Failure& failure) {
            if (!life.expired())
                onPurchaseFailed(failure);
        });
        if (!billing_->setup(storeKey)) {
            log().error("AndroidIAB failed on setup");
            // The gate opens all the same, so that price queries do not wait for ever.
            billing_->setupAnswered.remove(setupListener_);
            setupListener_ = 0;
            gate.reject(Reason("AndroidIAB failed on setup"));
            initDeferred.reset();
        }
    } catch (...) {
        log().error("AndroidIAB: unknown error", Log::uncaughtText(std::current_exception()));
    }
}

PaymentAPINative::~PaymentAPINative() {
    stopListening();
}

Promise<bool> PaymentAPINative::isInit() {
    return initDeferred ? initDeferred->promise() : Promise<bool>::resolvedWith(true);
}

Promise<PaymentAPI::Items> PaymentAPINative::loadItems(Items items) {
    struct Query {
        Deferred<Items> answer;
        rt::SlotId products = 0, failed = 0, invalid = 0;
        rt::TimerId timer = 0;
        bool done = false;
    };
    auto query = std::make_shared<Query>();
    std::weak_ptr<void> life = lifeToken();
    auto stop = [this, query, life] {
        query->done = true;
        if (life.expired())
            return;
        billing_->productsAnswered.remove(query->products);
        billing_->productsFailed.remove(query->failed);
        billing_->invalidProducts.remove(query->invalid);
        rt::Loop::current().clearTimer(query->timer);
    };
    auto ask = [this, life, query, stop, items](bool) {
        if (life.expired() || !billing_)
            return query->answer.reject(Reason(Err(Err::CANCELLED)));
        std::vector<std::string> productIds;
        for (const auto& item : items)
            productIds.push_back(item->id);
        query->products =
            billing_->productsAnswered.add([query, stop, items](const std::vector<Billing::Product>& found) {
                if (query->done)
                    return;
                stop();
                Items priced;
                for (const Billing::Product& product : found) {
                    for (const auto& item : items) {
                        if (item->id != product.productId)
                            continue;
                        item->loadedByStore = true;
                        item->priceCurrencyCode = product.currencyCode;
                        item->priceInCurrency = product.price;
                        item->price = product.localizedPrice;
                        if (std::find(priced.begin(), priced.end(), item) == priced.end())
                            priced.push_back(item);
                    }
                }
                sortByQuantity(priced);
                query->answer.resolve(priced);
            });
        query->failed = billing_->productsFailed.add([query, stop](const Billing::Failure& failure) {
            if (query->done)
                return;
            stop();
            query->answer.reject(Reason(failure.message));
        });
        query->invalid = billing_->invalidProducts.add([this, life](const std::vector<std::string>& invalid) {
            if (!life.expired())
                log().warn("loadItems: invalid products", invalid);
        });
        query->timer = rt::Loop::current().setTimeout(QUERY_TIMEOUT, [this, life, query, stop] {
            if (query->done || life.expired())
                return;
            log().warn("loadItems: onTimeout");
            stop();
            query->answer.reject(Reason(Err(Err::PAYMENT_ITEMS_TIMEOUT)));
        });
        try {
            billing_->queryProducts(productIds);
        } catch (...) {
            log().error("loadItems: query failed", Log::uncaughtText(std::current_exception()));
            stop();
            query->answer.reject(Reason(std::current_exception()));
        }
    };
    log().info("loadItems:", idsOf(items));
    Promise<bool> gate = billing_ ? isInit() : Promise<bool>::rejectedWith(Reason("no billing"));
    gate.then(ask, [query](const Reason& reason) { query->answer.reject(reason); });
    return query->answer.promise().then([](const Items& priced) { return priced; },
                                        [this, items](const Reason& reason) {
                                            log().warn("loadItems: failed", reason.message(),
                                                       "resolving with initial items");
                                            return items;
                                        });
}

Promise<bool> PaymentAPINative::checkPurchaseAllowed(const Item& item) {
    if (!item || !item->loadedByStore) {
        log().warn("checkPurchaseAllowed: not loaded by the store", item ? item->id : std::string());
        return Promise<bool>::rejectedWith(Reason(Err(Err::PAYMENT_ITEM_NOT_LOADED)));
    }
    return Promise<bool>::resolvedWith(true);
}

Promise<Payment> PaymentAPINative::purchase(const std::string& serverId, const std::string& memberId,
                                            const std::string& itemId, const std::optional<std::string>& option) {
    log().info("purchase:", itemId);
    Deferred<Payment> d;
    waiting_.insert_or_assign(itemId, d);
    _serverId = serverId;
    _memberId = memberId;
    try {
        saveOption(itemId, option);
        if (!billing_)
            throw std::logic_error("no billing extension");
        // The member id goes into the signed record, so that the server credits only the buyer.
        billing_->purchase(itemId, 1, memberId);
    } catch (...) {
        log().error("purchase: failed", itemId, Log::uncaughtText(std::current_exception()));
        waiting_.erase(itemId);
        d.reject(Reason(Err(Err::PAYMENT_FAILED)));
    }
    return d.promise();
}

void PaymentAPINative::purchaseSettled(const Deferred<Payment>& d) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.promise() == d.promise())
            it = waiting_.erase(it);
        else
            ++it;
    }
}

void PaymentAPINative::onPurchases(const std::vector<Billing::Purchase>& purchases) {
    for (const Billing::Purchase& purchase : purchases) {
        switch (purchase.state) {
        case Billing::PurchaseState::Purchasing:
        case Billing::PurchaseState::Deferred:
        case Billing::PurchaseState::Unknown:
            break;
        case Billing::PurchaseState::Purchased: {
            // Only the order, the product and the state: the rest is signed data and signatures.
            log().info("purchased:", purchase.receipt, purchase.productId, Billing::stateName(purchase.state));
            Value o{{"orderId", purchase.receipt}, {"itemId", purchase.productId}};
            if (!purchase.signedData.empty())
                o["jsonData"] = purchase.signedData;
            if (!purchase.signature.empty())
                o["signature"] = purchase.signature;
            std::optional<Deferred<Payment>> d;
            if (const auto it = waiting_.find(purchase.productId); it != waiting_.end())
                d = it->second;
            const bool recovered = std::erase(recovering_, purchase.productId) > 0;
            // An owned order this device credited before is no new payment: the waiting purchase
            // ends, and the product is consumed again so that it can be bought.
            const Value& record = transactions();
            const bool creditedBefore = recovered && acceptLocalPayment &&
                                        !record.contains("option" + purchase.productId) &&
                                        record.contains(purchase.receipt) && record[purchase.receipt].is_object() &&
                                        record[purchase.receipt].value("toRemove", false);
            if (creditedBefore) {
                verifTransaction(o);
                consumeItem(purchase.productId);
                if (d) {
                    purchaseSettled(*d);
                    d->reject(Reason(Err(Err::PAYMENT_FAILED)));
                }
            } else {
                verifTransaction(o, d);
            }
            billing_->finishPurchase(purchase);
            break;
        }
        default:
            log().info("purchase:", purchase.receipt, purchase.productId, Billing::stateName(purchase.state));
            billing_->finishPurchase(purchase);
            break;
        }
    }
    // An owned product the store did not hand back leaves its purchase waiting no longer.
    for (const std::string& productId : std::exchange(recovering_, {})) {
        if (const auto it = waiting_.find(productId); it != waiting_.end()) {
            Deferred<Payment> d = it->second;
            waiting_.erase(it);
            d.reject(Reason(Err(Err::PAYMENT_FAILED)));
        }
    }
}

void PaymentAPINative::onPurchaseFailed(const Billing::Failure& failure) {
    log().warn("purchase failed:", failure.code, failure.message, waiting_.size());
    if (!failure.purchases.empty())
        billing_->finishPurchase(failure.purchases.front());
    // A failure settles the purchase of its own product; only one that names none settles them all.
    std::vector<std::string> settled;
    if (!failure.productId.empty()) {
        if (waiting_.count(failure.productId))
            settled.push_back(failure.productId);
    } else {
        for (const auto& [productId, d] : waiting_)
            settled.push_back(productId);
    }
    if (failure.code == "7") {
        // Already owned: the purchase the store still holds settles the waiting one.
        for (const std::string& productId : settled) {
            if (std::find(recovering_.begin(), recovering_.end(), productId) == recovering_.end())
                recovering_.push_back(productId);
        }
        billing_->queryPurchases();
        return;
    }
    const Reason reason = failure.code == "-1005" ? Reason(Err(Err::CANCELLED)) : Reason(failure.message);
    for (const std::string& productId : settled) {
        const auto it = waiting_.find(productId);
        Deferred<Payment> d = it->second;
        waiting_.erase(it);
        d.reject(reason);
    }
}

void PaymentAPINative::consumeItem(const std::string& itemId) {
    log().info("consumeItem: queuing", itemId);
    std::weak_ptr<void> life = lifeToken();
    _consumePromise = _consumePromise.then([this, life, itemId] {
        if (life.expired())
            return;
        log().info("consumeItem: executing", itemId);
        startConsumption(itemId);
    });
}

void PaymentAPINative::startConsumption(const std::string& itemId) {
    if (itemId.empty() || !billing_)
        return;
    struct Listening {
        rt::SlotId ok = 0, failed = 0;
    };
    auto listening = std::make_shared<Listening>();
    std::weak_ptr<void> life = lifeToken();
    auto stop = [this, life, listening] {
        if (life.expired())
            return;
        billing_->consumed.remove(listening->ok);
        billing_->consumeFailed.remove(listening->failed);
    };
    listening->ok = billing_->consumed.add([this, stop, life](const std::string& id) {
        stop();
        if (!life.expired())
            log().info("consumeItem: consumed", id);
    });
    listening->failed = billing_->consumeFailed.add([this, stop, life](const Billing::Failure& failure) {
        stop();
        if (!life.expired())
            log().warn("consumeItem: failed", failure.message, failure.code);
    });
    try {
        billing_->consume(itemId);
    } catch (...) {
        log().error("consumeItem: failed", itemId, Log::uncaughtText(std::current_exception()));
        stop();
    }
}

void PaymentAPINative::stopListening() {
    if (!billing_)
        return;
    // Slot ids are counted per signal: each is removed from its own.
    if (updatesListener_)
        billing_->purchasesUpdated.remove(updatesListener_);
    if (failuresListener_)
        billing_->purchaseFailed.remove(failuresListener_);
    updatesListener_ = failuresListener_ = 0;
    if (setupListener_)
        billing_->setupAnswered.remove(setupListener_);
    setupListener_ = 0;
}

void PaymentAPINative::dispose() {
    stopListening();
    PaymentAPIMobile::dispose();
}

Log& PaymentAPINative::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.payment.PaymentAPINative"));
    return log;
}

} // namespace orvane
