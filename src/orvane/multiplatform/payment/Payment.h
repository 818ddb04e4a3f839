// One credited purchase: the member, the premium currency credited and the revenue in euros, as the
// payment server or a local credit reports it. Its tracking data feeds the revenue event.
#pragma once

#include "orvane/utils/Value.h"

#include <limits>
#include <string>

namespace orvane {

class Payment {
public:
    // The net euros are half of the gross.
    explicit Payment(std::string memberId = {}, std::string serverId = {}, double amount = 0, double eurosTTC = 0,
                     std::string type = {});

    std::string memberId;
    std::string serverId;
    double date = std::numeric_limits<double>::quiet_NaN();
    double amount = 0;
    double eurosNET = 0;
    double eurosTTC = 0;
    std::string type;
    std::string txn;
    std::string pack;
    std::string abtest;
    Value rawData;

    double eurosNETCents() const { return eurosNET * 100; }
    // {amount, type, pack, abtest}: the revenue event's data. The raw store record stays out of it:
    // it holds the signed purchase data and its signature.
    Value trackingData() const;

    // The reply's keys that name fields replace the constructed defaults.
    static Payment fromReply(const Value& reply);
};

} // namespace orvane
