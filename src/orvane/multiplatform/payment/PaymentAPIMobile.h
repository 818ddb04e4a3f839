// Turns a finished store purchase into credited premium currency: every transaction stays in the
// record "payments" until the payment server accepted it, is sent as a form POST to the verification
// address, is credited on the device at once when local crediting is on, and is sent again after
// login, when the network returns and after a restart. The store flavour hands it the transactions
// and consumes the products.
#pragma once

#include "orvane/multiplatform/payment/PaymentAPI.h"
#include "orvane/promise/Deferred.h"
#include "runtime/net/FormBody.h"

#include <optional>
#include <string>

namespace orvane {

class PaymentAPIMobile : public PaymentAPI {
public:
    static constexpr const char* RECORD = "payments";
    // Verification requests that get no answer in this time count as failed (ms, a setting).
    static constexpr const char* TIMEOUT_SETTING = "paymentTimeout";
    static constexpr double DEFAULT_TIMEOUT = 30000;
    // Refusals after which a check stops sending a transaction and keeps it under "dropped".
    static constexpr int MAX_RETRY = 10;

    explicit PaymentAPIMobile(std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore());
    ~PaymentAPIMobile() override;

    void checkTransactions(const std::string& serverId, const std::string& memberId) override;
    void setSubProvider(const std::string& value) { _transactionParams["subProvider"] = value; }

    const Value& transactions() const { return _shared->data(); }
    // Settles when the record is on disk (tests and shutdown).
    Promise<bool> flush() { return _shared->save(false); }

protected:
    // Handles one transaction; `d` is the purchase waiting for it, or none for a stored one sent again.
    void verifTransaction(const Value& o, std::optional<Deferred<Payment>> d = std::nullopt);
    // Stores the option of a purchase, or deletes the product's stored option when there is none.
    void saveOption(const std::string& itemId, const std::optional<std::string>& option);
    virtual void consumeItem(const std::string& itemId);
    // The waiting purchase `d` is done with; the store flavour forgets its handle.
    virtual void purchaseSettled(const Deferred<Payment>& d);
    Log& log() const override;

    std::string _fullProvider;
    std::string _serverId;
    std::string _memberId;
    std::unique_ptr<LocalData> _shared;
    Value _transactionParams = Value::object();

private:
    void send(const Value& o, bool local, std::optional<Deferred<Payment>> d, const std::string& deviceId);
    void onReply(const Value& o, bool local, std::optional<Deferred<Payment>> d, const std::string& body);
    void creditLocally(const Value& o, std::optional<Deferred<Payment>> d);
    void drop(const std::string& orderId, const std::string& why);
    rt::FormBody form(const Value& o) const;
    double timeoutMs() const;
};

} // namespace orvane
