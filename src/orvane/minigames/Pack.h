// A content pack the server offers for a limited time: what it holds, the store item that buys it
// and two countdowns, to its start and to its end. Times read from the JSON are milliseconds from now.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/utils/TimeListener.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>

namespace orvane {

class PaymentItem;

class Pack {
public:
    rt::Signal<> signalPurchased;
    std::string productId;
    std::string name;
    std::string title;
    std::string theme;
    std::string price;
    Value content = Value::array();
    bool isNew = true;
    std::shared_ptr<PaymentItem> item;
    TimeListener startTimeListener;
    TimeListener endTimeListener;

    // Milliseconds left until the start or the end (negative once past, NaN when never set).
    double startTime() const { return startTimeListener.milliseconds(); }
    void setStartTime(double ms);
    double endTime() const { return endTimeListener.milliseconds(); }
    void setEndTime(double ms);

    bool isStarted() const { return startTime() <= 0; }
    bool isEnded() const { return endTime() <= 0; }
    // Started and not ended; a pack whose times were never set is neither.
    bool isAvailable() const { return isStarted() && !isEnded(); }

    static const MetaClass& metaClass();
};

} // namespace orvane
