/*
 * Holds the catalogue and the limited-time packs, and fills in store prices through a cache keyed
 * by product id. The lookups by id and by price go through getItems, which asks loadItems for the
 * uncached items, keeps the priced ones and copies their prices onto the caller's items.
 * purchasePack chains the pack page, the virtual purchase and the record of bought packs, which
 * setPacks consults when it filters the next list.
 */
#include "orvane/multiplatform/payment/PaymentAPI.h"

#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/native/Settings.h"
#include "runtime/net/FormBody.h"
#include "runtime/net/HttpClient.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

std::string PaymentAPI::idsOf(const Items& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ",") + item->id;
    return out;
}

void PaymentAPI::sortByQuantity(Items& items) {
    // Stable, so items of equal quantity keep the order they came in.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a->quantity < b->quantity; });
}

PaymentAPI::PaymentAPI(std::shared_ptr<rt::SharedRecordStore> store) : packsStore_(std::move(store)) {
    // Both paths begin with "/", so a site setting that ends in one would give a double slash.
    const std::string site = rt::Settings::shared().get(SITE_SETTING, DEFAULT_SITE);
    _urlPayment = site + PAYMENT_PATH;
    _urlPack = site + PACK_PATH;
}

PaymentAPI::~PaymentAPI() = default;

void PaymentAPI::setPaymentUrl(const std::string& url) {
    if (url.empty())
        throw std::invalid_argument("Invalid url in PaymentAPI");
    _urlPayment = url;
}

void PaymentAPI::setItems(const Value& json) {
    log().info("setItems:", json);
    // Built aside and then swapped in, so the previous catalogue stays if reading an entry throws.
    // A value that is no array empties the catalogue.
    Items items;
    if (json.is_array()) {
        for (const Value& entry : json)
            items.push_back(PaymentItem::read(entry));
    }
    _items = std::move(items);
}

Promise<PaymentAPI::Items> PaymentAPI::loadItems(Items items) {
    log().info("loadItems:", idsOf(items));
    return Promise<Items>::resolvedWith(std::move(items));
}

Promise<PaymentAPI::Items> PaymentAPI::getItems(Items items) {
    Items missing;
    for (const auto& item : items) {
        // The loader gets clones, so the caller's items change only in finish.
        if (!_iaps.count(item->id))
            missing.push_back(item->clone());
    }
    // Writes prices into the caller's own items, which the list shares by pointer, while the sort
    // reorders only this copy of the list. An item without a cached entry keeps the price fields
    // it had.
    auto finish = [this](Items given) {
        for (const auto& item : given) {
            const auto cached = _iaps.find(item->id);
            if (cached == _iaps.end())
                continue;
            item->loadedByStore = cached->second->loadedByStore;
            item->price = cached->second->price;
            item->priceCurrencyCode = cached->second->priceCurrencyCode;
            item->priceInCurrency = cached->second->priceInCurrency;
        }
        sortByQuantity(given);
        return given;
    };
    // A fully cached list, or an empty one, does not reach the store.
    if (missing.empty())
        return Promise<Items>::resolvedWith(finish(std::move(items)));
    std::weak_ptr<void> life = lifeToken();
    return loadItems(std::move(missing))
        .then(
            [this, life, items, finish](const Items& loaded) {
                if (!life.expired()) {
                    // Only what the store priced is kept, so an unpriced item is asked for again.
                    for (const auto& item : loaded) {
                        if (item->loadedByStore)
                            _iaps[item->id] = item;
                    }
                }
                return finish(items);
            },
            [this, items](const Reason& reason) {
                // The failure ends here: callers get their items sorted, without cached prices
                // being copied on.
                log().error("getItems: failed", reason.message(), "resolving with initial items");
                Items sorted = items;
                sortByQuantity(sorted);
                return sorted;
            });
}

Promise<PaymentAPI::Item> PaymentAPI::getItemByProductId(const std::string& productId, Items items) {
    if (isExternal())
        return Promise<Item>::rejectedWith(Reason("false"));
    return getItems(std::move(items)).then([this, productId](const Items& sorted) -> Item {
        for (const auto& item : sorted) {
            if (item->id == productId)
                return item;
        }
        log().error("getItemByProductId: not found", productId);
        return nullptr;
    });
}

Promise<PaymentAPI::Item> PaymentAPI::getItemByPrice(const std::string& price, Items items) {
    if (isExternal())
        return Promise<Item>::rejectedWith(Reason("false"));
    return getItems(std::move(items)).then([price](const Items& sorted) -> Item {
        for (const auto& item : sorted) {
            if (item->special)
                continue;
            // A substring test, so the price need not end the id: "4.99" matches
            // "pwk.mplay_4.99usd", and so does "4". The list is sorted by quantity, so the
            // smallest matching item wins.
            if (item->id.find("-" + price) != std::string::npos || item->id.find("_" + price) != std::string::npos)
                return item;
        }
        return nullptr;
    });
}

std::string PaymentAPI::deviceType() const {
    const ExternalAPI* facade = external();
    return facade && facade->device() ? facade->device()->type() : std::string();
}

