/*
 * Builds a payment from given amounts or from a server reply, and picks the few fields that
 * tracking sees.
 */
#include "orvane/multiplatform/payment/Payment.h"

#include "orvane/utils/JSONUtils.h"

namespace orvane {

// A gross of 4.99 gives a net of 2.495. The date stays NaN until it is set.
Payment::Payment(std::string memberId, std::string serverId, double amount, double eurosTTC, std::string type)
    : memberId(std::move(memberId)), serverId(std::move(serverId)), amount(amount), eurosNET(eurosTTC * 0.5),
      eurosTTC(eurosTTC), type(std::move(type)) {}

Value Payment::trackingData() const {
    return Value{{"amount", amount}, {"type", type}, {"pack", pack}, {"abtest", abtest}};
}

Payment Payment::fromReply(const Value& reply) {
    Payment payment;
    // A reply that is no object yields empty ids, zero amounts and a NaN date.
    if (!reply.is_object())
        return payment;
    auto text = [&](const char* key, std::string& slot) {
        if (reply.contains(key))
            slot = JSONUtils::toText(reply[key]);
    };
    auto number = [&](const char* key, double& slot) {
        if (reply.contains(key))
            slot = JSONUtils::toNumber(reply[key]);
    };
    text("memberId", payment.memberId);
    text("serverId", payment.serverId);
    number("date", payment.date);
    number("amount", payment.amount);
    // Net and gross are read separately: a reply with only eurosTTC leaves eurosNET at 0, since
    // the halving happens only in the constructor.
    number("eurosNET", payment.eurosNET);
    number("eurosTTC", payment.eurosTTC);
    text("type", payment.type);
    text("txn", payment.txn);
    text("pack", payment.pack);
    text("abtest", payment.abtest);
    return payment;
}

} // namespace orvane
