/*
 * Turns a store transaction into a credited payment and keeps it stored until the payment server
 * has answered for it. verifTransaction stores the entry under its order id, asks for the device
 * id and hands over to send; onReply then closes the order or counts a refusal. With local
 * crediting, creditLocally answers the caller and the server's reply only confirms.
 * checkTransactions replays the stored entries with no caller, so their credits go out as signals.
 * It also sets the server and member ids that form and creditLocally use.
 */
#include "orvane/multiplatform/payment/PaymentAPIMobile.h"

#include "orvane/Err.h"
#include "orvane/communication/Http.h"
#include "orvane/communication/HttpErrorEvent.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/native/Settings.h"
#include "runtime/net/FormBody.h"

#include <cstdlib>

namespace orvane {

namespace {

// Absent, non-string and empty values all come out as "", so callers need a single test.
std::string textOf(const Value& o, const char* key) {
    return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
}

// What may be logged of a transaction: its order and product, never its signed data or signature.
Value shown(const Value& o) {
    return Value{{"orderId", textOf(o, "orderId")}, {"itemId", textOf(o, "itemId")}};
}

// "pwk.mplay_4.99usd" gives 4.99; NaN without a price in the id.
double priceOfProduct(const std::string& id) {
    // Takes the text from the first "_" to the next one or the end, then cuts a three-letter tail
    // such as "usd": "4.99usd" has 7 characters and leaves "4.99". Three characters or fewer leave
    // no digits.
    const std::size_t start = id.find('_');
    if (start == std::string::npos)
        return std::nan("");
    std::size_t end = id.find('_', start + 1);
    if (end == std::string::npos)
        end = id.size();
    if (end - start - 1 <= 3)
        return std::nan("");
    const std::string digits = id.substr(start + 1, end - start - 1 - 3);
    // The whole text must be a number: "4.99x" gives NaN, not 4.99.
    char* stop = nullptr;
    const double value = std::strtod(digits.c_str(), &stop);
    return stop && *stop == '\0' ? value : std::nan("");
}

} // namespace

// The base gets a copy of the store pointer and the record takes the original. The move is
// harmless because a base is constructed before the members.
PaymentAPIMobile::PaymentAPIMobile(std::shared_ptr<rt::SharedRecordStore> store)
    : PaymentAPI(store), _shared(std::make_unique<LocalData>(RECORD, std::move(store))) {
    Value orders = Value::array();
    // The record mixes order entries, option texts and the "dropped" object; having "data" is what
    // marks an order.
    for (const auto& [key, entry] : _shared->data().items()) {
        if (entry.is_object() && entry.contains("data"))
            orders.push_back(shown(entry["data"]));
    }
    log().info("shared data:", orders);
}

PaymentAPIMobile::~PaymentAPIMobile() = default;

double PaymentAPIMobile::timeoutMs() const {
    const auto text = rt::Settings::shared().get(TIMEOUT_SETTING);
    if (!text)
        return DEFAULT_TIMEOUT;
    char* stop = nullptr;
    const double value = std::strtod(text->c_str(), &stop);
    // "5000" is taken, while "5s", "0" and negative values fall back to the default.
    return stop && *stop == '\0' && value > 0 ? value : DEFAULT_TIMEOUT;
}

// The key holds only the product, so a product has one pending option at a time. While it is
// stored, verifTransaction does not credit that product locally and send passes the option to the
// server; onReply erases it when the order closes.
void PaymentAPIMobile::saveOption(const std::string& itemId, const std::optional<std::string>& option) {
    const std::string key = "option" + itemId;
    if (option && !option->empty())
        _shared->data()[key] = *option;
    else
        _shared->data().erase(key);
    _shared->save(false);
}

// A hook, called when a purchase is credited on the device, closed by the server or dropped.
void PaymentAPIMobile::consumeItem(const std::string&) {}

// A hook, called right after the caller's promise settles, whether it was resolved or rejected.
void PaymentAPIMobile::purchaseSettled(const Deferred<Payment>&) {}

rt::FormBody PaymentAPIMobile::form(const Value& o) const {
    std::vector<std::pair<std::string, std::string>> fields = {{"key", _serverId + "-" + _memberId},
                                                               {"productId", textOf(o, "itemId")}};
    // One kind of proof is sent: signed data with its signature, else a purchase token with its
    // user id, else a receipt, for which the order id stands in when it is empty.
    if (!textOf(o, "jsonData").empty() && !textOf(o, "signature").empty()) {
        fields.emplace_back("signedData", textOf(o, "jsonData"));
        fields.emplace_back("signature", textOf(o, "signature"));
    } else if (!textOf(o, "userId").empty()) {
        fields.emplace_back("purchaseToken", textOf(o, "purchaseToken"));
        fields.emplace_back("userId", textOf(o, "userId"));
    } else {
        const std::string receipt = textOf(o, "receipt");
        fields.emplace_back("receipt", receipt.empty() ? textOf(o, "orderId") : receipt);
    }
    // An extra parameter replaces a field of the same name, "key" and "productId" included, so no
    // name is sent twice. Objects go as JSON text.
    for (const auto& [key, value] : _transactionParams.items()) {
        const std::string text = value.is_object() ? value.dump() : JSONUtils::toText(value);
        bool replaced = false;
        for (auto& field : fields) {
            if (field.first == key) {
                field.second = text;
                replaced = true;
            }
        }
        if (!replaced)
            fields.emplace_back(key, text);
    }
    rt::FormBody body;
    for (const auto& [key, value] : fields)
        body.add(key, value);
    return body;
}

void PaymentAPIMobile::verifTransaction(const Value& o, std::optional<Deferred<Payment>> d) {
    log().info("verifTransaction:", shown(o));
    const std::string orderId = textOf(o, "orderId");
    const std::string itemId = textOf(o, "itemId");
    try {
        Value& data = _shared->data();
        // A stored option rules out local crediting, since creditLocally reckons the amount from
        // the catalogue alone and does not look at options.
        const bool local = acceptLocalPayment && !data.contains("option" + itemId);
        // The order id is the storage key, so nothing can be kept without it; the catch below
        // rejects the caller.
        if (orderId.empty())
            throw std::invalid_argument("a transaction without an order id");
        // An entry already stored is kept, so a replay does not reset its refusal count or its
        // mark. "toRemove" means that the server's answer may erase the entry: true at once
        // without local crediting, else set by creditLocally.
        if (!data.contains(orderId) || !data[orderId].is_object())
            data[orderId] = Value{{"retry", 0}, {"data", o}, {"toRemove", !local}};
        // On disk before anything is consumed: a paid purchase must survive a crash from here on.
        _shared->save(false);

        const ExternalAPI* facade = external();
        if (!facade || !facade->device())
            throw std::logic_error("no device service");
        std::weak_ptr<void> life = lifeToken();
        facade->device()->getDeviceId().then(
            [this, life, o, local, d](const Value& id) {
                if (!life.expired())
                    send(o, local, d, JSONUtils::toText(id));
            },
            [this, life, o, local, d](const Reason& reason) {
                if (life.expired())
                    return;
                // Nothing is sent this time; the entry waits for the next check.
                log().error("purchaseTransactionSucceeded: request failed: ", "no device id", reason.message());
                // Without local crediting the waiting caller is rejected. With it, the promise
                // belongs to creditLocally, so the failure goes out as a signal. A replay has no
                // caller and only logs.
                if (!local && d) {
                    d->reject(Reason(Err(Err::REQUEST_FAILED)));
                    purchaseSettled(*d);
                } else if (d) {
                    signalPaymentUnverified.dispatch(Reason(Err(Err::REQUEST_FAILED)));
                }
            });

        // creditLocally sets the mark to true, so replaying a stored order does not credit it on
        // the device again.
        if (local && data.contains(orderId) && data[orderId].value("toRemove", true) == false)
            creditLocally(o, d);
    } catch (...) {
        // The entry stays, so the purchase is credited by a later check.
        log().error("purchaseTransactionSucceeded: unknown error", shown(o),
                    Log::uncaughtText(std::current_exception()));
        if (d) {
            d->reject(Reason(Err(Err::UNKNOWN_ERROR)));
            purchaseSettled(*d);
        }
    }
}

void PaymentAPIMobile::creditLocally(const Value& o, std::optional<Deferred<Payment>> d) {
    const std::string orderId = textOf(o, "orderId");
    const std::string itemId = textOf(o, "itemId");
    consumeItem(itemId);
    Item found;
    for (const auto& item : _items) {
        if (item->id == itemId)
            found = item;
    }
    if (!found) {
        log().error("purchaseTransactionSucceeded: not in the catalogue", itemId);
        if (d) {
            d->reject(Reason(Err(Err::UNKNOWN_ERROR)));
            purchaseSettled(*d);
        }
        return;
    }
    // With quantity 100, bonus 10 and bonusHH 30 this credits 110, or 130 while _hh is set.
    const std::uint32_t amount = found->quantity + (_hh ? found->bonusHH : found->bonus);
    double price = priceOfProduct(itemId);
    if (std::isnan(price)) {
        // Credited all the same; the server's verification gives the revenue.
        log().warn("purchaseTransactionSucceeded: no price in the product id", itemId);
        price = 0;
    }
    Payment payment(_memberId, _serverId, amount, price, _fullProvider);
    payment.rawData = o;
    // Marked and saved before anyone hears of the payment, so a crash in a handler cannot lead to
    // a second local credit at the next check.
    _shared->data()[orderId]["toRemove"] = true;
    _shared->save(false);
    if (d) {
        d->resolve(payment);
        purchaseSettled(*d);
    } else {
        signalPaymentReceived.dispatch(payment);
    }
}

void PaymentAPIMobile::send(const Value& o, bool local, std::optional<Deferred<Payment>> d,
                            const std::string& deviceId) {
    // These travel in the url's query, while the proof of purchase goes in the body that form
    // builds.
    std::vector<std::pair<std::string, std::string>> params = {
        {"printInfo", "1"}, {"provider", _provider}, {"local", local ? "true" : "false"}, {"deviceId", deviceId}};
    const std::string optionKey = "option" + textOf(o, "itemId");
    if (_shared->data().contains(optionKey) && _shared->data()[optionKey].is_string())
        params.emplace_back("option", _shared->data()[optionKey].get<std::string>());
    std::weak_ptr<void> life = lifeToken();
    // The body is already form-encoded, so it goes as it is.
    Http::request("POST", _urlPayment + query(params), Value(form(o).str()), false, static_cast<unsigned>(timeoutMs()))
        .then(
            [this, life, o, local, d](const Value& reply) {
                if (!life.expired())
                    onReply(o, local, d, reply.get<std::string>());
            },
            [this, life, o, local, d](const Reason& reason) {
                if (life.expired())
                    return;
                const auto* event = reason.as<HttpErrorEvent>();
                const std::string why = !event            ? reason.message()
                                        : event->status() ? "HTTP " + std::to_string(event->status())
                                                          : event->text();
                // The entry and its retry count stay as they were, so failed connections, however
                // many, do not bring a transaction closer to being dropped.
                log().error("purchaseTransactionSucceeded: request failed: ", why, shown(o));
                if (!local && d) {
                    d->reject(Reason(Err(Err::REQUEST_FAILED, why)));
                    purchaseSettled(*d);
                } else if (d) {
                    signalPaymentUnverified.dispatch(Reason(Err(Err::REQUEST_FAILED, why)));
                }
            });
}

void PaymentAPIMobile::onReply(const Value& o, bool local, std::optional<Deferred<Payment>> d,
                               const std::string& body) {
    const std::string orderId = textOf(o, "orderId");
    const std::string itemId = textOf(o, "itemId");
    try {
        const Value reply = JSONUtils::parse(body);
        if (!reply.is_object())
            throw std::invalid_argument("the reply is not a JSON object");
        const bool refused = reply.contains("error");
        // This one error closes the order like an acceptance. It brings no payment, though, so a
        // caller still waiting is rejected with it.
        const bool already = refused && reply["error"] == "already_validated";
        Value& data = _shared->data();
        const bool exists = data.contains(orderId) && data[orderId].is_object();
        // The order closes only once "toRemove" is set, and its option goes with it. A local
        // purchase was consumed in creditLocally, so only the others are consumed here.
        if (exists && data[orderId].value("toRemove", false) && (!refused || already)) {
            if (!local)
                consumeItem(itemId);
            data.erase(orderId);
            data.erase("option" + itemId);
            _shared->save(false);
        } else if (exists && refused && !already) {
            // Only a refusal by the server counts towards dropping a transaction.
            data[orderId]["retry"] = data[orderId].value("retry", 0) + 1;
            _shared->save(false);
        }
        std::optional<Payment> payment;
        if (!refused && reply.contains("eurosNET")) {
            payment = Payment::fromReply(reply);
            // The raw transaction is attached after the dispatch, so these listeners get the
            // server's amounts without the signed data.
            signalPaymentVerified.dispatch(*payment);
            payment->rawData = o;
        }
        if (local && d && refused && !already)
            signalPaymentUnverified.dispatch(Reason(Err(JSONUtils::toText(reply["error"]))));
        // A local purchase was credited on the device, so the reply must not credit it again.
        // Otherwise the payment reaches the waiting caller, or the signal when a stored order is
        // replayed.
        if (!local) {
            if (d) {
                if (payment)
                    d->resolve(*payment);
                else
                    d->reject(Reason(
                        Err(refused ? JSONUtils::toText(reply["error"]) : std::string(Err::PAYMENT_FAILED), reply)));
                purchaseSettled(*d);
            } else if (payment) {
                signalPaymentReceived.dispatch(*payment);
            }
        }
    } catch (...) {
        log().error("purchaseTransactionSucceeded: crediting failed", shown(o),
                    Log::uncaughtText(std::current_exception()));
        if (!local && d) {
            d->reject(Reason(std::current_exception()));
            purchaseSettled(*d);
        }
    }
}

void PaymentAPIMobile::drop(const std::string& orderId, const std::string& why) {
    Value& data = _shared->data();
    if (!data.contains(orderId))
        return;
    // A copy, because adding to "dropped" and erasing the order both change the object that a
    // reference would point into.
    const Value entry = data[orderId];
    consumeItem(textOf(entry.value("data", Value()), "itemId"));
    // Kept aside, never thrown away: someone paid for it.
    data["dropped"][orderId] = Value{{"entry", entry}, {"why", why}};
    data.erase(orderId);
    _shared->save(false);
}

void PaymentAPIMobile::checkTransactions(const std::string& serverId, const std::string& memberId) {
    log().info("checkTransactions");
    _serverId = serverId;
    _memberId = memberId;
    // Keys are collected first, since verifTransaction and drop change the record and would upset
    // a running iteration.
    std::vector<std::string> orders;
    for (const auto& [key, entry] : _shared->data().items()) {
        if (key != "dropped" && entry.is_object() && entry.contains("data") && !entry["data"].is_null())
            orders.push_back(key);
    }
    for (const std::string& orderId : orders) {
        try {
            const Value entry = _shared->data()[orderId];
            // onReply does the counting; an order at the limit is set aside without asking the
            // server again.
            if (entry.value("retry", 0) >= MAX_RETRY)
                drop(orderId, "refused " + std::to_string(MAX_RETRY) + " times");
            else
                verifTransaction(entry["data"]);
        } catch (...) {
            // A bad entry is set aside and the loop goes on, so it does not hold up the orders
            // after it.
            log().error("checkTransactions: unknown error", orderId, Log::uncaughtText(std::current_exception()));
            drop(orderId, "unknown error");
        }
    }
}

Log& PaymentAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.payment.PaymentAPIMobile"));
    return log;
}

} // namespace orvane