void PaymentAPI::setPacks(const Value& json) {
    log().info("setPacks:", json);
    const double now = TimeUtils::now();
    const std::string type = deviceType();
    const Value& bought = sharedPacks().data();
    Items kept;
    if (json.is_array()) {
        for (const Value& entry : json) {
            Item pack = PaymentItem::read(entry);
            if (bought.contains(pack->id) && bought[pack->id] == true)
                continue;
            // The window is half open: a pack is offered from startDate on and is gone at endDate
            // itself. A NaN bound leaves that side open.
            if (!std::isnan(pack->startDate) && now < pack->startDate)
                continue;
            if (!std::isnan(pack->endDate) && now >= pack->endDate)
                continue;
            // Without "devices" a pack suits every device. With it, the type must be in the list,
            // and a value that is no array excludes the pack. When there is no device service the
            // type is "", which matches only a list holding "".
            if (pack->packData.is_object() && pack->packData.contains("devices")) {
                const Value& devices = pack->packData["devices"];
                if (!devices.is_array() || std::find(devices.begin(), devices.end(), Value(type)) == devices.end())
                    continue;
            }
            kept.push_back(std::move(pack));
        }
    }
    _packs = std::move(kept);
    log().info("setPacks: kept", idsOf(_packs));
}

Promise<bool> PaymentAPI::openExternal(const std::string&, const std::string&, const std::string&) {
    return Promise<bool>::resolvedWith(true);
}

Promise<bool> PaymentAPI::checkPurchaseAllowed(const Item&) {
    return Promise<bool>::resolvedWith(true);
}

// In a flavour that does not override this, purchasePack passes the "abstract" rejection on to its
// caller.
Promise<Payment> PaymentAPI::purchase(const std::string&, const std::string&, const std::string&,
                                      const std::optional<std::string>&) {
    log().error("purchase: ABSTRACT");
    return Promise<Payment>::rejectedWith(Reason("abstract"));
}

void PaymentAPI::checkTransactions(const std::string&, const std::string&) {}

// An empty list gives an empty string, so the url then gets no "?".
std::string PaymentAPI::query(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        out += out.empty() ? '?' : '&';
        rt::FormBody::encodeTo(out, key);
        out += '=';
        rt::FormBody::encodeTo(out, value);
    }
    return out;
}

LocalData& PaymentAPI::sharedPacks() {
    // Opened on first use: the facade makes this base before the app has set up its record store.
    if (!_sharedPacks)
        _sharedPacks = std::make_unique<LocalData>(PACKS_RECORD, packsStore_ ? packsStore_ : LocalData::sharedStore());
    return *_sharedPacks;
}

// Created on first use, so an instance that requests nothing through it holds no client.
rt::HttpClient& PaymentAPI::http() {
    if (!http_)
        http_ = std::make_unique<rt::HttpClient>();
    return *http_;
}

Promise<bool> PaymentAPI::purchasePack(const std::string& serverId, const std::string& memberId,
                                       const std::string& packId) {
    // Local crediting is off during a pack purchase, so a flavour that honours the flag settles on
    // the server's answer and not on the device.
    const bool remembered = acceptLocalPayment;
    acceptLocalPayment = false;
    Deferred<bool> done;
    std::weak_ptr<void> life = lifeToken();
    // The paths below end here. The flag is put back before the promise settles, so the caller's
    // continuation sees its own value again.
    auto settle = [this, life, remembered, done](std::optional<Reason> failure) {
        if (!life.expired())
            acceptLocalPayment = remembered;
        if (failure)
            done.reject(std::move(*failure));
        else
            done.resolve(true);
    };
    const std::string url = _urlPack + query({{"serverId", serverId}, {"memberId", memberId}, {"packId", packId}});
    http().send(rt::HttpRequest::get(url), [this, life, settle, serverId, memberId, packId](rt::HttpResponse reply) {
        if (life.expired())
            return settle(Reason("cancelled"));
        if (!reply.transportOk())
            return settle(Reason(reply.errorText));
        // The body alone decides: anything but exactly "OK", even with a trailing newline, counts
        // as already bought.
        if (reply.body != "OK")
            return settle(Reason("payment.packAlreadyBought"));
        purchase(serverId, memberId, packId)
            .then(
                [this, life, settle, packId](const Payment&) {
                    if (!life.expired()) {
                        // Recorded before the promise resolves, so a setPacks called in the
                        // continuation already leaves this pack out.
                        sharedPacks().data()[packId] = true;
                        sharedPacks().save();
                        std::erase_if(_packs, [&](const Item& pack) { return pack->id == packId; });
                    }
                    settle(std::nullopt);
                },
                [settle](const Reason& reason) { settle(reason); });
    });
    return done.promise();
}

void PaymentAPI::dispose() {
    signalPaymentReceived.removeAll();
    signalPaymentVerified.removeAll();
    // Tested directly, because http() would create a client just to cancel nothing.
    if (http_)
        http_->cancelAll();
    ExternalBaseAPI::dispose();
}

Log& PaymentAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.payment.PaymentAPI"));
    return log;
}

} // namespace orvane
